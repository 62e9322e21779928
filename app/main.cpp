// `clavitor`: the command line front end. It sets up, takes the terminal, runs
// the suite until a program ends it, and gives the terminal back.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "app/cli.h"
#include "app/suite.h"
#include "common/disk.h"
#include "common/failure.h"
#include "common/machine.h"
#include "common/real/real_machine.h"
#include "drills/drills.h"

namespace {

int print_workbook(const clv::CommandLine& cl, const char* argv0) {
    // The class directory's own course files when it has them, else the installed ones.
    std::filesystem::path source =
        std::filesystem::exists("MAINMENU") ? std::filesystem::path(".") : clv::data_dir(argv0);
    clv::Disk disk(source);
    std::vector<std::string> lines = clv::drills::workbook_lines(disk);
    if (cl.printer.empty()) {
        for (const std::string& line : lines) std::cout << line << '\n';
        return std::cout ? 0 : 1;
    }
    std::unique_ptr<clv::Printer> printer = clv::make_printer(cl.printer);
    if (printer->status() != clv::printer_ready) {
        std::cerr << "clavitor: the printer is not ready\n";
        return 1;
    }
    for (const std::string& line : lines) printer->print_line(line);
    printer->end_run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    clv::ProgramRegistry registry = clv::suite_registry();
    std::vector<std::string> args(argv + 1, argv + argc);
    clv::CommandLine cl = clv::parse_command_line(args, registry);
    if (!cl.error.empty()) {
        std::cerr << "clavitor: " << cl.error << "\nTry 'clavitor --help'.\n";
        return 2;
    }
    try {
        switch (cl.action) {
            case clv::CommandLine::Action::Help:
                std::cout << clv::usage_text(registry);
                return 0;
            case clv::CommandLine::Action::Version:
                std::cout << "clavitor " << CLAVITOR_VERSION << '\n';
                return 0;
            case clv::CommandLine::Action::Init: {
                std::string data = clv::data_dir(argv[0]).string();
                if (auto error = clv::init_class_dir(cl.init_dir, data)) {
                    std::cerr << "clavitor: " << *error << '\n';
                    return 1;
                }
                std::cout << "Class directory " << cl.init_dir << " is ready.\n";
                return 0;
            }
            case clv::CommandLine::Action::Workbook:
                return print_workbook(cl, argv[0]);
            case clv::CommandLine::Action::Run:
                break;
        }
        std::string first = cl.program.empty() ? clv::default_program() : cl.program;
        const clv::ProgramRegistry::Entry* entry = registry.by_name(first);
        if (!entry) {
            std::cerr << "clavitor: this build holds no program '" << first << "'\n";
            return 2;
        }
        // Before the terminal is taken: outside a class directory the programs
        // could only report missing files over and over.
        if (auto missing = clv::missing_class_file(*entry, ".")) {
            std::cerr << "clavitor: " << *missing << '\n';
            return 2;
        }
        clv::RealOptions options;
        options.sound = cl.sound == clv::CommandLine::Sound::Off ? clv::RealOptions::Sound::Off
                                                                 : clv::RealOptions::Sound::Auto;
        options.printer = cl.printer;
        std::unique_ptr<clv::RealMachine> real = clv::make_real_machine(options, registry);
        clv::run_suite(real->machine(), first);
        return 0;
    } catch (const clv::Failure& f) {
        std::cerr << "clavitor: " << f.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "clavitor: " << e.what() << '\n';
        return 1;
    }
}
