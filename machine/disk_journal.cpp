// SPDX-License-Identifier: MIT
// Writes in place, for a class directory whose files must stay the files they
// are (a guarded class: a file made afresh would belong to the account that
// made it). Before a file is rewritten, its old contents go to the class's
// journal, synced; the file is then rewritten and synced, and the journal
// emptied. A write stopped part way leaves the journal whole: readers take the
// old contents from it, and the next run that holds the lock exclusively puts
// them back. A journal stopped while it was being written does not check out
// and is ignored (the file itself was not touched yet).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "machine/disk_parts.h"

namespace clv {

using namespace disk_parts;

namespace {

constexpr std::string_view journal_mark = "CLAVITOR JOURNAL 1\n";
constexpr int open_flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// FNV-1a, 64 bits: enough to tell a whole journal from a torn one.
std::uint64_t checksum(std::string_view name, std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    auto add = [&](std::string_view part) {
        for (char c : part) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ULL;
        }
    };
    add(name);
    add("\n");
    add(bytes);
    return h;
}

std::string journal_record(std::string_view name, std::string_view bytes) {
    std::string out(journal_mark);
    out.append(name).push_back('\n');
    out += std::to_string(bytes.size()) + "\n" + std::to_string(checksum(name, bytes)) + "\n";
    out.append(bytes);
    return out;
}

struct Entry {
    std::string name;
    std::string bytes;
};

// The journal's entry, when it holds a whole one.
std::optional<Entry> parse_journal(std::string_view text) {
    if (!text.starts_with(journal_mark)) return std::nullopt;
    std::size_t at = journal_mark.size();
    auto line = [&]() -> std::optional<std::string> {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return std::nullopt;
        std::string out(text.substr(at, end - at));
        at = end + 1;
        return out;
    };
    const auto name = line();
    const auto size = line();
    const auto sum = line();
    if (!name || !size || !sum || name->empty() || size->empty() || sum->empty()) {
        return std::nullopt;
    }
    for (char c : *size + *sum) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    if (size->size() > 9 || sum->size() > 20) return std::nullopt;
    const std::size_t length = std::stoul(*size);
    if (text.size() - at != length) return std::nullopt;
    Entry e{*name, std::string(text.substr(at))};
    if (std::to_string(checksum(e.name, e.bytes)) != *sum) return std::nullopt;
    return e;
}

// Writes all of `bytes` at the start of the file open at `fd`, cuts it there
// and syncs it; errno on failure.
bool rewrite(FileSystem& files, int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = files.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) return false;
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return files.ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && files.fsync(fd) == 0;
}

// A regular file of the directory, open for writing from its start.
int open_regular(FileSystem& files, int dir_fd, std::string_view name) {
    const std::string n(name);
    const int fd = files.open_at(dir_fd, n.c_str(), O_WRONLY | open_flags, 0);
    if (fd < 0) fail_errno(errno, Access::Write, name);
    struct stat st {};
    if (files.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        files.close(fd);
        fail_not_regular(name);
    }
    return fd;
}

}  // namespace

void Disk::write_in_place(int dir_fd, std::string_view name, std::string_view bytes) {
    const std::string old = read_locked(dir_fd, name);
    const int journal = open_regular(m_files, dir_fd, journal_file_name);
    if (!rewrite(m_files, journal, journal_record(name, old))) {
        const int err = errno;
        m_files.ftruncate(journal, 0);
        m_files.close(journal);
        fail_errno(err, Access::Write, name);
    }
    int fd = -1;
    try {
        fd = open_regular(m_files, dir_fd, name);
    } catch (...) {
        m_files.ftruncate(journal, 0);
        m_files.close(journal);
        throw;
    }
    if (!rewrite(m_files, fd, bytes)) {
        const int err = errno;
        // The old contents go back at once (they fitted before); where even
        // that fails, the journal keeps them for the next run.
        m_files.close(fd);
        fd = open_regular(m_files, dir_fd, name);
        if (rewrite(m_files, fd, old) && m_files.ftruncate(journal, 0) == 0) m_files.fsync(journal);
        m_files.close(fd);
        m_files.close(journal);
        fail_errno(err, Access::Write, name);
    }
    m_files.close(fd);
    if (m_files.ftruncate(journal, 0) == 0) m_files.fsync(journal);
    m_files.close(journal);
}

std::optional<std::string> Disk::journal_copy(int dir_fd, std::string_view name) {
    struct stat st {};
    if (m_files.stat_at(dir_fd, journal_file_name, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size == 0) {
        return std::nullopt;
    }
    std::optional<Entry> entry = parse_journal(read_locked(dir_fd, journal_file_name));
    if (!entry || entry->name != name) return std::nullopt;
    return std::move(entry->bytes);
}

void Disk::restore_from_journal(int dir_fd) {
    struct stat st {};
    if (m_files.stat_at(dir_fd, journal_file_name, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size == 0) {
        return;
    }
    const int journal = open_regular(m_files, dir_fd, journal_file_name);
    std::optional<Entry> entry;
    try {
        entry = parse_journal(read_locked(dir_fd, journal_file_name));
        if (entry) {
            check_name(entry->name);
            const int fd = open_regular(m_files, dir_fd, entry->name);
            const bool put_back = rewrite(m_files, fd, entry->bytes);
            const int err = errno;
            m_files.close(fd);
            if (!put_back) fail_errno(err, Access::Write, entry->name);
        }
    } catch (...) {
        m_files.close(journal);
        throw;
    }
    // Put back, or torn before the file was touched: either way nothing is owed.
    if (m_files.ftruncate(journal, 0) == 0) m_files.fsync(journal);
    m_files.close(journal);
}

}  // namespace clv
