// SPDX-License-Identifier: MIT
// A lab: several class directories side by side, 15 students each, that know
// each other through the LAB file each of them holds. LAB names the lab's class
// directories, one a line, in order: a name is a directory beside this one (a
// sibling, as `clavitor --init-lab` makes them), an absolute path is taken as it
// is. A class directory without LAB is a class on its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clv {

class Disk;

inline constexpr const char* lab_file = "LAB";

struct Lab {
    // The lab's class directories in the file's order, as paths from where the
    // class directory itself is reached.
    std::vector<std::filesystem::path> classes;
    // This class directory's place among them; classes.size() when LAB leaves it out.
    std::size_t current = 0;
};

// The directories a LAB file names: one a line; blank lines and lines starting
// with '#' are passed over, blanks around a name dropped.
std::vector<std::string> parse_lab(std::string_view bytes);
// The lab the class directory of `disk` is part of: nothing without a LAB file
// or with one that names no directory. Failures of the read as Disk::read.
std::optional<Lab> read_lab(Disk& disk);
// The name a class directory is shown by: the last part of its path.
std::string class_name(const std::filesystem::path& dir);
// The lab's class directories in the order a round of them takes from this
// one: this one, those after it, then those before it.
std::vector<std::filesystem::path> round_from_here(const Lab& lab);
// The first other class directory of the round whose register has a free
// entry, or nothing when none has (or none can be read).
std::optional<std::filesystem::path> class_with_room(const Lab& lab);

}  // namespace clv
