// SPDX-License-Identifier: MIT
// `clavitor`: the command line front end. It sets up, takes the terminal, runs
// the suite until a program ends it, and gives the terminal back.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include "app/class_init.h"
#include "app/class_settings.h"
#include "app/cli.h"
#include "app/guard.h"
#include "app/set_password.h"
#include "app/suite.h"
#include "app/words.h"
#include "board/board.h"
#include "classdir/password.h"
#include "classdir/settings.h"
#include "drills/drills.h"
#include "export/export_register.h"
#include "kit/suite_runner.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "machine/machine.h"
#include "machine/seat_folder.h"
#include "real/inotify_watch.h"
#include "real/passwords.h"
#include "real/printers.h"
#include "real/real_machine.h"
#include "real/setgid_group.h"

// The bounds of the program's own code, from the linker.
extern "C" const char __executable_start[];  // NOLINT(bugprone-reserved-identifier)
extern "C" const char etext[];

namespace {

// The kernel maps the program's code in blocks of many pages around each page a
// run touches. Starting up (the dynamic loader, static constructors) touches
// blocks that a typing run never uses again: they are let go here, and what the
// run uses is mapped again from the page cache.
void let_go_of_start_up_code() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(__executable_start) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(etext) + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void*>(start),  // NOLINT(performance-no-int-to-ptr)
            end - start, MADV_DONTNEED);
}

// Messages of the command line go out through stdio: the C++ streams would set
// up their locales in every run, the typing ones too, for a few lines of text.
void say(std::FILE* to, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) std::fwrite(part.data(), 1, part.size(), to);
}

// The system's local time, for what the register export says of this week.
clv::LocalTime local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return clv::LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          clv::TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, 0},
                          static_cast<int>(local.tm_gmtoff / 60)};
}

// The printer a printer option names, in words.
std::string printer_in_words(const clv::real::PrinterChoice& choice) {
    switch (choice.kind) {
        case clv::real::PrinterChoice::Kind::Cups:
            return choice.name.empty() ? "the default CUPS printer"
                                       : "the CUPS printer '" + choice.name + "'";
        case clv::real::PrinterChoice::Kind::File:
            return "the file " + choice.name;
        case clv::real::PrinterChoice::Kind::None:
            break;
    }
    return "no printer";
}

// Print the workbook on the printer the option names; a file is written afresh.
// Every failure is one sentence on standard error.
int print_workbook_on(const std::vector<std::string>& lines, const std::string& option) {
    using Kind = clv::real::PrinterChoice::Kind;
    const clv::real::PrinterChoice choice = *clv::real::parse_printer_option(option);
    const std::string where = printer_in_words(choice);
    if (choice.kind == Kind::None) {
        say(stderr, {"clavitor: the workbook was not printed: --printer=none names no printer.\n"});
        return 1;
    }
    std::unique_ptr<clv::Printer> printer =
        choice.kind == Kind::File
            ? std::make_unique<clv::real::FilePrinter>(choice.name, clv::real::FileStart::Fresh)
            : clv::make_printer(option);
    const std::uint8_t status = printer->status();
    if (status == clv::real::printer_absent) {
        say(stderr, {"clavitor: the workbook was not printed: ", where,
                     " was not found (is CUPS installed and running, and the printer set up?).\n"});
        return 1;
    }
    if (status != clv::printer_ready) {
        say(stderr,
            {"clavitor: the workbook was not printed: ", where, " is stopped or refuses jobs.\n"});
        return 1;
    }
    try {
        for (const std::string& line : lines) printer->print_line(line);
        printer->end_run();
    } catch (const clv::Failure& f) {
        if (choice.kind == Kind::File) {
            say(stderr,
                {"clavitor: the workbook could not be written to the file ", f.detail(), ".\n"});
        } else {
            say(stderr,
                {"clavitor: the workbook was not printed on ", where, ": ", f.detail(), ".\n"});
        }
        return 1;
    }
    return 0;
}

int print_workbook(const clv::CommandLine& cl, const char* argv0) {
    // The class directory's own course files when it has them, else the installed ones.
    const std::filesystem::path here = clv::current_class_dir;
    std::filesystem::path source =
        std::filesystem::exists(here / "MAINMENU") ? here : clv::data_dir(argv0);
    clv::Disk disk(source);
    std::vector<std::string> lines = clv::drills::workbook_lines(disk);
    if (cl.printer.empty()) {
        for (const std::string& line : lines) say(stdout, {line, "\n"});
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
    }
    return print_workbook_on(lines, cl.printer);
}

// Root's program, not installed setgid, makes a guarded class in the group
// `clavitor` without changing its own.
class RootNeedsNoGroup final : public clv::GroupPrivilege {
  public:
    void raise(std::string_view, std::string_view) override {}
    void drop() override {}
};

// The program's group, where it has one, after the start-up: kept (held only
// around a guarded class's file calls) or given up for good.
struct GroupAtStart {
    std::optional<gid_t> group;  // the group guarded classes are in (none: no class is)
    std::unique_ptr<clv::GroupPrivilege> privilege;
    std::unique_ptr<clv::GroupGuardedFiles> files;
};

GroupAtStart settle_group(std::optional<gid_t> own, const clv::CommandLine& cl) {
    GroupAtStart out;
    if (!own) {
        // The suite's programs never need the group: looking it up would load
        // the name service's modules into every seat root starts.
        if (::getuid() == 0 && cl.action != clv::CommandLine::Action::Run) {
            out.group = clv::real::system_clavitor_group();
            out.privilege = std::make_unique<RootNeedsNoGroup>();
        }
        return out;
    }
    out.group = own;
    if (!clv::keeps_group(cl, *own)) {
        clv::real::give_up_group();
        return out;
    }
    clv::real::harden_kept_group();
    out.privilege = std::make_unique<clv::real::SetgidGroup>(*own);
    using Action = clv::CommandLine::Action;
    if (cl.action == Action::Init || cl.action == Action::InitLab) return out;
    // The owner's commands use the group in their own classes alone, whatever a
    // LAB file or a link leads them to.
    const bool owners = cl.action == Action::Set || cl.action == Action::SetPassword ||
                        cl.action == Action::ExportRegister || cl.action == Action::Board;
    clv::GroupGuardedFiles::DirectoryCheck check;
    if (owners) check = [g = *own](const struct stat& st) { return clv::owner_may_use(st, g); };
    out.files = std::make_unique<clv::GroupGuardedFiles>(clv::posix_files(), *out.privilege,
                                                         std::move(check));
    clv::use_class_files(out.files.get());
    return out;
}

// The instructor's board on the class directories named, else this one.
int run_board(const clv::CommandLine& cl, const clv::ProgramRegistry& registry) {
    const std::vector<std::string> dirs =
        cl.board_dirs.empty() ? std::vector<std::string>{clv::current_class_dir} : cl.board_dirs;
    for (const std::string& dir : dirs) {
        if (!clv::Disk(dir).find(clv::settings_file)) {
            say(stderr, {"clavitor: no ", clv::settings_file, " file in ", clv::printable(dir),
                         ", so it is not a class directory.\n"});
            return 2;
        }
    }
    clv::RealOptions options;
    options.sound = clv::RealOptions::Sound::Off;
    options.printer = "none";
    std::unique_ptr<clv::RealMachine> real = clv::make_real_machine(options, registry);
    std::unique_ptr<clv::FolderWatch> watch = clv::real::make_inotify_watch();
    const clv::board::BoardSetup setup{*watch, cl.board_dirs, clv::process_running,
                                       real->machine().seat().node};
    clv::board::run_board(real->machine(), setup);
    return 0;
}

// The suite itself, from its first program, on the real machine.
int run_programs(const clv::CommandLine& cl, const clv::ProgramRegistry& registry) {
    std::string first = cl.program.empty() ? clv::default_program() : cl.program;
    const clv::ProgramRegistry::Entry* entry = registry.by_name(first);
    if (!entry) {
        say(stderr, {"clavitor: this build holds no program '", clv::printable(first), "'\n"});
        return 2;
    }
    // Before the terminal is taken: outside a class directory the programs
    // could only report missing files over and over.
    if (auto missing = clv::missing_class_file(*entry, clv::current_class_dir)) {
        say(stderr, {"clavitor: ", *missing, "\n"});
        return 2;
    }
    clv::RealOptions options;
    options.sound = cl.sound == clv::CommandLine::Sound::Off ? clv::RealOptions::Sound::Off
                                                             : clv::RealOptions::Sound::Auto;
    options.printer = cl.printer;
    std::unique_ptr<clv::RealMachine> real = clv::make_real_machine(options, registry);
    // What the start-up freed (the terminal description's reading, the class
    // files' checks) goes back to the system: every seat of a lab pays it.
    ::malloc_trim(0);
    clv::run_suite(real->machine(), first);
    return 0;
}

// Every command of the command line is started here and nowhere else, by the
// action it names, once main has settled the program's group and refused a
// command that is only the class owner's.
int run_command(const clv::CommandLine& cl, const clv::ProgramRegistry& registry, const char* argv0,
                const GroupAtStart& group) {
    switch (cl.action) {
        case clv::CommandLine::Action::Help:
            say(stdout, {clv::usage_text(registry)});
            return 0;
        case clv::CommandLine::Action::Version:
            say(stdout, {"clavitor ", CLAVITOR_VERSION, "\n"});
            return 0;
        case clv::CommandLine::Action::Init: {
            std::string data = clv::data_dir(argv0).string();
            if (auto error = cl.guarded
                                 ? clv::init_guarded(cl, data, *group.group, *group.privilege)
                                 : clv::init_class_dir(cl.init_dir, data)) {
                say(stderr, {"clavitor: ", *error, "\n"});
                return 1;
            }
            say(stdout, {"Class directory ", clv::printable(cl.init_dir), " is ready.\n"});
            return 0;
        }
        case clv::CommandLine::Action::InitLab: {
            std::string data = clv::data_dir(argv0).string();
            if (auto error = cl.guarded
                                 ? clv::init_guarded(cl, data, *group.group, *group.privilege)
                                 : clv::init_lab(cl.init_dir, cl.lab_size, data)) {
                say(stderr, {"clavitor: ", *error, "\n"});
                return 1;
            }
            say(stdout, {"Lab ", clv::printable(cl.init_dir), " is ready: class directories 1 to ",
                         std::to_string(cl.lab_size), ".\n"});
            return 0;
        }
        case clv::CommandLine::Action::Set:
            return clv::class_settings_command(clv::current_class_dir, cl.assignment, stdout,
                                               stderr);
        case clv::CommandLine::Action::Workbook:
            return print_workbook(cl, argv0);
        case clv::CommandLine::Action::ExportRegister: {
            clv::Export result = clv::export_register(clv::current_class_dir, cl.export_path,
                                                      cl.export_dirs, local_time_now());
            if (!result.error.empty()) {
                // The message may quote a LAB file's lines: shown as characters.
                say(stderr, {"clavitor: ", clv::printable(result.error), "\n"});
                return result.outside_class_dir ? 2 : 1;
            }
            say(stdout, {result.text});
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
        }
        case clv::CommandLine::Action::SetPassword: {
            clv::SodiumHasher hasher(clv::real::load_sodium, clv::HashCost::Interactive);
            return clv::set_password_command(clv::current_class_dir, stdin, stdout, stderr, hasher);
        }
        case clv::CommandLine::Action::Board:
            return run_board(cl, registry);
        case clv::CommandLine::Action::Run:
            break;
    }
    return run_programs(cl, registry);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else reads a byte: the group of a setgid program is let go of.
    const std::optional<gid_t> own_group = clv::real::let_go_of_group_at_start();
    let_go_of_start_up_code();
    // One arena: a thread (the sound device's) allocating would otherwise get
    // an arena of its own, more pages in every seat.
    ::mallopt(M_ARENA_MAX, 1);
    clv::ProgramRegistry registry = clv::suite_registry();
    std::vector<std::string> args(argv + 1, argv + argc);
    clv::CommandLine cl = clv::parse_command_line(args, registry);
    if (!cl.error.empty()) {
        if (own_group) clv::real::give_up_group();
        say(stderr, {"clavitor: ", clv::printable(cl.error), "\nTry 'clavitor --help'.\n"});
        return 2;
    }
    const GroupAtStart group = settle_group(own_group, cl);
    // The instructor's commands are the class owner's alone.
    if (clv::refused_to_account(cl, group.group)) {
        say(stderr, {"clavitor: ", clv::not_the_owner, "\n"});
        return 1;
    }
    if (cl.guarded && (!group.privilege || !group.group)) {
        say(stderr, {"clavitor: --guarded needs the group clavitor: clavitor installed setgid "
                     "clavitor (as its package installs it), or root with the group there\n"});
        return 1;
    }
    try {
        return run_command(cl, registry, argv[0], group);
    } catch (const clv::Failure& f) {
        say(stderr, {"clavitor: ", clv::printable(f.what()), "\n"});
        return 1;
    } catch (const std::exception& e) {
        say(stderr, {"clavitor: ", clv::printable(e.what()), "\n"});
        return 1;
    }
}
