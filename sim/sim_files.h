// SPDX-License-Identifier: MIT
// The simulated machine's file system: the real calls on its temporary class
// directory, with fault injection in front ("the next write of REPORT.STU fails
// with 70") and a count of the writes that reached the disk.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "machine/file_system.h"

namespace clv {

enum class DiskOp { Read, Write };

// Where in a write an injected fault strikes. An addition to the end of a file
// (opened to append) fails at Create as it opens, at Data and Sync as a write does.
enum class WriteStep {
    Create,   // making the temporary file
    Data,     // half way through the data
    Sync,     // flushing it to the disk
    Replace,  // putting it in the place of the old file
};

class SimFiles final : public FileSystem {
  public:
    explicit SimFiles(FileSystem& inner = posix_files()) : m_inner(inner) {}

    // The next `count` operations `op` on the class file `name` (any letter
    // case) fail with the errno behind failure `code` (61, 70, 71, 53, 75); a
    // write fails at `at`. A read fails as it opens the file.
    void inject_fault(DiskOp op, std::string_view name, int code, int count = 1,
                      WriteStep at = WriteStep::Data);
    // The next `count` reads of `name` find a file this program may not read
    // (EACCES, as after chmod 000 for anyone but root).
    void deny_read(std::string_view name, int count = 1);
    // How many writes of `name` reached the disk.
    int writes_of(std::string_view name) const;
    // Off: temporary files are named ones, as on file systems without unnamed files.
    void set_unnamed_temps(bool on) { m_unnamed = on; }

    int open_at(int dir_fd, const char* name, int flags, mode_t mode) override;
    int open_temp(int dir_fd, std::string_view for_name, std::string& temp_name) override;
    ssize_t read(int fd, void* buffer, std::size_t count) override;
    ssize_t write(int fd, const void* bytes, std::size_t count) override;
    ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override {
        return m_inner.pread(fd, buffer, count, offset);
    }
    int ftruncate(int fd, off_t length) override { return m_inner.ftruncate(fd, length); }
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat* st) override { return m_inner.fstat(fd, st); }
    int stat_at(int dir_fd, const char* name, struct stat* st) override {
        return m_inner.stat_at(dir_fd, name, st);
    }
    int access_at(int dir_fd, const char* name, int mode) override {
        return m_inner.access_at(dir_fd, name, mode);
    }
    int link_at(int fd, int dir_fd, const char* name) override;
    int rename_at(int dir_fd, const char* from, const char* to) override;
    int unlink_at(int dir_fd, const char* name) override { return m_inner.unlink_at(dir_fd, name); }
    int fchmod(int fd, mode_t mode) override { return m_inner.fchmod(fd, mode); }
    int fchown(int fd, uid_t owner, gid_t group) override {
        return m_inner.fchown(fd, owner, group);
    }
    int lock(int fd, LockType type) override { return m_inner.lock(fd, type); }
    int try_lock(int fd, LockType type) override { return m_inner.try_lock(fd, type); }
    std::vector<std::string> list(int dir_fd) override { return m_inner.list(dir_fd); }

  private:
    struct Fault {
        int code = 0;
        int count = 0;
        WriteStep at = WriteStep::Data;
    };
    struct Writing {
        std::string name;  // in capitals
        bool half_written = false;
    };
    // Fires the fault of `op` on `name` if one is due at `at`: errno is set.
    bool fault_due(DiskOp op, const std::string& name, WriteStep at);

    FileSystem& m_inner;
    bool m_unnamed = true;
    std::map<std::pair<DiskOp, std::string>, Fault> m_faults;
    std::map<std::string, int> m_denied;  // reads refused, by name in capitals
    std::map<std::string, int> m_writes;
    std::map<int, Writing> m_temps;  // temporary files and appends being written, by descriptor
};

}  // namespace clv
