// SPDX-License-Identifier: MIT
// The class options file OPTIONS: choices an instructor makes for a class
// beyond the settings file, one `name=value` a line. A class without the file
// has every option off, as a class made before the file existed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classdir/needs_help.h"

namespace clv {

class Disk;

inline constexpr const char* options_file = "OPTIONS";

struct ClassOptions {
    // DRILLS shows every exercise's line above the typing row, not only exercise 1's.
    bool lines_on_screen = false;
    // After the error analysis DRILLS offers a practice drill of the keys the
    // student misses most.
    bool practise_missed = false;
    // The board's needs-help limits: whole numbers 1-99 (help-below-target,
    // help-errors, help-idle), read by the board alone.
    HelpLimits help;
    bool operator==(const ClassOptions&) const = default;
};

// The options a file holds. Blank lines, lines starting with '#', unknown names
// and values other than on and off (for a limit, other than a whole number
// 1-99) are passed over (the option stays off, the limit as it is by default).
ClassOptions parse_class_options(std::string_view bytes);
// Every option as name and value ("lines-on-screen", "off"), in a fixed order.
std::vector<std::pair<std::string, std::string>> class_option_values(const ClassOptions& options);
// The longest line the file may hold, line end left out, as in every class file.
inline constexpr std::size_t max_class_options_line = 255;
// Whether a line of the file is longer than any class file's line may be.
bool class_options_damaged(std::string_view bytes);
// A read under the shared class lock; no file: every option off. A line over
// 255 characters is failure 75, the file damaged (Failure::damaged_file).
ClassOptions read_class_options(Disk& disk);

// Why `name=value` is no class setting (an unknown name, a value other than on
// and off, or for a limit a whole number 1-99), or nothing when it is one.
std::optional<std::string> check_class_option(std::string_view assignment);

// Set one option from `name=value` in the class directory, under the exclusive
// class lock: the file is made when missing, the option's line replaced (or
// added) and every other line kept. An unknown name or value is refused with
// a message and nothing is written. `was`, when given, gets the value the
// option had ("on" or "off"). Failures of the disk as Disk::update; a file with
// a line over 255 characters is failure 75, damaged, and is left as it is.
std::optional<std::string> set_class_option(Disk& disk, std::string_view assignment,
                                            std::string* was = nullptr);

}  // namespace clv
