// SPDX-License-Identifier: MIT
// Parsing the command line and creating a class directory.
#include "app/cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "classdir/lab.h"
#include "classdir/progress.h"
#include "machine/cp437.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An argument that is no option.
bool bare(const std::string& arg) { return !arg.empty() && arg[0] != '-'; }

bool printer_option_ok(const std::string& p) {
    if (p == "cups" || p == "none") return true;
    if (p.rfind("cups:", 0) == 0) return p.size() > 5;
    if (p.rfind("file:", 0) == 0) return p.size() > 5;
    return false;
}

// `text` in lines of at most `width` columns, broken at blanks.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t word = end - start;
        if (line > 0 && line + 1 + word > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out.append(text, start, word);
        line += word;
        start = end + 1;
    }
    return out + "\n";
}

// A failure of a file service, in a few words.
std::string code_in_words(int code) {
    switch (code) {
        case fail::disk_full:
            return "the disk is full";
        case fail::write_protected:
            return "no permission, or a write-protected disk";
        case fail::not_regular_file:
            return "a file there is not a regular file";
        case fail::file_not_found:
            return "a file or folder is missing";
        default:
            return "the disk is not ready";
    }
}

// An error of a folder operation, in a few words.
std::string error_in_words(const std::error_code& ec) {
    switch (ec.value()) {
        case EACCES:
        case EPERM:
            return "no permission";
        case ENOSPC:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case ENOENT:
            return "a folder of the path is missing";
        case ENOTDIR:
            return "a part of the path is not a folder";
        default:
            return ec.message();
    }
}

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

// Copy every source into `into` (a folder nobody uses yet). On a failure:
// what failed, as the end of a sentence.
std::optional<std::string> copy_class_files(const std::vector<fs::path>& sources,
                                            const std::string& data, const fs::path& into_dir,
                                            FileSystem& files) {
    Disk from(data, files);
    Disk into(into_dir, files);
    for (const fs::path& f : sources) {
        const std::string name = f.filename().string();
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
    std::error_code ec;
    fs::remove(into_dir / lock_file_name, ec);
    return std::nullopt;
}

// A class directory that is not there yet: made whole under a hidden name
// beside it, then renamed into place. What a stopped run left beside it is
// thrown away first.
std::optional<std::string> make_new_class_dir(const fs::path& target, const std::string& shown,
                                              const std::vector<fs::path>& sources,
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
    struct stat parent_st {};
    if (::stat(parent.c_str(), &parent_st) == 0 && group_folder(parent_st)) {
        struct stat st {};
        if (::stat(staging.c_str(), &st) == 0) {
            (void)::chown(staging.c_str(), static_cast<uid_t>(-1), parent_st.st_gid);
            ::chmod(staging.c_str(), (st.st_mode & 07777) | S_IWGRP | S_ISGID);
        }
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

// Move the files waiting whole in `moving` into the class directory.
std::optional<std::string> move_class_files(const fs::path& target, const fs::path& moving,
                                            const std::string& shown) {
    std::error_code ec;
    fs::remove(moving / lock_file_name, ec);
    for (const auto& entry : fs::directory_iterator(moving, ec)) {
        std::error_code moved;
        fs::rename(entry.path(), target / entry.path().filename(), moved);
        if (moved) ec = moved;
        if (ec) break;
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
                                          const std::vector<fs::path>& sources,
                                          const std::string& data, FileSystem& files) {
    std::error_code ec;
    const fs::path filling = target / filling_name;
    const fs::path moving = target / moving_name;
    if (fs::exists(moving, ec)) {
        // A run stopped while moving the files in: its copy is whole.
        if (auto error = move_class_files(target, moving, shown)) return error;
    } else {
        for (const fs::path& f : sources) {
            if (fs::exists(target / f.filename(), ec)) {
                return printable((target / f.filename()).string()) +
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
        if (auto error = move_class_files(target, moving, shown)) return error;
    }
    // In a directory a group of accounts shares (group-writable, setgid), every
    // seat must be able to rewrite every file: the files take the directory's
    // group and are group-writable. (The class lock, made by the first write,
    // is group-writable in such a directory too.)
    struct stat dir_st {};
    if (::stat(target.c_str(), &dir_st) == 0 && (dir_st.st_mode & S_IWGRP) != 0) {
        for (const fs::path& f : sources) {
            const fs::path p = target / f.filename();
            (void)::chown(p.c_str(), static_cast<uid_t>(-1), dir_st.st_gid);
            ::chmod(p.c_str(), 0664);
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
void share_with_group(const fs::path& class_dir, const struct stat& lab_st) {
    struct stat st {};
    if (::stat(class_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (st.st_gid != lab_st.st_gid)
        (void)::chown(class_dir.c_str(), static_cast<uid_t>(-1), lab_st.st_gid);
    if ((st.st_mode & (S_IWGRP | S_ISGID)) != (S_IWGRP | S_ISGID))
        ::chmod(class_dir.c_str(), (st.st_mode & 07777) | S_IRGRP | S_IXGRP | S_IWGRP | S_ISGID);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(class_dir, ec)) {
        struct stat fst {};
        if (::lstat(entry.path().c_str(), &fst) != 0 || !S_ISREG(fst.st_mode)) continue;
        if (fst.st_gid != lab_st.st_gid)
            (void)::chown(entry.path().c_str(), static_cast<uid_t>(-1), lab_st.st_gid);
        if ((fst.st_mode & S_IWGRP) == 0)
            ::chmod(entry.path().c_str(), (fst.st_mode & 0777) | S_IRGRP | S_IWGRP);
    }
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args,
                               const ProgramRegistry& registry) {
    CommandLine cl;
    auto fail = [&](std::string message) {
        cl.error = std::move(message);
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.action = CommandLine::Action::Help;
        } else if (a == "--version") {
            cl.action = CommandLine::Action::Version;
        } else if (a == "--workbook") {
            cl.action = CommandLine::Action::Workbook;
        } else if (a == "--export-register" || a.rfind("--export-register=", 0) == 0) {
            cl.action = CommandLine::Action::ExportRegister;
            bool has_path = true;
            if (a != "--export-register") {
                cl.export_path = a.substr(18);
                if (cl.export_path->empty()) return fail("--export-register= needs a path");
            } else if (i + 1 < args.size() && args[i + 1].empty()) {
                return fail("--export-register needs a path, and the one given is empty");
            } else if (i + 1 < args.size() && (bare(args[i + 1]) || args[i + 1] == "-")) {
                cl.export_path = args[++i];
            } else {
                has_path = false;
            }
            // Class directories follow the path (which may be "-", standard output).
            while (has_path && i + 1 < args.size() && bare(args[i + 1]))
                cl.export_dirs.push_back(args[++i]);
            if (cl.export_path == "-") cl.export_path.reset();
        } else if (a == "--set" || a.rfind("--set=", 0) == 0) {
            cl.action = CommandLine::Action::Set;
            if (a != "--set") {
                cl.assignment = a.substr(6);
            } else if (i + 1 < args.size() && bare(args[i + 1])) {
                cl.assignment = args[++i];
            }
        } else if (a == "--init-lab") {
            cl.action = CommandLine::Action::InitLab;
            if (i + 2 >= args.size() || args[i + 1].empty())
                return fail("--init-lab needs a directory and a number of classes");
            cl.init_dir = args[++i];
            const std::string& n = args[++i];
            if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), ::isdigit) ||
                std::stoi(n) < 1) {
                return fail("--init-lab takes 1 to 99 class directories, not '" + n + "'");
            }
            cl.lab_size = std::stoi(n);
        } else if (a == "--board") {
            cl.action = CommandLine::Action::Board;
            while (i + 1 < args.size() && bare(args[i + 1])) cl.board_dirs.push_back(args[++i]);
        } else if (a == "--set-password") {
            cl.action = CommandLine::Action::SetPassword;
        } else if (a == "--init" || a.rfind("--init=", 0) == 0) {
            cl.action = CommandLine::Action::Init;
            if (a == "--init") {
                if (i + 1 >= args.size()) return fail("--init needs a directory");
                cl.init_dir = args[++i];
            } else {
                cl.init_dir = a.substr(7);
            }
            if (cl.init_dir.empty()) return fail("--init needs a directory");
        } else if (a.rfind("--sound=", 0) == 0) {
            std::string v = a.substr(8);
            if (v == "auto") {
                cl.sound = CommandLine::Sound::Auto;
            } else if (v == "off") {
                cl.sound = CommandLine::Sound::Off;
            } else {
                return fail("--sound takes auto or off, not '" + v + "'");
            }
        } else if (a.rfind("--printer=", 0) == 0) {
            cl.printer = a.substr(10);
            if (!printer_option_ok(cl.printer)) {
                return fail("--printer takes cups, cups:NAME, file:PATH or none, not '" +
                            cl.printer + "'");
            }
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option '" + a + "'");
        } else {
            if (!cl.program.empty())
                return fail("only one program can be started, not '" + a + "' too");
            if (!registry.by_name(a)) return fail("unknown program '" + a + "'");
            cl.program = lower(a);
        }
    }
    return cl;
}

std::string usage_text(const ProgramRegistry& registry) {
    std::string names;
    for (const auto& e : registry.entries()) {
        if (!names.empty()) names += ", ";
        names += e.short_name;
    }
    return "Usage: clavitor [PROGRAM] [--sound=auto|off]\n"
           "                [--printer=cups|cups:NAME|file:PATH|none]\n"
           "       clavitor --init DIR\n"
           "       clavitor --workbook [--printer=...]\n"
           "       clavitor --init-lab DIR N\n"
           "       clavitor --export-register [PATH|-] [DIR...]\n"
           "       clavitor --set [NAME=VALUE]\n"
           "       clavitor --set-password\n"
           "       clavitor --board [DIR...]\n"
           "       clavitor --help | --version\n"
           "\n" +
           wrapped(
               "Runs the Clavitor typing tutor in the current directory, which must be a "
               "class directory (create one with --init). PROGRAM is one of: " +
                   names + ".",
               79) +
           "\n"
           "  --init DIR     create a class directory with the installed class files\n"
           "  --init-lab DIR N\n"
           "                 create a lab: class directories DIR/1 ... DIR/N of 15\n"
           "                 students each, which know each other (a LAB file in each);\n"
           "                 again with a larger N adds class directories\n"
           "  --workbook     write the students' workbook (to standard output, or to\n"
           "                 the printer given with --printer; --printer=file:PATH\n"
           "                 then writes a fresh file, replacing what PATH held)\n"
           "  --export-register [PATH|-] [DIR...]\n"
           "                 write the class register as CSV (to standard output, or\n"
           "                 to PATH); a PATH ending in .html gets a page with charts.\n"
           "                 The class directories named (else this one, or its whole\n"
           "                 lab), with every dated result of their histories\n"
           "  --set [NAME=VALUE]\n"
           "                 list this class's settings, or set one (in every class\n"
           "                 directory of a lab): lines-on-screen=on shows every\n"
           "                 exercise's line on the screen; help-below-target=N,\n"
           "                 help-errors=N and help-idle=N set the board's limits\n"
           "  --set-password give the command module a new password (asked twice at a\n"
           "                 terminal, else one line of standard input), in every\n"
           "                 class directory of a lab\n"
           "  --board [DIR...]\n"
           "                 the instructor's live board of every seat of this class\n"
           "                 (or its lab, or the class directories named): who types\n"
           "                 where, who needs help and why; Enter a student's page\n"
           "  --sound=off    no sound\n"
           "  --printer=...  where printed reports go (default: the CUPS default printer;\n"
           "                 file:PATH adds each report to the end of PATH)\n";
}

std::optional<std::string> missing_class_file(const ProgramRegistry::Entry& program,
                                              const std::filesystem::path& dir) {
    const Disk disk(dir);
    for (const std::string& name : program.needs) {
        if (disk.find(name)) continue;
        std::error_code ec;
        std::filesystem::path shown = std::filesystem::absolute(dir, ec).lexically_normal();
        if (ec) shown = dir;
        if (shown.has_relative_path() && shown.filename().empty()) shown = shown.parent_path();
        return "no " + name + " file here, so this is not a class directory:\n  " +
               printable(shown.string()) +
               "\nChange into a class directory and start clavitor there, or create one\n"
               "with 'clavitor --init DIR' first.";
    }
    return std::nullopt;
}

std::optional<std::string> init_class_dir(const std::string& dir, const std::string& data,
                                          FileSystem& files) {
    std::error_code ec;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        if (entry.is_regular_file()) sources.push_back(entry.path());
    }
    if (ec || sources.empty()) return "no installed class files found in " + printable(data);
    std::sort(sources.begin(), sources.end());
    fs::path target = fs::path(dir).lexically_normal();
    if (target.has_relative_path() && target.filename().empty()) target = target.parent_path();
    const std::string shown = printable(dir);
    const fs::file_status status = fs::status(target, ec);
    if (!fs::exists(status)) return make_new_class_dir(target, shown, sources, data, files);
    if (!fs::is_directory(status)) {
        return shown + " is there and is not a folder; a class directory is never overwritten";
    }
    return fill_class_dir(target, shown, sources, data, files);
}

std::optional<std::string> init_lab(const std::string& dir, int count, const std::string& data) {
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
        if (!fs::exists(class_dir / lab_file, ec)) continue;
        std::vector<std::string> names;
        try {
            Disk disk(class_dir);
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
        if (fs::exists(class_dir / progress_file, ec) && !fs::exists(class_dir / moving_name, ec))
            continue;
        if (auto error = init_class_dir(class_dir.string(), data)) return *error + made_so_far(k);
    }
    for (int k = 1; k <= count; ++k) {
        const fs::path class_dir = lab_dir / std::to_string(k);
        try {
            Disk disk(class_dir);
            disk.write(lab_file, lab);
        } catch (const Failure& f) {
            return "cannot write the lab's list into " + printable(class_dir.string()) + ": " +
                   failure_in_words(f, lab_file) + "; the same --init-lab again finishes the lab";
        }
    }
    struct stat lab_st {};
    if (::stat(lab_dir.c_str(), &lab_st) == 0 && group_folder(lab_st)) {
        for (int k = 1; k <= count; ++k) share_with_group(lab_dir / std::to_string(k), lab_st);
    }
    return std::nullopt;
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto as_pc = [&](unsigned char c) { out += utf8_encode(cp437_to_unicode(c)); };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            as_pc(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence of a character that is no control code is kept.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        char32_t cp = length == 4 ? c & 0x07 : length == 3 ? c & 0x0F : c & 0x1F;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        if (whole && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) &&
            (cp < 0x80 || cp > 0x9F)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            as_pc(c);
            ++i;
        }
    }
    return out;
}

std::string failure_in_words(const Failure& failure, std::string_view file) {
    const std::string name = failure.file().empty() ? std::string(file) : failure.file();
    // A failure to open the class directory itself names its path.
    const std::string shown = name.empty() || name.find('/') != std::string::npos
                                  ? std::string("the class directory")
                                  : printable(name);
    switch (failure.code()) {
        case fail::file_not_found:
            return shown + " is not there";
        case fail::disk_full:
            return shown + " could not be written: the disk is full";
        case fail::write_protected:
            return shown + " could not be written: no permission, or a write-protected disk";
        case fail::not_regular_file:
            switch (failure.file_fault()) {
                case Failure::FileFault::Damaged:
                    return shown + " is damaged or too large";
                case Failure::FileFault::Unreadable:
                    return shown + " cannot be read: no permission";
                case Failure::FileFault::NotRegular:
                    break;
            }
            return shown + " is not a regular file (a link, a folder or a device)";
        default:
            if (damaged_file_code(failure.code())) return shown + " is damaged";
            return shown + " could not be read or written: the disk is not ready";
    }
}

}  // namespace clv
