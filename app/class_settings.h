// SPDX-License-Identifier: MIT
// `clavitor --set [NAME=VALUE]`: the class settings of the options file, listed
// or set from the command line in the class directory.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace clv {

// Lists every class setting as name=value on `out`, or sets `assignment`.
// Returns the exit status: 0 done, 2 an unknown name or value or no class
// directory here (a line on `err`, nothing written), 1 a disk failure.
int class_settings_command(const std::filesystem::path& class_dir,
                           const std::optional<std::string>& assignment, std::FILE* out,
                           std::FILE* err);

}  // namespace clv
