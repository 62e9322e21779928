// SPDX-License-Identifier: MIT
// `clavitor --set-password`: a new instructor's password for the class in the
// current directory, for an instructor who has file access to the class but
// no password the gate takes (forgotten, or a stored one the gate cannot use).
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace clv {

class PasswordHasher;

// Read the password from `in`: at a terminal twice, without echo, with the
// prompts on `err`; otherwise one line. The password follows the name rule
// (2-12 letters, kept in capitals). Stores a fresh hash in CONTROLS of
// `class_dir` through the class's locked update, made by `hasher`, and, when
// the class directory is part of a lab, in every class directory of the lab.
// Says on `out` where it was changed. Returns the exit status: 0 changed, 1
// refused or not written (in a lab: which classes were changed and which not,
// on `err`), 2 no class directory here.
int set_password_command(const std::filesystem::path& class_dir, std::FILE* in, std::FILE* out,
                         std::FILE* err, PasswordHasher& hasher);

}  // namespace clv
