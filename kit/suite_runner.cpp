// SPDX-License-Identifier: MIT
// The runner that chains the programs.
#include "kit/suite_runner.h"

#include <cctype>
#include <memory>
#include <utility>

#include "classdir/presence.h"
#include "machine/failure.h"

namespace clv {

namespace {

// The seat's presence file for the length of the run: begun with the first
// program, gone when the run ends (a kill leaves it, for the next seat of this
// machine or the board to find gone).
class PresenceForRun {
  public:
    explicit PresenceForRun(Machine& machine) : m_presence(machine) {
        set_seat_presence(&m_presence);
    }
    ~PresenceForRun() {
        m_presence.end();
        set_seat_presence(nullptr);
    }
    PresenceForRun(const PresenceForRun&) = delete;
    PresenceForRun& operator=(const PresenceForRun&) = delete;
    void program(const ProgramRegistry::Entry& entry) {
        std::string name = entry.short_name;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!m_begun) {
            m_presence.begin(name);
            m_begun = true;
        } else {
            m_presence.change([&](Presence& p) {
                p.program = name;
                p.exercise.reset();
            });
        }
    }

  private:
    SeatPresence m_presence;
    bool m_begun = false;
};

}  // namespace

void run_suite(Machine& machine, std::string first) {
    const ProgramRegistry& registry = machine.registry();
    std::string next = std::move(first);
    std::string from;
    PresenceForRun presence(machine);
    for (;;) {
        const ProgramRegistry::Entry* entry = registry.by_name(next);
        if (!entry) throw Failure(fail::file_not_found, next);
        try {
            presence.program(*entry);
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
