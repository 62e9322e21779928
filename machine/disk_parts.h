// SPDX-License-Identifier: MIT
// The parts of Disk its source files share: the class directory held open for
// one operation, the class lock, and the failures of a file call.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "machine/disk.h"
#include "machine/failure.h"

namespace clv::disk_parts {

// Only plain names of the class directory: no path, no hidden or special names
// (the lock file and the temporary files are hidden).
void check_name(std::string_view name);
[[noreturn]] void fail_errno(int err, Access access, std::string_view name);
// A class file that cannot be opened or read: a file this program may not read
// is named as such, not taken for a write-protected disk.
[[noreturn]] void fail_reading(int err, std::string_view name);
[[noreturn]] void fail_not_regular(std::string_view name);
// Whether the directory open at `dir_fd` is group-writable (a class a group shares).
bool group_writable(FileSystem& files, int dir_fd);

}  // namespace clv::disk_parts

namespace clv {

// The class directory, open for the length of one operation, so that every name
// is looked up in the same directory even if the path changes meanwhile.
class Disk::DirHandle {
  public:
    DirHandle(FileSystem& files, const std::filesystem::path& dir) : m_files(files) {
        m_fd = files.open_at(AT_FDCWD, dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (m_fd < 0) disk_parts::fail_errno(errno, Access::Read, dir.string());
    }
    ~DirHandle() { m_files.close(m_fd); }
    DirHandle(const DirHandle&) = delete;
    DirHandle& operator=(const DirHandle&) = delete;
    int fd() const { return m_fd; }

  private:
    FileSystem& m_files;
    int m_fd = -1;
};

// The class lock. A shared lock that cannot be had (a directory this program may
// not write, a file system without locks) lets the read go on unlocked; an
// exclusive one that cannot be opened fails as the write would.
class Disk::Lock {
  public:
    Lock(FileSystem& files, int dir_fd, LockType type, LockWaiter* waiter);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return m_held; }

  private:
    // Takes the lock; false with errno set when it cannot be had. While another
    // run holds it, `waiter` (where there is one) does the waiting.
    bool take(LockType type, LockWaiter* waiter);
    void release();

    FileSystem& m_files;
    int m_fd = -1;
    bool m_held = false;
};

}  // namespace clv
