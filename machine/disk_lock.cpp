// SPDX-License-Identifier: MIT
// The class lock, and the failures of the class directory's file calls.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/disk_parts.h"

namespace clv {

namespace disk_parts {

// Only plain names of the class directory: no path, no hidden or special names
// (the lock file and the temporary files are hidden).
void check_name(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw Failure(fail::file_not_found, "bad file name");
    }
}

[[noreturn]] void fail_errno(int err, Access access, std::string_view name) {
    int code = failure_code_from_errno(err, access);
    throw Failure(code, std::string(name), std::string(name));
}

// A class file that cannot be opened or read: a file this program may not read
// is named as such, not taken for a write-protected disk.
[[noreturn]] void fail_reading(int err, std::string_view name) {
    if (err == EACCES || err == EPERM) throw Failure::unreadable_file(std::string(name));
    fail_errno(err, Access::Read, name);
}

[[noreturn]] void fail_not_regular(std::string_view name) {
    throw Failure(fail::not_regular_file, std::string(name) + " is not a regular file",
                  std::string(name));
}

bool group_writable(FileSystem& files, int dir_fd) {
    struct stat st {};
    return files.fstat(dir_fd, &st) == 0 && (st.st_mode & S_IWGRP) != 0;
}

}  // namespace disk_parts

using namespace disk_parts;

Disk::Lock::Lock(FileSystem& files, int dir_fd, LockType type, LockWaiter* waiter)
    : m_files(files) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    if (type == LockType::Shared) {
        // A reader never creates the lock file: where none was ever made, no
        // write has ever been under way.
        m_fd = files.open_at(dir_fd, lock_file_name, O_RDONLY | flags, 0);
        if (m_fd < 0) {
            // A link in its place would let every read go on unlocked.
            if (errno == ELOOP) fail_not_regular(lock_file_name);
            return;
        }
    } else {
        m_fd = files.open_at(dir_fd, lock_file_name, O_RDWR | flags, 0);
        if (m_fd < 0 && errno == ENOENT) {
            // Made once and never renamed; group-writable in a shared class.
            mode_t mode = group_writable(files, dir_fd) ? 0664 : 0644;
            m_fd = files.open_at(dir_fd, lock_file_name, O_RDWR | O_CREAT | O_EXCL | flags, mode);
            if (m_fd >= 0) {
                files.fchmod(m_fd, mode);
            } else if (errno == EEXIST) {
                m_fd = files.open_at(dir_fd, lock_file_name, O_RDWR | flags, 0);
            }
        }
        if (m_fd < 0) fail_errno(errno, Access::Write, lock_file_name);
    }
    struct stat st {};
    if (files.fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        release();
        fail_not_regular(lock_file_name);
    }
    if (!take(type, waiter)) {
        int err = errno;
        release();
        // A file system that cannot lock (ENOLCK: no lock daemon) is used unlocked.
        if (err == ENOLCK || err == EINVAL || err == EOPNOTSUPP) return;
        fail_errno(err, Access::Read, lock_file_name);
    }
    m_held = true;
}

Disk::Lock::~Lock() {
    if (m_held) m_files.lock(m_fd, LockType::Unlock);
    release();
}

bool Disk::Lock::take(LockType type, LockWaiter* waiter) {
    if (!waiter) return m_files.lock(m_fd, type) == 0;
    if (m_files.try_lock(m_fd, type) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    struct Over {
        LockWaiter& waiter;
        ~Over() { waiter.lock_wait_over(); }
    } over{*waiter};
    for (;;) {
        try {
            waiter->lock_busy();
        } catch (...) {
            release();
            throw;
        }
        if (m_files.try_lock(m_fd, type) == 0) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
    }
}

void Disk::Lock::release() {
    if (m_fd >= 0) m_files.close(m_fd);
    m_fd = -1;
}

}  // namespace clv
