// SPDX-License-Identifier: MIT
// Whole-file reads and atomic whole-file writes in the class directory, under
// the class lock.
#include "machine/disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "machine/failure.h"

namespace clv {

namespace {

// Only plain names of the class directory: no path, no hidden or special names
// (the lock file and the temporary files are hidden).
void check_name(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw Failure(fail::file_not_found, "bad file name");
    }
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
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

}  // namespace

// The class directory, open for the length of one operation, so that every name
// is looked up in the same directory even if the path changes meanwhile.
class Disk::DirHandle {
  public:
    DirHandle(FileSystem& files, const std::filesystem::path& dir) : m_files(files) {
        m_fd = files.open_at(AT_FDCWD, dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (m_fd < 0) fail_errno(errno, Access::Read, dir.string());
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
    Lock(FileSystem& files, int dir_fd, LockType type, LockWaiter* waiter) : m_files(files) {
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
                m_fd =
                    files.open_at(dir_fd, lock_file_name, O_RDWR | O_CREAT | O_EXCL | flags, mode);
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
    ~Lock() {
        if (m_held) m_files.lock(m_fd, LockType::Unlock);
        release();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return m_held; }

  private:
    // Takes the lock; false with errno set when it cannot be had. While another
    // run holds it, `waiter` (where there is one) does the waiting.
    bool take(LockType type, LockWaiter* waiter) {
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

    void release() {
        if (m_fd >= 0) m_files.close(m_fd);
        m_fd = -1;
    }
    FileSystem& m_files;
    int m_fd = -1;
    bool m_held = false;
};

Disk::Disk(std::filesystem::path dir, FileSystem& files) : m_dir(std::move(dir)), m_files(files) {}

// With the lock held no write is under way, so a temporary file still there is
// one a crash left behind.
void Disk::remove_stale_temps(int dir_fd) {
    for (const std::string& entry : m_files.list(dir_fd)) {
        if (is_temp_name(entry)) m_files.unlink_at(dir_fd, entry.c_str());
    }
}

std::string Disk::read(std::string_view name) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Shared, m_waiter);
    if (lock.held()) remove_stale_temps(dir.fd());
    return read_locked(dir.fd(), name);
}

void Disk::write(std::string_view name, std::string_view bytes) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) remove_stale_temps(dir.fd());
    write_locked(dir.fd(), name, bytes);
}

void Disk::write_other(std::string_view name, std::string_view bytes) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw Failure(fail::file_not_found, "bad file name");
    }
    DirHandle dir(m_files, m_dir);
    write_locked(dir.fd(), name, bytes);
}

void Disk::update(std::string_view name,
                  const std::function<std::optional<std::string>(const std::string&)>& change,
                  IfMissing missing) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) remove_stale_temps(dir.fd());
    std::string now;
    struct stat st {};
    const std::string n(name);
    if (missing == IfMissing::Fail || m_files.stat_at(dir.fd(), n.c_str(), &st) == 0 ||
        errno != ENOENT) {
        now = read_locked(dir.fd(), name);
    }
    std::optional<std::string> next = change(now);
    if (next) write_locked(dir.fd(), name, *next);
}

void Disk::update_with_log(std::string_view name, std::string_view log_name,
                           const std::function<LoggedChange(const std::string&)>& change) {
    check_name(name);
    check_name(log_name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) remove_stale_temps(dir.fd());
    LoggedChange next = change(read_locked(dir.fd(), name));
    if (next.log_lines.empty()) {
        if (next.contents) write_locked(dir.fd(), name, *next.contents);
        return;
    }
    const int log = open_log(dir.fd(), log_name);
    off_t kept = -1;
    try {
        append_locked(log, log_name, next.log_lines, kept);
        if (next.contents) write_locked(dir.fd(), name, *next.contents);
    } catch (...) {
        // The file could not change, so the lines go too.
        if (kept >= 0 && m_files.ftruncate(log, kept) == 0) m_files.fsync(log);
        m_files.close(log);
        throw;
    }
    m_files.close(log);
}

void Disk::append_log(std::string_view log_name, std::string_view lines) {
    check_name(log_name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) remove_stale_temps(dir.fd());
    const int log = open_log(dir.fd(), log_name);
    off_t kept = -1;
    try {
        append_locked(log, log_name, lines, kept);
    } catch (...) {
        if (kept >= 0 && m_files.ftruncate(log, kept) == 0) m_files.fsync(log);
        m_files.close(log);
        throw;
    }
    m_files.close(log);
}

std::optional<std::string> Disk::read_log(std::string_view name) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Shared, m_waiter);
    if (lock.held()) remove_stale_temps(dir.fd());
    const std::string n(name);
    struct stat st {};
    if (m_files.stat_at(dir.fd(), n.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    std::string bytes = read_locked(dir.fd(), name, max_log_bytes);
    bytes.resize(bytes.rfind('\n') + 1);  // npos + 1 is 0
    return bytes;
}

// The log open for adding at its end, made when missing (with the mode a new
// class file gets); only a regular file that may be written.
int Disk::open_log(int dir_fd, std::string_view name) {
    const std::string n(name);
    const int flags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    struct stat st {};
    if (m_files.stat_at(dir_fd, n.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) fail_not_regular(name);
        if ((st.st_mode & 0222) == 0) fail_errno(EACCES, Access::Write, name);
    } else if (errno != ENOENT) {
        fail_errno(errno, Access::Write, name);
    }
    const mode_t mode = group_writable(m_files, dir_fd) ? 0664 : 0644;
    int fd = m_files.open_at(dir_fd, n.c_str(), flags | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
        m_files.fchmod(fd, mode);
    } else if (errno == EEXIST) {
        fd = m_files.open_at(dir_fd, n.c_str(), flags, 0);
    }
    if (fd < 0) fail_errno(errno, Access::Write, name);
    if (m_files.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_files.close(fd);
        fail_not_regular(name);
    }
    return fd;
}

// Where the log's last whole line ends: just after its last line feed, or 0.
off_t Disk::whole_lines_end(int fd, off_t size, std::string_view name) {
    char buf[4096];
    off_t end = size;
    while (end > 0) {
        const off_t from =
            end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
        const ssize_t got = m_files.pread(fd, buf, static_cast<std::size_t>(end - from), from);
        if (got <= 0) fail_errno(got < 0 ? errno : EIO, Access::Read, name);
        for (ssize_t i = got; i > 0; --i) {
            if (buf[i - 1] == '\n') return from + i;
        }
        end = from;
    }
    return 0;
}

// Adds `lines` at the end of the log open at `fd`, synced, after cutting off a
// torn tail; `kept` is set to where its whole lines end, to take the lines off again.
void Disk::append_locked(int fd, std::string_view name, std::string_view lines, off_t& kept) {
    struct stat st {};
    if (m_files.fstat(fd, &st) != 0) fail_errno(errno, Access::Write, name);
    kept = whole_lines_end(fd, st.st_size, name);
    if (kept != st.st_size && m_files.ftruncate(fd, kept) != 0) {
        fail_errno(errno, Access::Write, name);
    }
    std::size_t done = 0;
    while (done < lines.size()) {
        const ssize_t put = m_files.write(fd, lines.data() + done, lines.size() - done);
        if (put < 0) fail_errno(errno, Access::Write, name);
        if (put == 0) fail_errno(ENOSPC, Access::Write, name);
        done += static_cast<std::size_t>(put);
    }
    if (m_files.fsync(fd) != 0) fail_errno(errno, Access::Write, name);
}

std::string Disk::read_locked(int dir_fd, std::string_view name, std::size_t cap) {
    const std::string n(name);
    // The type is looked at before the file is opened, and again on what was
    // opened: a FIFO or a device is never waited on, a link never followed.
    struct stat st {};
    if (m_files.stat_at(dir_fd, n.c_str(), &st) != 0) fail_errno(errno, Access::Read, name);
    if (!S_ISREG(st.st_mode)) fail_not_regular(name);
    int fd = m_files.open_at(dir_fd, n.c_str(),
                             O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) fail_reading(errno, name);
    if (m_files.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_files.close(fd);
        fail_not_regular(name);
    }
    std::string bytes;
    char buf[8192];
    while (bytes.size() <= cap) {
        ssize_t got = m_files.read(fd, buf, sizeof buf);
        if (got < 0) {
            int err = errno;
            m_files.close(fd);
            fail_reading(err, name);
        }
        if (got == 0) break;
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    m_files.close(fd);
    if (bytes.size() > cap) {
        // A log is read up to its cap. No other class file is anywhere near
        // this large: it is damaged, and the rest is never read.
        if (cap != max_log_bytes) throw Failure::damaged_file(n);
        bytes.resize(cap);
    }
    return bytes;
}

void Disk::write_locked(int dir_fd, std::string_view name, std::string_view bytes) {
    const std::string n(name);
    struct stat old {};
    bool replacing = m_files.stat_at(dir_fd, n.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) fail_errno(errno, Access::Write, name);
    if (replacing) {
        if (!S_ISREG(old.st_mode)) fail_not_regular(name);
        // A file this program may not write is protected, even where the
        // directory would let a rename replace it. A file nobody may write (chmod
        // a-w) is protected from root too.
        if ((old.st_mode & 0222) == 0) fail_errno(EACCES, Access::Write, name);
        if (m_files.access_at(dir_fd, n.c_str(), W_OK) != 0) fail_errno(errno, Access::Write, name);
    }
    const mode_t mode =
        replacing ? (old.st_mode & 0777) : (group_writable(m_files, dir_fd) ? 0664 : 0644);

    std::string temp;
    int fd = m_files.open_temp(dir_fd, name, temp);
    if (fd < 0) fail_errno(errno, Access::Write, name);
    auto abandon = [&](int err) {
        m_files.close(fd);
        if (!temp.empty()) m_files.unlink_at(dir_fd, temp.c_str());
        fail_errno(err, Access::Write, name);
    };
    if (replacing) {
        // The owner where permitted (root), else at least the group.
        if (m_files.fchown(fd, old.st_uid, old.st_gid) != 0)
            m_files.fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (m_files.fchmod(fd, mode) != 0) abandon(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = m_files.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) abandon(errno);
        if (put == 0) abandon(ENOSPC);
        done += static_cast<std::size_t>(put);
    }
    if (m_files.fsync(fd) != 0) abandon(errno);
    if (temp.empty()) {
        // An unnamed file gets a hidden name only for the moment of the rename.
        for (int attempt = 0;; ++attempt) {
            std::string candidate = new_temp_name(name);
            if (m_files.link_at(fd, dir_fd, candidate.c_str()) == 0) {
                temp = candidate;
                break;
            }
            if (errno != EEXIST || attempt == 100) abandon(errno);
        }
    }
    if (m_files.rename_at(dir_fd, temp.c_str(), n.c_str()) != 0) abandon(errno);
    m_files.close(fd);
    m_files.fsync(dir_fd);
}

bool Disk::exists(std::string_view name) const {
    check_name(name);
    struct stat st {};
    // Whatever the name is counts: reading a link, a FIFO or a directory then
    // says what it is.
    std::string path = (m_dir / std::string(name)).string();
    return m_files.stat_at(AT_FDCWD, path.c_str(), &st) == 0;
}

std::vector<std::string> Disk::list() const {
    std::vector<std::string> names;
    int dir_fd = m_files.open_at(AT_FDCWD, m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir_fd < 0) return names;
    for (std::string& entry : m_files.list(dir_fd)) {
        if (!entry.empty() && entry.front() != '.') names.push_back(std::move(entry));
    }
    m_files.close(dir_fd);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Disk::find(std::string_view name) const {
    check_name(name);
    if (exists(name)) return std::string(name);
    std::string wanted = upper(name);
    for (const std::string& n : list()) {
        if (upper(n) == wanted && exists(n)) return n;
    }
    return std::nullopt;
}

}  // namespace clv
