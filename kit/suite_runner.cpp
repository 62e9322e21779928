// SPDX-License-Identifier: MIT
// The runner that chains the programs.
#include "kit/suite_runner.h"

#include <memory>
#include <utility>

#include "machine/failure.h"

namespace clv {

void run_suite(Machine& machine, std::string first) {
    const ProgramRegistry& registry = machine.registry();
    std::string next = std::move(first);
    std::string from;
    for (;;) {
        const ProgramRegistry::Entry* entry = registry.by_name(next);
        if (!entry) throw Failure(fail::file_not_found, next);
        try {
            machine.begin_program(from);
            std::unique_ptr<Program> program = entry->make(machine);
            program->run();
            return;  // a program that returns ends the suite too
        } catch (const ProgramSwitch& to) {
            from = entry->short_name;
            next = to.next;
        } catch (const ProgramEnd&) {
            return;
        }
    }
}

}  // namespace clv
