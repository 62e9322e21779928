// SPDX-License-Identifier: MIT
// What the command line says of what went wrong, in words, and of file names,
// as characters.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace clv {

class Failure;

// Text read from a file, or a path made of it, as it may go to a terminal: a
// control code is shown by its character of the PC character set, as the
// screens show it; UTF-8 is kept, other bytes are shown as PC characters.
std::string printable(std::string_view text);

// What went wrong with a file, as the end of a sentence: "OPTIONS could not be
// written: no permission". `file` names it when the failure does not.
std::string failure_in_words(const Failure& failure, std::string_view file = {});

// A failure code of a file service, in a few words: "the disk is full".
std::string code_in_words(int code);

// An error of a folder operation, in a few words: "no permission".
std::string error_in_words(const std::error_code& ec);

}  // namespace clv
