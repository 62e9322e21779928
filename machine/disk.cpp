// SPDX-License-Identifier: MIT
// Whole-file reads and atomic whole-file writes in the class directory, under
// the class lock.
#include "machine/disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "machine/disk_parts.h"

namespace clv {

using namespace disk_parts;

namespace {

// Keeps named files in one directory. The locked operations follow one path: check the name, open
// the directory, take the lock, settle what a stopped write left, and only then touch the file.
// Reads share the lock; changes hold it exclusively from reading the old contents to writing the
// new. The lookups by name and write_other take no lock.
std::string upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, which a plain char can hold from 128 up.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Disk::Disk(std::filesystem::path dir, FileSystem& files) : m_dir(std::move(dir)), m_files(files) {}

// With the lock held no write is under way: a temporary file still there is
// one a crash left behind, and so is a journal that holds a file's old contents
// (put back as soon as the lock is held exclusively).
void Disk::settle(int dir_fd, LockType held) {
    remove_stale_temps(dir_fd);
    // Putting a file back is itself a write, which a shared lock does not cover. Readers take the
    // old contents from the journal instead.
    if (held == LockType::Exclusive) restore_from_journal(dir_fd);
}

bool Disk::written_in_place() const {
    struct stat st {};
    const std::string path = (m_dir / journal_file_name).string();
    return m_files.stat_at(AT_FDCWD, path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Disk::read(std::string_view name) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Shared, m_waiter);
    // The read goes on without the lock, but settling does not: a temporary file could then belong
    // to a write still under way.
    if (lock.held()) settle(dir.fd(), LockType::Shared);
    // A write in place that was stopped left the file's old contents in the journal.
    if (auto kept = journal_copy(dir.fd(), name)) return *kept;
    return read_locked(dir.fd(), name);
}

void Disk::write(std::string_view name, std::string_view bytes) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) settle(dir.fd(), LockType::Exclusive);
    write_locked(dir.fd(), name, bytes);
}

void Disk::write_other(std::string_view name, std::string_view bytes) {
    // These tests keep the name to a single entry of the directory: no path, no directory itself,
    // and no NUL that would cut the name short.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw Failure(fail::file_not_found, "bad file name");
    }
    DirHandle dir(m_files, m_dir);
    write_locked(dir.fd(), name, bytes, false);
}

void Disk::update(std::string_view name,
                  const std::function<std::optional<std::string>(const std::string&)>& change,
                  IfMissing missing) {
    check_name(name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) settle(dir.fd(), LockType::Exclusive);
    std::string now;
    struct stat st {};
    const std::string n(name);
    // Only a file known to be absent counts as empty. Another stat error still goes to
    // read_locked, so a file that cannot be looked at is not mistaken for a new one.
    if (missing == IfMissing::Fail || m_files.stat_at(dir.fd(), n.c_str(), &st) == 0 ||
        errno != ENOENT) {
        now = read_locked(dir.fd(), name);
    }
    // The callback runs with the lock held, so slow work in it keeps others waiting. An empty
    // result leaves the file as it is.
    std::optional<std::string> next = change(now);
    if (next) write_locked(dir.fd(), name, *next);
}

void Disk::update_with_log(std::string_view name, std::string_view log_name,
                           const std::function<LoggedChange(const std::string&)>& change) {
    check_name(name);
    check_name(log_name);
    DirHandle dir(m_files, m_dir);
    Lock lock(m_files, dir.fd(), LockType::Exclusive, m_waiter);
    if (lock.held()) settle(dir.fd(), LockType::Exclusive);
    LoggedChange next = change(read_locked(dir.fd(), name));
    // With no lines to add, the log is not even opened.
    if (next.log_lines.empty()) {
        if (next.contents) write_locked(dir.fd(), name, *next.contents);
        return;
    }
    const int log = open_log(dir.fd(), log_name);
    off_t kept = -1;
    try {
        // The lines go first: if they cannot be added, the file stays untouched, and if the file
        // then cannot be written, they can still be cut off.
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
    if (lock.held()) settle(dir.fd(), LockType::Exclusive);
    const int log = open_log(dir.fd(), log_name);
    off_t kept = -1;
    try {
        append_locked(log, log_name, lines, kept);
    } catch (...) {
        // kept is the length to cut back to: a log of 100 bytes grown to 140 returns to 100. At -1
        // the append had not got that far, and there is nothing to cut.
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
    if (lock.held()) settle(dir.fd(), LockType::Shared);
    const std::string n(name);
    struct stat st {};
    // An absent log gives nullopt, unlike a log without a complete line, which gives an empty
    // string.
    if (m_files.stat_at(dir.fd(), n.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    std::string bytes = read_locked(dir.fd(), name, max_log_bytes);
    // Drops an unfinished last line: "a\nb" has its last newline at 1, so 2 bytes stay.
    bytes.resize(bytes.rfind('\n') + 1);  // npos + 1 is 0
    return bytes;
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
    // A directory that cannot be opened lists as empty; no error is raised.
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
        // The list is sorted by bytes, so the choice is steady: with ABC and Abc present, abc
        // finds ABC. The second look skips a name that has gone since the listing.
        if (upper(n) == wanted && exists(n)) return n;
    }
    return std::nullopt;
}

}  // namespace clv
