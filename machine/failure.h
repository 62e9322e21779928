// SPDX-License-Identifier: MIT
// Numbered failures of the run-time services and the unwinding signals of the runner.
// A failing service throws Failure and never returns; a program's one error handler
// catches it. ProgramSwitch and ProgramEnd are caught only by the runner.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace clv {

// The failure codes the programs' error handlers know.
namespace fail {
inline constexpr int illegal_call = 5;     // a service was asked for something it cannot do
inline constexpr int type_mismatch = 13;   // a number item held something else
inline constexpr int text_too_long = 15;   // an item or line longer than 255 characters
inline constexpr int file_not_found = 53;  // also: a program name nobody knows
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int write_protected = 70;
inline constexpr int not_ready = 71;
// A class file that is a symbolic link, a FIFO, a device or a directory: it is
// neither read nor written, and the message names it.
inline constexpr int not_regular_file = 75;
}  // namespace fail

// A numbered failure of a service.
class Failure : public std::runtime_error {
  public:
    explicit Failure(int code, const std::string& detail = {}, std::string file = {});
    // Failure 75 for a class file that is there but cannot be used as it is: one
    // larger than any reader takes, or with an item or line over 255 characters.
    static Failure damaged_file(const std::string& file);
    // Failure 75 for a class file this program may not read.
    static Failure unreadable_file(const std::string& file);
    // What is wrong with the file of a failure 75.
    enum class FileFault { NotRegular, Damaged, Unreadable };
    FileFault file_fault() const { return m_fault; }
    int code() const { return m_code; }
    // The class file the failure is about, when a file service raised it.
    const std::string& file() const { return m_file; }
    // What failed and why, without the code ("REPORT.STU: Permission denied").
    const std::string& detail() const { return m_detail; }

  private:
    int m_code;
    std::string m_file;
    std::string m_detail;
    FileFault m_fault = FileFault::NotRegular;
};

// What the programs show for failure 75 of a file that is not a regular file:
// the file named, and what it must be.
std::string not_regular_file_message(std::string_view file);
// What the programs show for a class file they cannot make sense of (too few
// items, a number that is none, an over-long line): the file named.
std::string damaged_file_message(std::string_view file);
// Whether a failure to read a class file means the file is damaged: too short
// (62), a number field holding something else (13), an item over 255
// characters (15).
bool damaged_file_code(int code);
// What the programs show for any failure 75: the message above, "NAME is
// damaged or too large.  Ask your instructor." or "NAME cannot be read.  Ask
// your instructor."
std::string class_file_message(const Failure& failure);

// `parse()` of a class file's bytes, where an item or line over 255 characters
// (failure 15) means the file `name` is damaged: a program shows it as such,
// never as a typing error.
template <typename F>
auto parse_class_file(std::string_view name, F&& parse) -> decltype(parse()) {
    try {
        return parse();
    } catch (const Failure& f) {
        if (f.code() == fail::text_too_long) throw Failure::damaged_file(std::string(name));
        throw;
    }
}

enum class Access { Read, Write };

// The one place errno becomes a failure code.
int failure_code_from_errno(int err, Access access);

// Thrown by Machine::start_program: the runner builds the named program next.
// Deliberately not a std::exception, so no handler can swallow it by accident.
struct ProgramSwitch {
    std::string next;  // short name of the program to run next, e.g. "drills"
};

// Thrown by Machine::end_program: the runner returns to the shell.
struct ProgramEnd {};

}  // namespace clv
