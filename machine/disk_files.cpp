// SPDX-License-Identifier: MIT
// The class directory's files under the lock: whole reads, whole replacements
// through a temporary file renamed over the old one, and additions to a log.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/disk_parts.h"

namespace clv {

using namespace disk_parts;

// With the lock held no write is under way, so a temporary file still there is
// one a crash left behind.
void Disk::remove_stale_temps(int dir_fd) {
    for (const std::string& entry : m_files.list(dir_fd)) {
        if (is_temp_name(entry)) m_files.unlink_at(dir_fd, entry.c_str());
    }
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
    // A log's lines are short: a small buffer finds the last line feed as
    // soon, and keeps the stack shallow.
    char buf[512];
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
    if (!read_to_end(m_files, fd, bytes, cap, static_cast<std::size_t>(st.st_size))) {
        int err = errno;
        m_files.close(fd);
        fail_reading(err, name);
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

void Disk::write_locked(int dir_fd, std::string_view name, std::string_view bytes,
                        bool class_file) {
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
        struct stat journal {};
        if (class_file && m_files.stat_at(dir_fd, journal_file_name, &journal) == 0 &&
            S_ISREG(journal.st_mode)) {
            write_in_place(dir_fd, name, bytes);
            return;
        }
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

}  // namespace clv
