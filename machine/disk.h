// SPDX-License-Identifier: MIT
// Text files of the class directory. Every read takes a whole file; every write
// replaces a whole file atomically, so a crash or a full or write-protected disk
// leaves the old file as it was.
//
// A class directory may be shared by many runs at once (a lab's seats on one
// server). They agree through a lock file of the directory that is never
// renamed (`lock_file_name`, fcntl record locks, which also hold over NFS):
// a read holds it shared, a write or an update holds it exclusively. `update`
// is the read-merge-write every change of a shared file goes through.
//
// Only regular files are read or written: a symbolic link, a FIFO, a device or a
// directory in the place of a class file, or of the lock file, is failure 75
// (`Failure::file()` names it), found without blocking and never written
// through. A file larger than any reader needs is failure 75 too, as damaged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/file_system.h"

namespace clv {

inline constexpr const char* lock_file_name = ".LOCK";
// A class directory that holds this file has its files written in place, so
// that each keeps its owner: the file's old contents go to the journal first,
// and a write that was stopped is undone from it by the next run.
inline constexpr const char* journal_file_name = ".JOURNAL";

// The class directory a run of the suite works in: the directory it is started in.
inline constexpr const char* current_class_dir = ".";

// What `Disk::update` does with a file that is not there.
enum class IfMissing {
    Fail,   // failure 53 before the change runs
    Empty,  // the change gets an empty file and may create it
};

// What a Disk does while another run holds the class lock (a seat saving, or
// one stopped part way through a write). Without one, the Disk simply waits.
class LockWaiter {
  public:
    virtual ~LockWaiter() = default;
    // The lock is held elsewhere: wait a little (a few tens of milliseconds)
    // and return, and the Disk tries again. May throw to give up waiting.
    virtual void lock_busy() = 0;
    // The wait that lock_busy calls were part of is over: the lock was had, or
    // the wait was given up.
    virtual void lock_wait_over() = 0;
};

class Disk {
  public:
    // No reader needs more: a larger file is read no further and is failure 75,
    // damaged (Failure::damaged).
    static constexpr std::size_t max_read_bytes = 1 << 20;
    // A log grows for years; it is read up to this.
    static constexpr std::size_t max_log_bytes = std::size_t{64} << 20;

    explicit Disk(std::filesystem::path dir, FileSystem& files = class_files());
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    // The whole file. Failures: 53 missing, 71 not ready, 75 not a regular
    // file, one this program may not read, or one larger than max_read_bytes
    // (Failure::file_fault says which).
    std::string read(std::string_view name);
    // Replace the file with `bytes`. Failures: 61 full, 70 write-protected (also a
    // file this program may not write), 71 not ready, 75 not a regular file. A
    // replaced file keeps its mode and group (its owner too where permitted).
    void write(std::string_view name, std::string_view bytes);
    // `write` of a file that is no class file (one the user names, such as an
    // export): the same whole replacement, never through a link, but without
    // the class lock and under any name but "." and "..".
    void write_other(std::string_view name, std::string_view bytes);
    // Read-merge-write under the exclusive lock: `change` gets the file as it is
    // now and gives back the new contents, or nothing to leave it as it is. It
    // runs once, with the lock held, and must not use this Disk itself. A file
    // that is missing is failure 53 before `change` runs, unless `missing` says
    // otherwise. Failures as read, write.
    void update(std::string_view name,
                const std::function<std::optional<std::string>(const std::string&)>& change,
                IfMissing missing = IfMissing::Fail);

    // What an update that keeps a log gives back: the file's new contents
    // (nothing: the file stays as it is) and whole lines, each ended by a line
    // feed, to add at the end of the log.
    struct LoggedChange {
        std::optional<std::string> contents;
        std::string log_lines;
    };
    // `update` of `name` that also adds lines at the end of the log file
    // `log_name` (made when missing) in the same hold of the lock. The lines go
    // in before the file is replaced and are taken off again when it cannot be,
    // so the two change together or not at all; a crash leaves at most the
    // lines without the file's change. A tail without its line feed (a crash in
    // the middle of an addition) is cut off before anything is added. Failures
    // as update, for either file.
    void update_with_log(std::string_view name, std::string_view log_name,
                         const std::function<LoggedChange(const std::string&)>& change);
    // Lines added at the end of the log `log_name` (made when missing) alone,
    // under the exclusive lock, for a change whose file cannot take it: whole
    // lines or none, as update_with_log adds them. Failures as update_with_log.
    void append_log(std::string_view log_name, std::string_view lines);
    // The whole lines of a log, up to max_log_bytes, under the shared lock; a
    // tail without its line feed is left out. Nothing when there is no log.
    std::optional<std::string> read_log(std::string_view name);

    // Whether the class directory's files are written in place (it holds a
    // journal): each replaced file stays the same file, with its owner, mode and
    // group. A file that is not there yet is made as anywhere else.
    bool written_in_place() const;

    // Whether the name is there, whatever it is (a directory, a link or a FIFO
    // in the place of a class file is failure 75 when read).
    bool exists(std::string_view name) const;
    // The name of an existing file that matches `name` without regard to letter case.
    std::optional<std::string> find(std::string_view name) const;
    // Names of the files in the directory, sorted; hidden names left out.
    std::vector<std::string> list() const;

    const std::filesystem::path& dir() const { return m_dir; }
    // The file-system calls this Disk makes (for the seats' own folder).
    FileSystem& files() const { return m_files; }
    // From now on the files of `dir`: a seat that moves to another class
    // directory of its lab goes on there as if it had started there.
    void change_dir(std::filesystem::path dir) { m_dir = std::move(dir); }
    // Who waits while another run holds the lock (null: wait in the lock call).
    void set_lock_waiter(LockWaiter* waiter) { m_waiter = waiter; }

  private:
    class Lock;
    class DirHandle;
    std::string read_locked(int dir_fd, std::string_view name, std::size_t cap = max_read_bytes);
    void write_locked(int dir_fd, std::string_view name, std::string_view bytes,
                      bool class_file = true);
    void settle(int dir_fd, LockType held);
    void remove_stale_temps(int dir_fd);
    void write_in_place(int dir_fd, std::string_view name, std::string_view bytes);
    std::optional<std::string> journal_copy(int dir_fd, std::string_view name);
    void restore_from_journal(int dir_fd);
    int open_log(int dir_fd, std::string_view name);
    off_t whole_lines_end(int fd, off_t size, std::string_view name);
    void append_locked(int fd, std::string_view name, std::string_view lines, off_t& kept);

    std::filesystem::path m_dir;
    FileSystem& m_files;
    LockWaiter* m_waiter = nullptr;
};

}  // namespace clv
