// SPDX-License-Identifier: MIT
// Guarded classes: the decision to keep the group, the owner's commands, and
// the making of a guarded class.
#include "app/guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "app/class_init.h"
#include "app/words.h"
#include "classdir/history.h"
#include "classdir/lab.h"
#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "machine/file_system.h"

namespace clv {

namespace fs = std::filesystem;

namespace {

// The leading 2 is the setgid bit: a file made in such a folder takes the folder's group, not that
// of the account making it.
constexpr mode_t guarded_dir_mode = 02771;
constexpr mode_t guarded_file_mode = 0660;

// The group for the length of a set-up command; nothing readable but by this
// account meanwhile.
class HeldForSetUp {
  public:
    // The group is raised before the umask changes, so if raise throws, and no destructor runs,
    // the umask is still the caller's.
    explicit HeldForSetUp(GroupPrivilege& privilege) : m_privilege(privilege) {
        m_privilege.raise("init", {});
        m_umask = ::umask(077);
    }
    // Runs on every way out of init_guarded, early error returns and exceptions included, and
    // undoes the two steps in reverse.
    ~HeldForSetUp() {
        ::umask(m_umask);
        m_privilege.drop();
    }
    // A copy would restore the umask and drop the group a second time.
    HeldForSetUp(const HeldForSetUp&) = delete;
    HeldForSetUp& operator=(const HeldForSetUp&) = delete;

  private:
    GroupPrivilege& m_privilege;
    mode_t m_umask = 0;
};

std::string reason(int err) {
    return err == EPERM || err == EACCES ? "no permission" : std::strerror(err);
}

// A file of the class this account does not own, replaced by its own copy.
std::optional<std::string> own_copy(const fs::path& dir, const std::string& name) {
    const fs::path path = dir / name;
    // O_NOFOLLOW makes a symbolic link fail instead of being read through. O_NONBLOCK keeps the
    // open from waiting should the name have become a pipe since guard_class_dir looked at it.
    const int from = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (from < 0) return printable(path.string()) + " cannot be read: " + reason(errno);
    // A new temporary file beside it, named as the class files' are (so a copy
    // a kill leaves is cleared away as theirs are), never one already there.
    fs::path copy;
    int to = -1;
    for (int attempt = 0; to < 0 && attempt < 100; ++attempt) {
        copy = dir / new_temp_name(name);
        // Under the umask 077 of HeldForSetUp the mode 0660 comes out as 0600; guard_class_dir
        // widens it once the copy has its group.
        to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    guarded_file_mode);
        // Only a name already taken is worth another try. After 100 taken names the loop ends with
        // EEXIST still in errno, and that is what gets reported.
        if (to < 0 && errno != EEXIST) break;
    }
    if (to < 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(from);
        return printable(path.string()) + " cannot be copied: " + reason(err);
    }
    char buf[8192];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(from, buf, sizeof buf);
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // A short write counts as failure, so a partial copy is never renamed into place.
        if (::write(to, buf, static_cast<std::size_t>(got)) != got) {
            ok = false;
            break;
        }
    }
    // The contents reach the disk before the rename, so a crash does not leave the class file's
    // name on an unwritten copy.
    ok = ok && ::fsync(to) == 0;
    ::close(from);
    ::close(to);
    // The rename swaps the whole file in one step. When anything before it failed it is not tried,
    // and the original stays as it was.
    if (!ok || ::rename(copy.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(copy.c_str());
        return printable(path.string()) + " cannot be copied: " + reason(err);
    }
    return std::nullopt;
}

// A file the class needs from its first use on, made empty when missing.
std::optional<std::string> make_if_missing(const fs::path& dir, const char* name) {
    const fs::path path = dir / name;
    // With neither O_TRUNC nor O_EXCL, a file already there is opened and keeps its contents, so
    // running this again does no harm.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                          guarded_file_mode);
    if (fd < 0) return printable(path.string()) + " cannot be made: " + reason(errno);
    ::close(fd);
    return std::nullopt;
}

// One class directory made the instructor's and the group's alone.
std::optional<std::string> guard_class_dir(const fs::path& dir, gid_t group) {
    // Made before the directory is listed, so the loop below gives these files their group and
    // mode too.
    for (const char* name : {lock_file_name, journal_file_name, history_file}) {
        if (auto error = make_if_missing(dir, name)) return error;
    }
    std::error_code ec;
    // The names are gathered first because own_copy adds and renames files here, and a listing
    // under way may or may not show such changes.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename());
    if (ec) return "cannot list " + printable(dir.string()) + ": " + reason(ec.value());
    const uid_t me = ::getuid();
    for (const std::string& name : names) {
        const fs::path path = dir / name;
        struct stat st {};
        // lstat does not follow links, so links, subfolders and names that have since vanished are
        // left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Only a file's owner or root may change its mode, so another account's file has to become
        // this account's first. Root changes it in place, and the file keeps its owner.
        if (st.st_uid != me && me != 0) {
            if (auto error = own_copy(dir, name)) return error;
        }
        // The owner stays (-1). The group goes first: widening the mode to 0660 before that would
        // open the file to its former group.
        if (::lchown(path.c_str(), static_cast<uid_t>(-1), group) != 0 ||
            ::chmod(path.c_str(), guarded_file_mode) != 0) {
            return printable(path.string()) + " cannot be guarded: " + reason(errno);
        }
    }
    // The folder comes last. kind_of_dir goes by its group, so a run stopped earlier leaves it
    // unguarded, unless it had the group already, as a lab's folders do.
    if (::chown(dir.c_str(), static_cast<uid_t>(-1), group) != 0 ||
        ::chmod(dir.c_str(), guarded_dir_mode) != 0) {
        return printable(dir.string()) + " cannot be guarded: " + reason(errno);
    }
    return std::nullopt;
}

// A class directory that is whole already (its register there, no run of
// --init stopped part way).
bool whole_class(const fs::path& dir) {
    // With ec given, a lookup that fails counts as a file not there instead of throwing.
    std::error_code ec;
    return fs::exists(dir / progress_file, ec) && !fs::exists(dir / ".clavitor-move", ec);
}

// The group alone decides; owner and mode bits are not looked at. With no group, no directory is
// guarded.
bool guarded_stat(const struct stat& st, std::optional<gid_t> group) {
    return group && S_ISDIR(st.st_mode) && st.st_gid == *group;
}

}  // namespace

// stat follows links, so a link to a guarded class counts as guarded; a path that cannot be looked
// up is Unguarded.
ClassKind kind_of_dir(const fs::path& dir, std::optional<gid_t> group) {
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && guarded_stat(st, group) ? ClassKind::Guarded
                                                                    : ClassKind::Unguarded;
}

// Root is settled before the directory is looked at. For others a directory that cannot be looked
// up gives Other.
Account account_in(const fs::path& dir) {
    if (::getuid() == 0) return Account::Root;
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && st.st_uid == ::getuid() ? Account::Owner
                                                                    : Account::Other;
}

// Takes the stat result rather than a path, so the answer is about the directory actually opened.
// An unguarded directory passes for any account.
bool owner_may_use(const struct stat& dir, gid_t group) {
    return !guarded_stat(dir, group) || ::getuid() == 0 || dir.st_uid == ::getuid();
}

bool keeps_group(const CommandLine& cl, gid_t group) {
    using Action = CommandLine::Action;
    switch (cl.action) {
        case Action::Help:
        case Action::Version:
            return false;
        case Action::Init:
        case Action::InitLab:
            // The directory may not exist or be guarded yet, so the option decides, not the disk.
            return cl.guarded;
        case Action::ExportRegister:
            for (const std::string& d : cl.export_dirs) {
                if (kind_of_dir(d, group) == ClassKind::Guarded) return true;
            }
            break;
        case Action::Board:
            for (const std::string& d : cl.board_dirs) {
                if (kind_of_dir(d, group) == ClassKind::Guarded) return true;
            }
            break;
        case Action::Run:
        case Action::Set:
        case Action::SetPassword:
        case Action::Workbook:
            break;
    }
    // Also reached when directories were named but none is guarded: the current one can still keep
    // the group.
    return kind_of_dir(current_class_dir, group) == ClassKind::Guarded;
}

bool refused_to_account(const CommandLine& cl, std::optional<gid_t> group) {
    using Action = CommandLine::Action;
    Operation op = Operation::Set;
    std::vector<fs::path> dirs;
    switch (cl.action) {
        case Action::Set:
            dirs = {current_class_dir};
            break;
        case Action::SetPassword:
            op = Operation::SetPassword;
            dirs = {current_class_dir};
            break;
        case Action::ExportRegister:
            op = Operation::ExportRegister;
            dirs.assign(cl.export_dirs.begin(), cl.export_dirs.end());
            if (dirs.empty()) dirs = {current_class_dir};
            break;
        case Action::Board:
            op = Operation::Board;
            dirs.assign(cl.board_dirs.begin(), cl.board_dirs.end());
            if (dirs.empty()) dirs = {current_class_dir};
            break;
        case Action::Init:
            op = Operation::Init;
            dirs = {cl.init_dir};
            break;
        case Action::InitLab:
            op = Operation::InitLab;
            dirs = {cl.init_dir};
            // For a lab of 3 in `lab` this checks lab, lab/1, lab/2 and lab/3.
            for (int k = 1; k <= cl.lab_size; ++k)
                dirs.push_back(fs::path(cl.init_dir) / std::to_string(k));
            break;
        default:
            return false;
    }
    for (const fs::path& dir : dirs) {
        std::error_code ec;
        // account_in would call a missing directory Other, though nobody owns it yet; skipping it
        // lets a first --init go ahead.
        if (!fs::exists(dir, ec)) continue;
        // One refused directory refuses the whole command, before any of them is touched.
        if (verdict(op, kind_of_dir(dir, group), account_in(dir)) == Verdict::Refused) return true;
    }
    return false;
}

std::optional<std::string> init_guarded(const CommandLine& cl, const std::string& data, gid_t group,
                                        GroupPrivilege& privilege) {
    HeldForSetUp held(privilege);
    std::vector<fs::path> classes;
    if (cl.action == CommandLine::Action::InitLab) {
        // The lab folder first: the class directories made in it take its group.
        std::error_code ec;
        fs::create_directories(cl.init_dir, ec);
        if (ec) return "cannot create " + printable(cl.init_dir) + ": " + reason(ec.value());
        if (::chown(cl.init_dir.c_str(), static_cast<uid_t>(-1), group) != 0 ||
            ::chmod(cl.init_dir.c_str(), guarded_dir_mode) != 0) {
            return printable(cl.init_dir) + " cannot be guarded: " + reason(errno);
        }
        if (auto error = init_lab(cl.init_dir, cl.lab_size, data)) return error;
        for (int k = 1; k <= cl.lab_size; ++k)
            classes.push_back(fs::path(cl.init_dir) / std::to_string(k));
    } else {
        // A class with its register but a leftover .clavitor-move goes through init_class_dir
        // again.
        if (!whole_class(cl.init_dir)) {
            if (auto error = init_class_dir(cl.init_dir, data)) return error;
        }
        classes.push_back(cl.init_dir);
    }
    // Stops at the first failure: if class 2 of 3 fails, 1 stays guarded and 3 is untouched. A
    // second run repeats the finished steps without harm.
    for (const fs::path& dir : classes) {
        if (auto error = guard_class_dir(dir, group))
            return *error + "; the same command again finishes it";
    }
    return std::nullopt;
}

}  // namespace clv
