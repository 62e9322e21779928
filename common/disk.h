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
// Only regular files are read or written: a symbolic link, a FIFO or a device in
// the place of a class file is failure 75 (`Failure::file()` names it), found
// without blocking and never written through.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"

namespace clv {

inline constexpr const char* lock_file_name = ".LOCK";

class Disk {
  public:
    // Files larger than this are read only up to it; no reader needs more.
    static constexpr std::size_t max_read_bytes = 1 << 20;

    explicit Disk(std::filesystem::path dir, FileSystem& files = posix_files());
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    // The whole file. Failures: 53 missing, 71 not ready, 70 unreadable, 75 not a
    // regular file.
    std::string read(std::string_view name);
    // Replace the file with `bytes`. Failures: 61 full, 70 write-protected (also a
    // file this program may not write), 71 not ready, 75 not a regular file. A
    // replaced file keeps its mode and group (its owner too where permitted).
    void write(std::string_view name, std::string_view bytes);
    // Read-merge-write under the exclusive lock: `change` gets the file as it is
    // now and gives back the new contents, or nothing to leave it as it is. It
    // runs once, with the lock held, and must not use this Disk itself. A file
    // that is missing is failure 53 before `change` runs. Failures as read, write.
    void update(std::string_view name,
                const std::function<std::optional<std::string>(const std::string&)>& change);

    bool exists(std::string_view name) const;
    // The name of an existing file that matches `name` without regard to letter case.
    std::optional<std::string> find(std::string_view name) const;
    // Names of the files in the directory, sorted; hidden names left out.
    std::vector<std::string> list() const;

    const std::filesystem::path& dir() const { return m_dir; }

  private:
    class Lock;
    class DirHandle;
    std::string read_locked(int dir_fd, std::string_view name);
    void write_locked(int dir_fd, std::string_view name, std::string_view bytes);
    void remove_stale_temps(int dir_fd);

    std::filesystem::path m_dir;
    FileSystem& m_files;
};

}  // namespace clv
