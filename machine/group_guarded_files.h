// SPDX-License-Identifier: MIT
// A program installed with a group of its own (setgid) holds that group only
// while it reads or writes a guarded class's files. `GroupPrivilege` takes the
// group and gives it back; `GroupGuardedFiles` puts it around each file call of
// the class directory and around nothing else, so a path the user names (an
// export, a printer file) is never opened with it.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string_view>

#include "machine/file_system.h"

namespace clv {

class GroupPrivilege {
  public:
    virtual ~GroupPrivilege() = default;
    // Take the program's group for the call `call` on `name` (empty: a call on
    // a descriptor). Never fails silently: throws when the group cannot be had.
    virtual void raise(std::string_view call, std::string_view name) = 0;
    // Give it back. A program that cannot give its group back ends at once.
    virtual void drop() = 0;
};

class GroupGuardedFiles final : public FileSystem {
  public:
    // Whether a class directory, just opened, may be used with the group (its
    // status as opened). Where it may not, the directory is closed again and the
    // open fails with EACCES, as for a directory this account may not read.
    using DirectoryCheck = std::function<bool(const struct stat&)>;

    GroupGuardedFiles(FileSystem& inner, GroupPrivilege& group, DirectoryCheck may_use = {})
        : m_inner(inner), m_group(group), m_may_use(std::move(may_use)) {}

    int open_at(int dir_fd, const char* name, int flags, mode_t mode) override;
    int open_temp(int dir_fd, std::string_view for_name, std::string& temp_name) override;
    ssize_t read(int fd, void* buffer, std::size_t count) override;
    ssize_t write(int fd, const void* bytes, std::size_t count) override;
    ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override;
    int ftruncate(int fd, off_t length) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat* st) override;
    int stat_at(int dir_fd, const char* name, struct stat* st) override;
    int access_at(int dir_fd, const char* name, int mode) override;
    int link_at(int fd, int dir_fd, const char* name) override;
    int rename_at(int dir_fd, const char* from, const char* to) override;
    int unlink_at(int dir_fd, const char* name) override;
    int fchmod(int fd, mode_t mode) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int lock(int fd, LockType type) override;
    int try_lock(int fd, LockType type) override;
    std::vector<std::string> list(int dir_fd) override;

  private:
    FileSystem& m_inner;
    GroupPrivilege& m_group;
    DirectoryCheck m_may_use;
};

}  // namespace clv
