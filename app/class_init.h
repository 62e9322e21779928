// SPDX-License-Identifier: MIT
// Making class directories: `clavitor --init DIR` and `clavitor --init-lab DIR N`.
#pragma once

#include <optional>
#include <string>

#include "machine/file_system.h"

namespace clv {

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
std::optional<std::string> init_lab(const std::string& dir, int count, const std::string& data,
                                    FileSystem& files = posix_files());

}  // namespace clv
