// SPDX-License-Identifier: MIT
// The command line of `clavitor`: which program to start, with which sound and
// printer, or one of the set-up actions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/programs.h"

namespace clv {

struct CommandLine {
    enum class Action {
        Run,
        Init,
        InitLab,
        Workbook,
        ExportRegister,
        SetPassword,
        Set,
        Board,
        Help,
        Version
    };
    Action action = Action::Run;
    std::string program;                     // short name, lower case; empty: the default program
    std::string init_dir;                    // --init DIR, --init-lab DIR N
    int lab_size = 0;                        // --init-lab DIR N
    bool guarded = false;                    // --guarded, with --init or --init-lab
    std::optional<std::string> export_path;  // --export-register PATH; none or "-": standard output
    std::vector<std::string> export_dirs;    // the class directories after PATH
    std::optional<std::string> assignment;   // --set NAME=VALUE; none: list the settings
    std::vector<std::string> board_dirs;     // --board DIR...; none: this class (or its lab)
    enum class Sound { Auto, Off };
    Sound sound = Sound::Auto;
    std::string printer;  // empty: the default
    std::string error;    // set when the command line is wrong (exit status 2)
};

CommandLine parse_command_line(const std::vector<std::string>& args,
                               const ProgramRegistry& registry);

// The text of --help.
std::string usage_text(const ProgramRegistry& registry);

// When `dir` lacks a class file that `program` needs: what to tell the user
// (which file is missing and how to get a class directory).
std::optional<std::string> missing_class_file(const ProgramRegistry::Entry& program,
                                              const std::filesystem::path& dir);

}  // namespace clv
