// SPDX-License-Identifier: MIT
// A folder of the class directory in which each seat keeps one small file of
// its own (SEATS/), and what an onlooker reads there. No class lock: no two
// seats write the same file, and a reader takes each file whole. A file is
// written whole (a temporary file beside it, renamed over it) and, being gone
// with the seat anyway, not synced. Nothing is ever followed through a link: a
// link, FIFO, device or folder in the place of the folder or of a file is
// passed over, never opened for waiting.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/file_system.h"

namespace clv {

class SeatFolder {
  public:
    SeatFolder(std::filesystem::path class_dir, std::string folder,
               FileSystem& files = posix_files());

    // Whether the folder is there, a folder (not a link to one).
    bool exists() const;
    // Make the folder with the class directory's group rights (group-writable
    // and in its group where the class directory is). An error message, or
    // nothing when it is there now.
    std::optional<std::string> make() const;

    // Replace `name` with `bytes`; only in a folder that is there. The errno
    // of the first call that failed, or 0.
    int write(std::string_view name, std::string_view bytes) const;
    // Remove `name` (a regular file only); whether it went.
    bool remove(std::string_view name) const;

    struct Entry {
        std::string name;
        struct stat st {};  // of the name itself, a link not followed
    };
    // The names in the folder, hidden ones (temporary files) left out, sorted.
    std::vector<Entry> list() const;

    // What reading a file gave.
    enum class Read { Ok, Missing, NotRegular, TooLarge, Unreadable };
    struct Contents {
        Read result = Read::Missing;
        std::string bytes;
        struct stat st {};
    };
    // The whole file `name` of the folder, up to `cap` bytes (more: TooLarge).
    Contents read(std::string_view name, std::size_t cap) const;

    const std::filesystem::path& path() const { return m_path; }

  private:
    int open_dir() const;

    std::filesystem::path m_class_dir;
    std::string m_folder;
    std::filesystem::path m_path;
    FileSystem& m_files;
};

// What reading a file of the class directory itself gave, from byte `offset`
// on, without the class lock, as SeatFolder::read (the class directory given
// as the folder "."). For a log read a piece at a time.
SeatFolder::Contents read_class_file_from(FileSystem& files, const std::filesystem::path& dir,
                                          std::string_view name, std::uint64_t offset,
                                          std::size_t cap);

// Whether process `pid` of this machine is still running.
bool process_running(long pid);

}  // namespace clv
