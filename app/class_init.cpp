// SPDX-License-Identifier: MIT
// Making class directories (--init, --init-lab). The class files, and the
// rights of files and folders, go through FileSystem (Disk for the files'
// bytes), so a test's fault injection sees every one of them; folders are
// made, renamed into place and removed through std::filesystem, which has the
// calls for whole folders (create_directories, remove_all) that FileSystem,
// made for the files of one class directory, has not.
#include "app/class_init.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "app/words.h"
#include "classdir/lab.h"
#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

namespace fs = std::filesystem;

// Where a class directory is made before it is renamed into place (beside it),
// and in an existing directory where its files are made and where they wait,
// whole, to be moved in.
constexpr const char* staging_suffix = ".clavitor-new";
constexpr const char* filling_name = ".clavitor-new";
constexpr const char* moving_name = ".clavitor-move";

// A folder a group shares: group-writable with the setgid bit, so what is made
// in it takes its group.
bool group_folder(const struct stat& st) {
    return (st.st_mode & S_IWGRP) != 0 && (st.st_mode & S_ISGID) != 0;
}

std::error_code last_error() { return {errno, std::generic_category()}; }

// A folder open for the calls on itself and on the files in it.
class Folder {
  public:
    Folder(FileSystem& files, const fs::path& path)
        : m_files(files),
          m_fd(files.open_at(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0)) {}
    ~Folder() {
        if (m_fd >= 0) m_files.close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool is_open() const { return m_fd >= 0; }
    // The folder's own status; nothing when it could not be opened.
    std::optional<struct stat> status() const {
        struct stat st {};
        if (m_fd < 0 || m_files.fstat(m_fd, &st) != 0) return std::nullopt;
        return st;
    }
    // The status of a name in it, a link not followed.
    std::optional<struct stat> status_of(const std::string& name) const {
        struct stat st {};
        if (m_fd < 0 || m_files.stat_at(m_fd, name.c_str(), &st) != 0) return std::nullopt;
        return st;
    }
    // What `fd` (the folder's own, or a file's of it) is open on given the
    // group `group` where this account may, and then the mode `mode`; none:
    // left as it is.
    void set_rights(int fd, std::optional<gid_t> group, std::optional<mode_t> mode) {
        if (group) (void)m_files.fchown(fd, static_cast<uid_t>(-1), *group);
        if (mode) (void)m_files.fchmod(fd, *mode);
    }
    // The folder's own rights, as set_rights.
    void set_own_rights(std::optional<gid_t> group, std::optional<mode_t> mode) {
        if (m_fd >= 0) set_rights(m_fd, group, mode);
    }
    // `change` run on a regular file of the folder (never through a link),
    // with the file open and its status; nothing is done to any other kind of
    // file, or to one this account may not open.
    void with_file(const std::string& name,
                   const std::function<void(int fd, const struct stat&)>& change) {
        if (m_fd < 0) return;
        const int fd =
            m_files.open_at(m_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
        if (fd < 0) return;
        struct stat st {};
        if (m_files.fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) change(fd, st);
        m_files.close(fd);
    }
    void remove(const std::string& name) {
        if (m_fd >= 0) (void)m_files.unlink_at(m_fd, name.c_str());
    }
    // Rename `from` (which may be in a folder of this one) to `to`: an error
    // when it fails.
    std::error_code rename(const std::string& from, const std::string& to) {
        if (m_fd < 0) return {EBADF, std::generic_category()};
        return m_files.rename_at(m_fd, from.c_str(), to.c_str()) == 0 ? std::error_code()
                                                                      : last_error();
    }
    // Every name in the folder but "." and "..".
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (m_fd < 0) return out;
        for (std::string& n : m_files.list(m_fd)) {
            if (n != "." && n != "..") out.push_back(std::move(n));
        }
        return out;
    }

  private:
    FileSystem& m_files;
    int m_fd;
};

// Copy every source into `into` (a folder nobody uses yet). On a failure:
// what failed, as the end of a sentence.
std::optional<std::string> copy_class_files(const std::vector<std::string>& sources,
                                            const std::string& data, const fs::path& into_dir,
                                            FileSystem& files) {
    Disk from(data, files);
    Disk into(into_dir, files);
    for (const std::string& name : sources) {
        std::string bytes;
        try {
            bytes = from.read(name);
        } catch (const Failure& failure) {
            return printable(name) + " could not be read from " + printable(data) + " (" +
                   code_in_words(failure.code()) + ")";
        }
        try {
            into.write(name, bytes);
        } catch (const Failure& failure) {
            return printable(name) + " could not be written (" + code_in_words(failure.code()) +
                   ")";
        }
    }
    // The lock file is left to the class's first write, as in a class copied by hand.
    Folder(files, into_dir).remove(lock_file_name);
    return std::nullopt;
}

// A class directory that is not there yet: made whole under a hidden name
// beside it, then renamed into place. What a stopped run left beside it is
// thrown away first.
std::optional<std::string> make_new_class_dir(const fs::path& target, const std::string& shown,
                                              const std::vector<std::string>& sources,
                                              const std::string& data, FileSystem& files) {
    std::error_code ec;
    const fs::path place = fs::absolute(target, ec);
    const fs::path parent = place.parent_path();
    std::vector<fs::path> made_dirs;  // the folders that were not there, the deepest first
    for (fs::path p = parent; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        made_dirs.push_back(p);
        if (p == p.parent_path()) break;
    }
    const fs::path staging = parent / ("." + place.filename().string() + staging_suffix);
    auto take_back = [&] {
        fs::remove_all(staging, ec);
        for (const fs::path& p : made_dirs) fs::remove(p, ec);
    };
    fs::create_directories(parent, ec);
    if (!ec) {
        fs::remove_all(staging, ec);
        if (!ec) fs::create_directory(staging, ec);
    }
    if (ec) {
        const std::string why = error_in_words(ec);
        take_back();
        return "cannot create " + shown + ": " + why + "; nothing was left";
    }
    const std::optional<struct stat> parent_st = Folder(files, parent).status();
    if (parent_st && group_folder(*parent_st)) {
        Folder made(files, staging);
        if (const std::optional<struct stat> st = made.status())
            made.set_own_rights(parent_st->st_gid, (st->st_mode & 07777) | S_IWGRP | S_ISGID);
    }
    if (auto failed = copy_class_files(sources, data, staging, files)) {
        take_back();
        return "cannot make the class directory " + shown + ": " + *failed + "; nothing was left";
    }
    fs::rename(staging, place, ec);
    if (ec) {
        const std::string why = error_in_words(ec);
        take_back();
        return "cannot create " + shown + ": " + why + "; nothing was left";
    }
    return std::nullopt;
}

// Move the files waiting whole in the class directory's hidden folder
// `moving_name` into the class directory.
std::optional<std::string> move_class_files(const fs::path& target, const std::string& shown,
                                            FileSystem& files) {
    Folder into(files, target);
    Folder moving(files, target / moving_name);
    std::error_code ec = into.is_open() && moving.is_open() ? std::error_code() : last_error();
    moving.remove(lock_file_name);
    for (const std::string& name : moving.names()) {
        if (ec) break;
        ec = into.rename(std::string(moving_name) + "/" + name, name);
    }
    if (ec) {
        return "cannot move the class files into " + shown + ": " + error_in_words(ec) +
               "; the same command again finishes it";
    }
    return std::nullopt;
}

// A class directory into a directory that is there: the files are made whole
// in a hidden folder in it, which is then renamed to say so, and moved in.
std::optional<std::string> fill_class_dir(const fs::path& target, const std::string& shown,
                                          const std::vector<std::string>& sources,
                                          const std::string& data, FileSystem& files) {
    std::error_code ec;
    const fs::path filling = target / filling_name;
    const fs::path moving = target / moving_name;
    if (fs::exists(moving, ec)) {
        // A run stopped while moving the files in: its copy is whole.
        if (auto error = move_class_files(target, shown, files)) return error;
    } else {
        const Disk there(target, files);
        for (const std::string& name : sources) {
            if (there.exists(name)) {
                return printable((target / name).string()) +
                       " already exists; a class directory is never overwritten";
            }
        }
        fs::remove_all(filling, ec);
        if (!ec) fs::create_directory(filling, target, ec);
        if (ec) {
            const std::string why = error_in_words(ec);
            fs::remove_all(filling, ec);
            return "cannot make the class directory " + shown + ": " + why + "; nothing was left";
        }
        if (auto failed = copy_class_files(sources, data, filling, files)) {
            fs::remove_all(filling, ec);
            return "cannot make the class directory " + shown + ": " + *failed +
                   "; nothing was left";
        }
        fs::rename(filling, moving, ec);
        if (ec) {
            const std::string why = error_in_words(ec);
            fs::remove_all(filling, ec);
            return "cannot make the class directory " + shown + ": " + why + "; nothing was left";
        }
        if (auto error = move_class_files(target, shown, files)) return error;
    }
    // In a directory a group of accounts shares (group-writable, setgid), every
    // seat must be able to rewrite every file: the files take the directory's
    // group and are group-writable. (The class lock, made by the first write,
    // is group-writable in such a directory too.)
    Folder dir(files, target);
    const std::optional<struct stat> dir_st = dir.status();
    if (dir_st && (dir_st->st_mode & S_IWGRP) != 0) {
        for (const std::string& name : sources) {
            dir.with_file(name, [&](int fd, const struct stat&) {
                dir.set_rights(fd, dir_st->st_gid, 0664);
            });
        }
    }
    // The last step: until the hidden folder is gone, the same command finishes the class.
    fs::remove(moving, ec);
    if (ec) {
        return "cannot remove the folder " + printable(moving.string()) + ": " +
               error_in_words(ec) + "; the same command again finishes it";
    }
    return std::nullopt;
}

// A class directory of a lab in a folder a group shares: the directory and
// every file in it group-writable in the folder's group, where this account
// may change them.
void share_with_group(const fs::path& class_dir, const struct stat& lab_st, FileSystem& files) {
    Folder dir(files, class_dir);
    const std::optional<struct stat> st = dir.status();
    if (!st) return;
    if (st->st_gid != lab_st.st_gid) dir.set_own_rights(lab_st.st_gid, std::nullopt);
    if ((st->st_mode & (S_IWGRP | S_ISGID)) != (S_IWGRP | S_ISGID)) {
        dir.set_own_rights(std::nullopt,
                           (st->st_mode & 07777) | S_IRGRP | S_IXGRP | S_IWGRP | S_ISGID);
    }
    for (const std::string& name : dir.names()) {
        dir.with_file(name, [&](int fd, const struct stat& fst) {
            if (fst.st_gid != lab_st.st_gid) dir.set_rights(fd, lab_st.st_gid, std::nullopt);
            if ((fst.st_mode & S_IWGRP) == 0)
                dir.set_rights(fd, std::nullopt, (fst.st_mode & 0777) | S_IRGRP | S_IWGRP);
        });
    }
}

}  // namespace

std::optional<std::string> init_class_dir(const std::string& dir, const std::string& data,
                                          FileSystem& files) {
    // The installed class files: the regular files of the data folder (a link
    // in it is taken too, and its read then says what it is).
    std::vector<std::string> sources;
    const Folder installed(files, data);
    for (const std::string& name : Disk(data, files).list()) {
        const std::optional<struct stat> st = installed.status_of(name);
        if (st && (S_ISREG(st->st_mode) || S_ISLNK(st->st_mode))) sources.push_back(name);
    }
    if (sources.empty()) return "no installed class files found in " + printable(data);
    fs::path target = fs::path(dir).lexically_normal();
    if (target.has_relative_path() && target.filename().empty()) target = target.parent_path();
    const std::string shown = printable(dir);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (!fs::exists(status)) return make_new_class_dir(target, shown, sources, data, files);
    if (!fs::is_directory(status)) {
        return shown + " is there and is not a folder; a class directory is never overwritten";
    }
    return fill_class_dir(target, shown, sources, data, files);
}

std::optional<std::string> init_lab(const std::string& dir, int count, const std::string& data,
                                    FileSystem& files) {
    if (count < 1 || count > 99) return "a lab has 1 to 99 class directories";
    const fs::path lab_dir(dir);
    std::string lab;
    for (int k = 1; k <= count; ++k) lab += std::to_string(k) + "\r\n";
    auto in_lab = [&](const std::string& name) {
        for (int k = 1; k <= count; ++k) {
            if (name == std::to_string(k)) return true;
        }
        return false;
    };
    // A lab is never made smaller here: the LAB files say which class
    // directories it has, and one the new list would leave out is refused.
    std::error_code ec;
    for (int k = 1; k <= count; ++k) {
        const fs::path class_dir = lab_dir / std::to_string(k);
        Disk disk(class_dir, files);
        if (!disk.exists(lab_file)) continue;
        std::vector<std::string> names;
        try {
            names = parse_lab(disk.read(lab_file));
        } catch (const Failure& f) {
            return "cannot read the lab's list in " + printable(class_dir.string()) + ": " +
                   failure_in_words(f, lab_file) + "; nothing was changed";
        }
        for (const std::string& name : names) {
            if (in_lab(name)) continue;
            return printable((class_dir / lab_file).string()) + " names the class directory " +
                   printable(name) + ", which a lab of " + std::to_string(count) +
                   " would leave out; --init-lab never makes a lab smaller, and nothing was "
                   "changed. To retire a class directory, take its line out of the LAB file "
                   "of every class directory of the lab.";
        }
    }
    fs::create_directories(lab_dir, ec);
    if (ec) return "cannot create " + printable(dir) + ": " + error_in_words(ec);
    auto made_so_far = [&](int k) {
        return k == 1 ? std::string("; nothing of the lab was made")
                      : "; the class directories before it are ready, and the same --init-lab "
                        "again finishes the lab";
    };
    for (int k = 1; k <= count; ++k) {
        const fs::path class_dir = lab_dir / std::to_string(k);
        // A class directory of the lab made before is kept as it is; one whose
        // files a stopped run was moving in is finished.
        if (Disk(class_dir, files).exists(progress_file) &&
            !fs::exists(class_dir / moving_name, ec))
            continue;
        if (auto error = init_class_dir(class_dir.string(), data, files))
            return *error + made_so_far(k);
    }
    for (int k = 1; k <= count; ++k) {
        const fs::path class_dir = lab_dir / std::to_string(k);
        try {
            Disk disk(class_dir, files);
            disk.write(lab_file, lab);
        } catch (const Failure& f) {
            return "cannot write the lab's list into " + printable(class_dir.string()) + ": " +
                   failure_in_words(f, lab_file) + "; the same --init-lab again finishes the lab";
        }
    }
    const std::optional<struct stat> lab_st = Folder(files, lab_dir).status();
    if (lab_st && group_folder(*lab_st)) {
        for (int k = 1; k <= count; ++k)
            share_with_group(lab_dir / std::to_string(k), *lab_st, files);
    }
    return std::nullopt;
}

}  // namespace clv
