// SPDX-License-Identifier: MIT
// Parsing the command line, its --help text, and the check that the current
// directory is a class directory.
#include "app/cli.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/words.h"
#include "machine/disk.h"

namespace clv {

namespace {

// Turns the arguments into a CommandLine, builds the help text and looks for the files a program
// needs. The parser walks the arguments once by index; an option with a separate value moves the
// index past it, and the first mistake ends the walk with a message in the result. It only records
// what was asked for and leaves the disk alone. The registry supplies the program names to both
// the parser and the help text, and its entries tell the directory check which files to look for.
std::string lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An argument that is no option.
bool bare(const std::string& arg) { return !arg.empty() && arg[0] != '-'; }

// Judges only the form of the value. rfind at position 0 is a prefix test, and both prefixes are 5
// characters long, so "cups:" or "file:" with nothing after it is refused.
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
        // The 1 is the blank before the word. At width 10, "one two" takes 7 columns and "three"
        // would make 13, so it starts a new line. A word wider than `width` is not cut; the test
        // for `line > 0` keeps it from leaving an empty line before it when it comes first.
        if (line > 0 && line + 1 + word > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out.append(text, start, word);
        line += word;
        // After the last word this goes one past the end of the text, which ends the loop.
        start = end + 1;
    }
    return out + "\n";
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args,
                               const ProgramRegistry& registry) {
    CommandLine cl;
    // The result is a copy of `cl` as filled so far, so options read before the mistake are still
    // set in it; `error` has to be looked at before the other fields.
    auto fail = [&](std::string message) {
        cl.error = std::move(message);
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // The options that choose an action overwrite one another, so the last one wins:
            // "--help --version" gives Version. Parsing goes on after each, so a mistake further
            // along is an error even after --help.
            cl.action = CommandLine::Action::Help;
        } else if (a == "--version") {
            cl.action = CommandLine::Action::Version;
        } else if (a == "--workbook") {
            cl.action = CommandLine::Action::Workbook;
        } else if (a == "--export-register" || a.rfind("--export-register=", 0) == 0) {
            cl.action = CommandLine::Action::ExportRegister;
            bool has_path = true;
            if (a != "--export-register") {
                // 18 is the length of "--export-register=" with its equals sign.
                cl.export_path = a.substr(18);
                if (cl.export_path->empty()) return fail("--export-register= needs a path");
            } else if (i + 1 < args.size() && args[i + 1].empty()) {
                // An empty argument is not `bare`, so without this case the export would go to
                // standard output and the empty text would next be tried as a program name.
                return fail("--export-register needs a path, and the one given is empty");
            } else if (i + 1 < args.size() && (bare(args[i + 1]) || args[i + 1] == "-")) {
                // "-" has to be let in by name, because `bare` turns away everything that begins
                // with a dash.
                cl.export_path = args[++i];
            } else {
                // What follows is another option or nothing, so no directories are read either.
                has_path = false;
            }
            // Class directories follow the path (which may be "-", standard output).
            while (has_path && i + 1 < args.size() && bare(args[i + 1]))
                cl.export_dirs.push_back(args[++i]);
            // An unset path stands for standard output, whether "-" or no path was given.
            // `has_path` is kept apart from it so that directories after "-" are still read.
            if (cl.export_path == "-") cl.export_path.reset();
        } else if (a == "--set" || a.rfind("--set=", 0) == 0) {
            cl.action = CommandLine::Action::Set;
            if (a != "--set") {
                // "--set=" gives an empty assignment, whereas "--set" without a bare argument
                // after it gives none at all.
                cl.assignment = a.substr(6);
            } else if (i + 1 < args.size() && bare(args[i + 1])) {
                cl.assignment = args[++i];
            }
        } else if (a == "--init-lab") {
            cl.action = CommandLine::Action::InitLab;
            // Both values must be there before the index moves: for "--init-lab lab 15" the index
            // is 0 and the size 3, which just passes.
            if (i + 2 >= args.size() || args[i + 1].empty())
                return fail("--init-lab needs a directory and a number of classes");
            cl.init_dir = args[++i];
            const std::string& n = args[++i];
            // The order matters: stoi runs only on one or two digits, so it can neither throw nor
            // go above 99. "05" is taken as 5, and "00" is refused by the last test.
            if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), ::isdigit) ||
                std::stoi(n) < 1) {
                return fail("--init-lab takes 1 to 99 class directories, not '" + n + "'");
            }
            cl.lab_size = std::stoi(n);
        } else if (a == "--guarded") {
            cl.guarded = true;
        } else if (a == "--board") {
            // Bare arguments after --board are all taken as directories, so a program name has to
            // come before it to be read as one.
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
            // One check for both forms, catching "--init=" as well as an empty separate argument.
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
            // A lone "-" ends up here too, unless --export-register took it as its path, and so
            // does "--sound" without its equals sign.
            return fail("unknown option '" + a + "'");
        } else {
            // A second program is refused even when it repeats the first.
            if (!cl.program.empty())
                return fail("only one program can be started, not '" + a + "' too");
            if (!registry.by_name(a)) return fail("unknown program '" + a + "'");
            cl.program = lower(a);
        }
    }
    // Checked after the loop so that --guarded may stand before or after the option it belongs to.
    // The final action counts: "--init DIR --guarded --version" is refused.
    if (cl.guarded && cl.action != CommandLine::Action::Init &&
        cl.action != CommandLine::Action::InitLab) {
        return fail("--guarded goes with --init or --init-lab");
    }
    return cl;
}

std::string usage_text(const ProgramRegistry& registry) {
    std::string names;
    for (const auto& e : registry.entries()) {
        if (!names.empty()) names += ", ";
        names += e.short_name;
    }
    // Only the paragraph with the program names goes through `wrapped`, since its length depends
    // on the registry; the other lines are broken by hand and must be kept narrow when edited.
    // `wrapped` ends its text with a newline, so the "\n" after it makes the blank line.
    return "Usage: clavitor [PROGRAM] [--sound=auto|off]\n"
           "                [--printer=cups|cups:NAME|file:PATH|none]\n"
           "       clavitor --init DIR [--guarded]\n"
           "       clavitor --workbook [--printer=...]\n"
           "       clavitor --init-lab DIR N [--guarded]\n"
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
           "  --guarded      with --init or --init-lab: a class only clavitor reads and\n"
           "                 writes (yours, in the group clavitor; students may type\n"
           "                 and record results, nothing else)\n"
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
           "                 exercise's line on the screen, practise-missed=on offers\n"
           "                 a drill of each student's missed keys after the analysis;\n"
           "                 help-below-target=N, help-errors=N and help-idle=N set\n"
           "                 the board's limits\n"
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

// Looks for the files in the order of `needs` and reports the first one missing; a program that
// needs none passes in any directory.
std::optional<std::string> missing_class_file(const ProgramRegistry::Entry& program,
                                              const std::filesystem::path& dir) {
    const Disk disk(dir);
    for (const std::string& name : program.needs) {
        if (disk.find(name)) continue;
        std::error_code ec;
        // Making the path absolute can fail, for one when the current directory cannot be
        // determined, and the path is then shown as given. Normalising "/srv/class/." leaves
        // "/srv/class/", whose file name is empty, so the parent path is taken to drop the slash.
        // The root has no relative part and stays "/".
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

}  // namespace clv
