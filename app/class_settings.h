// SPDX-License-Identifier: MIT
// `clavitor --set [NAME=VALUE]`: the class settings of the options file, listed
// or set from the command line in the class directory; a setting set in a
// class directory of a lab is set in every class directory of the lab.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace clv {

class Disk;

// Lists every class setting of `class_dir` as name=value on `out`, or sets
// `assignment` there and, when it is part of a lab, in every class directory
// of the lab, saying on `out` what it changed and where. Returns the exit
// status: 0 done, 1 a file could not be read or written (a class not changed:
// which were and which not on `err`), 2 an unknown name or value or no class
// directory here (a line on `err`, nothing written).
int class_settings_command(const std::filesystem::path& class_dir,
                           const std::optional<std::string>& assignment, std::FILE* out,
                           std::FILE* err);

// The class directories a change made in `class_dir` goes to: those its LAB
// names, in the file's order (this one first when LAB leaves it out), or
// this one alone. Failures of the read of LAB as Disk::read.
struct ClassesToChange {
    bool lab = false;
    std::vector<std::filesystem::path> dirs;
};
ClassesToChange classes_to_change(const std::filesystem::path& class_dir);

// `change` run in each class directory of `classes`, each on its own: a
// failure in one (a Failure, said in words) does not stop the others. `done`
// says what was done ("lines-on-screen is now on"); `alone` is added to it
// for a class on its own ("(it was off)"). Says on `out` what was changed
// where, or on `err` what failed in which class and which classes were
// changed. Returns 0 when every class was changed, else 1.
int change_every_class(const ClassesToChange& classes, const std::function<void(Disk&)>& change,
                       const std::string& done, const std::function<std::string()>& alone,
                       std::FILE* out, std::FILE* err);

}  // namespace clv
