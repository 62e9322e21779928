// SPDX-License-Identifier: MIT
// The command line of `clavitor`: which program to start, with which sound and
// printer, or one of the set-up actions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/file_system.h"
#include "machine/programs.h"

namespace clv {

class Failure;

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

// Copy the installed class files into `dir` (created if missing), through
// `files`. A new directory is made whole beside its place and then renamed
// into it, so it is there whole or not at all; in an existing directory the
// files are made in a hidden folder in it first and then moved in, and a run
// stopped while moving them is finished by the next. Refuses, copying nothing,
// when any of the files is there already. A new directory in a folder a group
// shares (group-writable and setgid) is group-writable and setgid too; in a
// group-writable directory the files are group-writable in its group. Returns
// an error message (what failed, and that nothing was left) or nothing.
std::optional<std::string> init_class_dir(const std::string& dir, const std::string& data,
                                          FileSystem& files = posix_files());

// A lab of `count` class directories DIR/1 ... DIR/count (1-99): each one that is
// not a class directory yet is made as --init makes one, and each gets a LAB
// file naming all of them. Running it again with a larger count adds class
// directories to the lab, and again with the same count finishes a run that
// was stopped. A smaller count, or a LAB naming a class directory the new list
// would leave out, is refused and nothing changes. In a lab folder a group
// shares, every class directory and class file of the lab is made (or made
// again) group-writable in the folder's group. Returns an error message or nothing.
std::optional<std::string> init_lab(const std::string& dir, int count, const std::string& data);

// Text read from a file, or a path made of it, as it may go to a terminal: a
// control code is shown by its character of the PC character set, as the
// screens show it; UTF-8 is kept, other bytes are shown as PC characters.
std::string printable(std::string_view text);

// What went wrong with a file, as the end of a sentence: "OPTIONS could not be
// written: no permission". `file` names it when the failure does not.
std::string failure_in_words(const Failure& failure, std::string_view file = {});

}  // namespace clv
