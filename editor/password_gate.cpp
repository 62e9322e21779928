// SPDX-License-Identifier: MIT
// In a guarded class the exam editor is the instructor's: started any other way
// than from the command module (which has asked for the password already), it
// asks for the password first, with three attempts as the command module's gate.
#include "classdir/guard.h"
#include "classdir/password.h"
#include "editor/prompts.h"
#include "editor/stages.h"

namespace clv::exams {

namespace {

constexpr int attempts = 3;
constexpr int gate_row = 15;

}  // namespace

void password_gate(ExamsState& s) {
    const Operation op =
        s.m.handed_over_by() == "quorb" ? Operation::ExamsFromGate : Operation::ExamsDirect;
    if (verdict(op, class_kind(s.m.disk()), Account::Other) != Verdict::NeedsPassword) return;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        s.m.flush_keys();
        show(s.m.screen(), gate_row, 28, "Password:                 ");
        s.m.screen().locate(gate_row, 38);
        const std::string typed = s.m.line_input(Echo::Masked);
        if (check_password(s.m.passwords(), s.settings, typed)) {
            show(s.m.screen(), gate_row, 28, std::string(26, ' '));
            return;
        }
        s.m.beep();
    }
    s.m.screen().clear();
    show(s.m.screen(), 10, 20, "Unauthorized entry!");
    show(s.m.screen(), 12, 20, "That's all!");
    s.m.end_program();
}

}  // namespace clv::exams
