// SPDX-License-Identifier: MIT
// Parsing the command line and creating a class directory.
#include "app/cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "classdir/lab.h"
#include "classdir/progress.h"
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
std::string failure_in_words(int code) {
    switch (code) {
        case fail::disk_full:
            return "the disk is full";
        case fail::write_protected:
            return "the disk or the file is write-protected";
        case fail::not_regular_file:
            return "a file there is not a regular file";
        case fail::file_not_found:
            return "a file or folder is missing";
        default:
            return "the disk is not ready";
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
           "                 students each, which know each other (a LAB file in each)\n"
           "  --workbook     write the students' workbook (to standard output, or to\n"
           "                 the printer given with --printer; --printer=file:PATH\n"
           "                 then writes a fresh file, replacing what PATH held)\n"
           "  --export-register [PATH|-] [DIR...]\n"
           "                 write the class register as CSV (to standard output, or\n"
           "                 to PATH); a PATH ending in .html gets a page with charts.\n"
           "                 The class directories named (else this one, or its whole\n"
           "                 lab), with every dated result of their histories\n"
           "  --set [NAME=VALUE]\n"
           "                 list this class's settings, or set one:\n"
           "                 lines-on-screen=on shows every exercise's line on the screen\n"
           "  --set-password give the command module a new password (asked twice at a\n"
           "                 terminal, else one line of standard input)\n"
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
        return "no " + name + " file here, so this is not a class directory:\n  " + shown.string() +
               "\nChange into a class directory and start clavitor there, or create one\n"
               "with 'clavitor --init DIR' first.";
    }
    return std::nullopt;
}

std::optional<std::string> init_class_dir(const std::string& dir, const std::string& data,
                                          FileSystem& files) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        if (entry.is_regular_file()) sources.push_back(entry.path());
    }
    if (ec || sources.empty()) return "no class files found in " + data;
    std::sort(sources.begin(), sources.end());
    fs::path target(dir);
    for (const fs::path& f : sources) {
        if (fs::exists(target / f.filename(), ec)) {
            return (target / f.filename()).string() +
                   " already exists; a class directory is never overwritten";
        }
    }
    // What this makes, so that a failure part way can take it away again: the
    // directories that were not there (the deepest last), the files written and
    // the class lock the first write makes.
    std::vector<fs::path> made_dirs;
    for (fs::path p = fs::absolute(target, ec); !p.empty() && !fs::exists(p, ec);
         p = p.parent_path()) {
        made_dirs.push_back(p);
    }
    const bool had_lock = fs::exists(target / lock_file_name, ec);
    std::vector<fs::path> made_files;
    auto take_back = [&] {
        for (const fs::path& p : made_files) fs::remove(p, ec);
        if (!had_lock) fs::remove(target / lock_file_name, ec);
        for (const fs::path& p : made_dirs) fs::remove(p, ec);
    };
    fs::create_directories(target, ec);
    if (ec) {
        const std::string why = ec.message();
        take_back();
        return "cannot create " + dir + ": " + why + "; nothing was left";
    }
    Disk from(data, files);
    Disk into(target, files);
    for (const fs::path& f : sources) {
        const std::string name = f.filename().string();
        std::string bytes;
        try {
            bytes = from.read(name);
            made_files.push_back(target / name);
            into.write(name, bytes);
        } catch (const Failure& failure) {
            take_back();
            const bool reading = made_files.empty() || made_files.back() != target / name;
            std::string message = "cannot make the class directory " + dir + ": ";
            message += name;
            message += reading ? " could not be read from " + data : " could not be written";
            message += " (" + failure_in_words(failure.code()) + "); nothing was left";
            return message;
        }
    }
    // In a directory a group of accounts shares (group-writable, setgid), every
    // seat must be able to rewrite every file: the files take the directory's
    // group and are group-writable. (The class lock, made by the first write,
    // is group-writable in such a directory too.)
    struct stat dir_st {};
    const bool shared = ::stat(target.c_str(), &dir_st) == 0 && (dir_st.st_mode & S_IWGRP) != 0;
    const mode_t mode = shared ? 0664 : 0644;
    auto share = [&](const fs::path& p) {
        if (!shared) return;
        (void)::chown(p.c_str(), static_cast<uid_t>(-1), dir_st.st_gid);
        ::chmod(p.c_str(), mode);
    };
    for (const fs::path& f : sources) share(target / f.filename());
    // The lock file is left to the class's first write, as in a class copied by hand.
    if (!had_lock) fs::remove(target / lock_file_name, ec);
    return std::nullopt;
}

std::optional<std::string> init_lab(const std::string& dir, int count, const std::string& data) {
    namespace fs = std::filesystem;
    if (count < 1 || count > 99) return "a lab has 1 to 99 class directories";
    std::string lab;
    for (int k = 1; k <= count; ++k) lab += std::to_string(k) + "\r\n";
    for (int k = 1; k <= count; ++k) {
        const fs::path class_dir = fs::path(dir) / std::to_string(k);
        // A class directory of the lab made before is kept as it is.
        if (!fs::exists(class_dir / progress_file)) {
            if (auto error = init_class_dir(class_dir.string(), data)) return error;
        }
    }
    for (int k = 1; k <= count; ++k) {
        const fs::path class_dir = fs::path(dir) / std::to_string(k);
        try {
            Disk disk(class_dir);
            disk.write(lab_file, lab);
        } catch (const Failure& f) {
            return "cannot write " + (class_dir / lab_file).string() + ": " + f.detail();
        }
    }
    return std::nullopt;
}

}  // namespace clv
