// SPDX-License-Identifier: MIT
// The seats' folder: whole writes without the lock, reads that never block.
#include "machine/seat_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace clv {

namespace {

// O_NOFOLLOW makes the open fail on a link, O_NONBLOCK lets a FIFO with no writer open at once
// instead of hanging, and O_NOCTTY keeps a terminal from becoming the controlling one.
constexpr int read_flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// Checks the name before opening it and the descriptor after, because another process can replace
// the file in between. dir_fd stays the caller's to close; the file's own descriptor is closed on
// every path. out.st holds the latest status obtained.
SeatFolder::Contents read_open(FileSystem& files, int dir_fd, std::string_view name,
                               std::uint64_t offset, std::size_t cap) {
    SeatFolder::Contents out;
    const std::string n(name);
    if (files.stat_at(dir_fd, n.c_str(), &out.st) != 0) {
        out.result = errno == ENOENT ? SeatFolder::Read::Missing : SeatFolder::Read::Unreadable;
        return out;
    }
    if (!S_ISREG(out.st.st_mode)) {
        out.result = SeatFolder::Read::NotRegular;
        return out;
    }
    const int fd = files.open_at(dir_fd, n.c_str(), read_flags, 0);
    if (fd < 0) {
        // The name passed the check above, so ENOENT here means the file went in the meantime and
        // ELOOP that a link took its place.
        out.result = errno == ENOENT  ? SeatFolder::Read::Missing
                     : errno == ELOOP ? SeatFolder::Read::NotRegular
                                      : SeatFolder::Read::Unreadable;
        return out;
    }
    // From here on the status is that of the opened file, which a rename over the name can no
    // longer change.
    if (files.fstat(fd, &out.st) != 0 || !S_ISREG(out.st.st_mode)) {
        files.close(fd);
        out.result = SeatFolder::Read::NotRegular;
        return out;
    }
    const auto size = static_cast<std::uint64_t>(out.st.st_size);
    // The first comparison guards the unsigned subtraction: with size 100 and offset 150 the
    // difference would wrap to a huge number. The cap applies to the part from offset on, so size
    // 6000, offset 1000 and cap 4096 is TooLarge.
    if (size > offset && size - offset > cap) {
        files.close(fd);
        out.result = SeatFolder::Read::TooLarge;
        return out;
    }
    if (!read_to_end(files, fd, out.bytes, cap, size > offset ? size - offset : 0,
                     static_cast<off_t>(offset))) {
        files.close(fd);
        out.bytes.clear();
        out.result = SeatFolder::Read::Unreadable;
        return out;
    }
    // The file may have grown since fstat, so the cap is tested again on the bytes really read.
    // They are cleared so that a failed result never carries part of a file.
    if (out.bytes.size() > cap) {
        files.close(fd);
        out.bytes.clear();
        out.result = SeatFolder::Read::TooLarge;
        return out;
    }
    files.close(fd);
    out.result = SeatFolder::Read::Ok;
    return out;
}

}  // namespace

// m_path is built from the members, since the parameters have been moved from by then; this relies
// on m_class_dir and m_folder being declared before it. The FileSystem is held by reference and
// must outlive this object.
SeatFolder::SeatFolder(std::filesystem::path class_dir, std::string folder, FileSystem& files)
    : m_class_dir(std::move(class_dir)),
      m_folder(std::move(folder)),
      m_path(m_class_dir / m_folder),
      m_files(files) {}

// The caller closes the descriptor. Working relative to it keeps one operation in the same folder
// even if the path is renamed or replaced meanwhile. A link in the folder's place makes the open
// fail.
int SeatFolder::open_dir() const {
    return m_files.open_at(AT_FDCWD, m_path.c_str(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
}

bool SeatFolder::exists() const {
    struct stat st {};
    const std::string p = m_path.string();
    return m_files.stat_at(AT_FDCWD, p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> SeatFolder::make() const {
    // A folder already there is left with the rights it has.
    if (exists()) return std::nullopt;
    struct stat class_st {};
    const std::string class_path = m_class_dir.string();
    if (::stat(class_path.c_str(), &class_st) != 0) return "the class directory is not there";
    const bool shared = (class_st.st_mode & S_IWGRP) != 0;
    const std::string p = m_path.string();
    // EEXIST is no error, as another seat may have made the folder since the check; open_dir then
    // tells whether what stands there is a folder.
    if (::mkdir(p.c_str(), shared ? 0775 : 0755) != 0 && errno != EEXIST)
        return "could not be made: " + std::string(std::strerror(errno));
    const int fd = open_dir();
    if (fd < 0) return "is not a folder";
    if (shared) {
        // The class's group, and setgid so that every file in it is too; the
        // umask may have taken the group's write.
        (void)m_files.fchown(fd, static_cast<uid_t>(-1), class_st.st_gid);
        (void)m_files.fchmod(fd, 02775);
    }
    m_files.close(fd);
    return std::nullopt;
}

// Fills a temporary file and renames it over the name, so a reader sees either the old contents or
// the new, not a mixture. The first error is kept in err, which makes the later steps fall through
// to the cleanup.
int SeatFolder::write(std::string_view name, std::string_view bytes) const {
    const int dir_fd = open_dir();
    if (dir_fd < 0) return errno;
    struct stat dir_st {};
    const bool shared = m_files.fstat(dir_fd, &dir_st) == 0 && (dir_st.st_mode & S_IWGRP) != 0;
    std::string temp;
    const int fd = m_files.open_temp(dir_fd, name, temp);
    if (fd < 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        m_files.close(dir_fd);
        return err;
    }
    int err = 0;
    // Set explicitly because fchmod, unlike a creation mode, is not cut by the umask. Group write
    // follows the folder's own.
    if (m_files.fchmod(fd, shared ? 0664 : 0644) != 0) err = errno;
    std::size_t done = 0;
    while (err == 0 && done < bytes.size()) {
        const ssize_t put = m_files.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) err = errno;
        // A write may take only part of the bytes, and the loop goes on from there. One that takes
        // none is treated as a full disk, or the loop would not end.
        if (put == 0) err = ENOSPC;
        if (put > 0) done += static_cast<std::size_t>(put);
    }
    // An unnamed file gets a hidden name only for the moment of the rename.
    for (int attempt = 0; err == 0 && temp.empty(); ++attempt) {
        std::string candidate = new_temp_name(name);
        if (m_files.link_at(fd, dir_fd, candidate.c_str()) == 0) {
            temp = std::move(candidate);
        } else if (errno != EEXIST || attempt == 100) {
            err = errno;
        }
    }
    m_files.close(fd);
    const std::string n(name);
    if (err == 0 && m_files.rename_at(dir_fd, temp.c_str(), n.c_str()) != 0) err = errno;
    // Removes the temporary name when any step failed. If temp is still empty there is no name to
    // remove, and the unnamed file disappears with its descriptor.
    if (err != 0 && !temp.empty()) m_files.unlink_at(dir_fd, temp.c_str());
    m_files.close(dir_fd);
    return err;
}

bool SeatFolder::remove(std::string_view name) const {
    const int dir_fd = open_dir();
    if (dir_fd < 0) return false;
    const std::string n(name);
    struct stat st {};
    // The tests stop at the first that fails, so a link, folder or device under this name is not
    // unlinked.
    const bool gone = m_files.stat_at(dir_fd, n.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                      m_files.unlink_at(dir_fd, n.c_str()) == 0;
    m_files.close(dir_fd);
    return gone;
}

std::vector<SeatFolder::Entry> SeatFolder::list() const {
    std::vector<Entry> entries;
    const int dir_fd = open_dir();
    if (dir_fd < 0) return entries;
    for (std::string& name : m_files.list(dir_fd)) {
        if (name.empty() || name.front() == '.') continue;
        Entry e;
        // A file removed between the listing and this call is skipped. Links and folders do stay
        // in the list, so callers must look at st for the type.
        if (m_files.stat_at(dir_fd, name.c_str(), &e.st) != 0) continue;
        e.name = std::move(name);
        entries.push_back(std::move(e));
    }
    m_files.close(dir_fd);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

SeatFolder::Contents SeatFolder::read(std::string_view name, std::size_t cap) const {
    const int dir_fd = open_dir();
    // The default result is Missing, so a folder that cannot be opened reads like a file that is
    // not there.
    if (dir_fd < 0) return Contents{};
    Contents out = read_open(m_files, dir_fd, name, 0, cap);
    m_files.close(dir_fd);
    return out;
}

SeatFolder::Contents read_class_file_from(FileSystem& files, const std::filesystem::path& dir,
                                          std::string_view name, std::uint64_t offset,
                                          std::size_t cap) {
    // There is no O_NOFOLLOW here, so the class directory may itself be reached through a link;
    // the file in it may not.
    const int dir_fd = files.open_at(AT_FDCWD, dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir_fd < 0) return SeatFolder::Contents{};
    SeatFolder::Contents out = read_open(files, dir_fd, name, offset, cap);
    files.close(dir_fd);
    return out;
}

bool process_running(long pid) {
    // Zero and negative numbers would address process groups, not one process.
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace clv
