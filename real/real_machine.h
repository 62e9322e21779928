// SPDX-License-Identifier: MIT
// The real machine: the terminal through ncursesw, the system clock, the speaker
// and the printer of this computer, files in the current directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "machine/disk.h"

namespace clv {

class Machine;
class ProgramRegistry;

struct RealOptions {
    enum class Sound { Auto, Off };
    Sound sound = Sound::Auto;
    // "cups", "cups:NAME", "file:PATH", "none"; empty picks the default.
    std::string printer;
    std::filesystem::path class_dir = current_class_dir;
};

class RealMachine {
  public:
    virtual ~RealMachine() = default;  // restores the terminal
    virtual Machine& machine() = 0;
};

// Take over the terminal. Throws std::runtime_error when there is no usable terminal.
std::unique_ptr<RealMachine> make_real_machine(const RealOptions& options,
                                               const ProgramRegistry& registry);

class Printer;
// The printer a printer option names, without taking the terminal (used by
// `clavitor --workbook --printer=...`). Empty option: the default printer.
std::unique_ptr<Printer> make_printer(const std::string& option);

// Whether a printer option is well formed ("cups", "cups:NAME", "file:PATH", "none").
bool valid_printer_option(const std::string& option);

}  // namespace clv
