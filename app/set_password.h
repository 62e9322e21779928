// SPDX-License-Identifier: MIT
// `clavitor --set-password`: a new instructor's password for the class in the
// current directory, for an instructor who has file access to the class but
// no password the gate takes (forgotten, or a stored one the gate cannot use).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace clv {

class PasswordHasher;

// Read the password from `in`: at a terminal twice, without echo, with the
// prompts on `prompts`; otherwise one line. The password follows the name
// rule (2-12 letters, kept in capitals). Stores a fresh hash in CONTROLS
// through the class's locked update, made by `hasher`. An error message, or nothing.
std::optional<std::string> set_class_password(std::FILE* in, std::FILE* prompts,
                                              PasswordHasher& hasher);

}  // namespace clv
