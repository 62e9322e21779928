// SPDX-License-Identifier: MIT
// Programs of the suite and the registry that finds them by name: what the
// machine's hand-over (Machine::start_program) looks a program up in. The runner
// that chains them is kit/suite_runner.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace clv {

class Machine;

class Program {
  public:
    virtual ~Program() = default;
    // Run until the program starts another one or ends (by ProgramSwitch or ProgramEnd).
    virtual void run() = 0;
};

using ProgramFactory = std::function<std::unique_ptr<Program>(Machine&)>;

class ProgramRegistry {
  public:
    struct Entry {
        std::string short_name;  // "drills"
        std::string file_name;   // "DRILLS.EXE"; empty when started only from outside
        ProgramFactory make;
        // The class files the program cannot start without, checked before the
        // suite takes the terminal.
        std::vector<std::string> needs;
    };

    void add(std::string short_name, std::string file_name, ProgramFactory make,
             std::vector<std::string> needs = {"CONTROLS"});
    // By short name, any letter case.
    const Entry* by_name(std::string_view short_name) const;
    // By file name, any letter case.
    const Entry* by_file(std::string_view file_name) const;
    const std::vector<Entry>& entries() const { return m_entries; }

  private:
    std::vector<Entry> m_entries;
};

}  // namespace clv
