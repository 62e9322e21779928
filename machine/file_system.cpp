// SPDX-License-Identifier: MIT
// The POSIX calls behind the class directory's files.
#include "machine/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>

namespace clv {

namespace {

// A named temporary reads mark, class file name, point, six characters, as in
// ".~REPORT.STU.a1B2c3". temp_prefix and random_suffix build it and is_temp_name recognises it
// from the same two constants, so builder and recogniser stay in step.
constexpr std::string_view temp_mark = ".~";
constexpr std::size_t temp_suffix_length = 6;

std::string random_suffix() {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Eight bytes of state a thread (splitmix64): a std::mt19937 took 5 kB of
    // every thread's static storage, two pages of every run, for six letters.
    thread_local std::uint64_t state = 0;
    // Zero marks a thread that has not been seeded yet, so the random device is asked once a
    // thread, at its first name.
    if (state == 0) {
        state = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                static_cast<std::uint64_t>(::getpid()) ^ 0x9E3779B97F4A7C15ULL;
    }
    std::string out;
    for (std::size_t i = 0; i < temp_suffix_length; ++i) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // The literal's closing NUL is left out: sizeof is 63, so the index runs from 0 to 61.
        out.push_back(alphabet[z % (sizeof alphabet - 1)]);
    }
    return out;
}

// Unnamed files are given their name through /proc (linkat with AT_EMPTY_PATH
// needs a privilege students lack), so they are used only where /proc is.
bool unnamed_files_linkable() {
    // Asked once a process; later calls reuse the first answer.
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    return linkable;
}

enum class Wait { Block, Try };

// An fcntl record lock on the whole file, waiting for it or not.
int record_lock(int fd, LockType type, Wait wait) {
    struct flock fl {};
    fl.l_type = static_cast<short>(type == LockType::Shared      ? F_RDLCK
                                   : type == LockType::Exclusive ? F_WRLCK
                                                                 : F_UNLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    // A length of 0 from offset 0 reaches to the end of the file however far it grows, so bytes
    // appended later are covered too.
    fl.l_len = 0;
    int result;
#ifdef F_OFD_SETLKW
    // Open file description locks exclude each other within one process too
    // and are not dropped when some other descriptor of the file is closed.
    do {
        result = ::fcntl(fd, wait == Wait::Block ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (result < 0 && errno == EINTR);
    // EINVAL is taken to mean that the kernel does not know these commands, and the process locks
    // below are tried instead. Any other outcome is final, including the EAGAIN of a Try that
    // finds the lock held.
    if (result == 0 || errno != EINVAL) return result;
    fl.l_pid = 0;
#endif
    do {
        result = ::fcntl(fd, wait == Wait::Block ? F_SETLKW : F_SETLK, &fl);
    } while (result < 0 && errno == EINTR);
    return result;
}

class PosixFiles final : public FileSystem {
  public:
    int open_at(int dir_fd, const char* name, int flags, mode_t mode) override {
        int fd;
        do {
            fd = ::openat(dir_fd, name, flags, mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    // An unnamed file is tried first. It vanishes by itself if the program dies before link_at,
    // whereas a named one stays in the directory until it is renamed or unlinked.
    int open_temp(int dir_fd, std::string_view for_name, std::string& temp_name) override {
        // Cleared before anything can fail, because an empty name is how the caller knows that the
        // file has no name yet.
        temp_name.clear();
#ifdef O_TMPFILE
        if (unnamed_files_linkable()) {
            int fd = open_at(dir_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (fd >= 0) return fd;
            // Not every file system has unnamed files (EOPNOTSUPP, EISDIR on
            // older kernels); those take a named one. Other errors are real.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
        }
#endif
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string candidate = new_temp_name(for_name);
            // O_EXCL makes the open fail if the name exists in any form, a symbolic link included,
            // so a file already there is never reused or truncated.
            int fd = open_at(dir_fd, candidate.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0) {
                temp_name = candidate;
                return fd;
            }
            // Just a name already taken is worth another draw; a full disk or a missing permission
            // would fail the same way again.
            if (errno != EEXIST) return -1;
        }
        errno = EEXIST;
        return -1;
    }

    ssize_t read(int fd, void* buffer, std::size_t count) override {
        ssize_t n;
        do {
            n = ::read(fd, buffer, count);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    ssize_t write(int fd, const void* bytes, std::size_t count) override {
        ssize_t n;
        do {
            n = ::write(fd, bytes, count);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override {
        ssize_t n;
        do {
            n = ::pread(fd, buffer, count, offset);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    int ftruncate(int fd, off_t length) override {
        int result;
        do {
            result = ::ftruncate(fd, length);
        } while (result < 0 && errno == EINTR);
        return result;
    }

    int fsync(int fd) override { return ::fsync(fd); }
    // Not repeated on EINTR as the calls above are: Linux has released the descriptor by then, and
    // a second close could hit one just handed to another thread.
    int close(int fd) override { return ::close(fd); }
    int fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }

    int stat_at(int dir_fd, const char* name, struct stat* st) override {
        return ::fstatat(dir_fd, name, st, AT_SYMLINK_NOFOLLOW);
    }

    int access_at(int dir_fd, const char* name, int mode) override {
        return ::faccessat(dir_fd, name, mode, AT_EACCESS);
    }

    int link_at(int fd, int dir_fd, const char* name) override {
        std::string proc = "/proc/self/fd/" + std::to_string(fd);
        // The /proc entry is a symbolic link to the open file, so it has to be followed; without
        // the flag the link itself would be the source. Unlike rename_at, this fails with EEXIST
        // when the name is taken.
        return ::linkat(AT_FDCWD, proc.c_str(), dir_fd, name, AT_SYMLINK_FOLLOW);
    }

    int rename_at(int dir_fd, const char* from, const char* to) override {
        return ::renameat(dir_fd, from, dir_fd, to);
    }

    int unlink_at(int dir_fd, const char* name) override { return ::unlinkat(dir_fd, name, 0); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }

    int lock(int fd, LockType type) override { return record_lock(fd, type, Wait::Block); }
    int try_lock(int fd, LockType type) override { return record_lock(fd, type, Wait::Try); }

    std::vector<std::string> list(int dir_fd) override {
        std::vector<std::string> names;
        // The directory is opened afresh because the stream takes over its descriptor and closedir
        // closes it; with `dir_fd` itself the caller would lose its own. The new descriptor also
        // starts reading at the first entry.
        int fd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A directory that cannot be opened gives an empty list, just as one without entries does.
        if (fd < 0) return names;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return names;
        }
        while (dirent* entry = ::readdir(dir)) {
            std::string n = entry->d_name;
            if (n != "." && n != "..") names.push_back(std::move(n));
        }
        ::closedir(dir);
        return names;
    }
};

}  // namespace

FileSystem& posix_files() {
    static PosixFiles files;
    return files;
}

namespace {
FileSystem* chosen_class_files = nullptr;
}  // namespace

FileSystem& class_files() { return chosen_class_files ? *chosen_class_files : posix_files(); }

void use_class_files(FileSystem* files) { chosen_class_files = files; }

// Appends to what `out` already holds, first in one piece sized by the hint, then in steps until
// the end. True covers both reaching the end and passing the cap, so a caller tells a file that is
// too large by `out.size() > cap`.
bool read_to_end(FileSystem& files, int fd, std::string& out, std::size_t cap,
                 std::size_t size_hint, std::optional<off_t> offset) {
    const auto read_some = [&](char* to, std::size_t count) {
        const ssize_t got =
            offset ? files.pread(fd, to, count, *offset) : files.read(fd, to, count);
        // `offset` is this function's own copy, advanced here because pread leaves the
        // descriptor's position alone.
        if (got > 0 && offset) *offset += got;
        return got;
    };
    // The size the file had, read straight into the string, which so takes
    // no more room than the bytes need.
    const std::size_t had = out.size();
    // One byte more than the cap is allowed, so that excess shows: with an empty `out`, a cap of
    // 100 and a hint of 5000, 101 bytes are asked for. When `out` is already over the cap, the
    // subtraction would wrap round, hence the 0.
    const std::size_t want = had > cap ? 0 : std::min(size_hint, cap + 1 - had);
    out.resize(had + want);
    std::size_t filled = 0;
    while (filled < want) {
        const ssize_t got = read_some(out.data() + had + filled, want - filled);
        if (got <= 0) {
            // The file ended before the hint, or the read failed: the unfilled tail that resize
            // zeroed is cut off, and the bytes read so far stay in `out`.
            out.resize(had + filled);
            return got == 0;
        }
        filled += static_cast<std::size_t>(got);
    }
    // What it has grown by since, in small steps.
    char more[512];
    // Even when the hint was exact, one more read is made here to see the end. A step may
    // overshoot the cap by up to 512 bytes.
    while (out.size() <= cap) {
        const ssize_t got = read_some(more, sizeof more);
        if (got < 0) return false;
        if (got == 0) break;
        out.append(more, static_cast<std::size_t>(got));
    }
    return true;
}

std::string temp_prefix(std::string_view name) {
    std::string prefix(temp_mark);
    prefix.append(name).push_back('.');
    return prefix;
}

std::string new_temp_name(std::string_view name) { return temp_prefix(name) + random_suffix(); }

bool is_temp_name(std::string_view entry) {
    if (!entry.starts_with(temp_mark)) return false;
    // The last point is taken, since the class file's name may have points of its own. In
    // ".~REPORT.STU.a1B2c3" it is at index 12 of 19 characters, which leaves six. ".~.a1B2c3" is
    // turned down because no name stands between mark and point. Which characters the six are is
    // not checked.
    std::size_t dot = entry.rfind('.');
    return dot != std::string_view::npos && dot > temp_mark.size() &&
           entry.size() - dot - 1 == temp_suffix_length;
}

}  // namespace clv
