// SPDX-License-Identifier: MIT
// Option c: one student and all of the student's results leave the register;
// the later entries move up and REPORT.STU is rewritten at once.
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"

namespace clv::quorb {

Stage delete_student(QuorbState& s) {
    s.step = Step::DeleteStudent;
    Screen& screen = s.m.screen();
    for (;;) {
        option_screen(s, {.title = "Option c    Delete Student Name"});
        show(s, 8, 15, "Current names:");
        names_grid(s, 10);
        show(s, 13, 15, "Delete name  Y/N?");
        const Answer answer = answer_key(s).answer;
        if (answer == Answer::Escape) return Stage::Menu;
        if (answer == Answer::No) {
            s.m.beep();
            continue;
        }
        next_row(s, 15);
        screen.print("Who?", End::Stay);
        EnteredName who = name_prompt(s, 18, Echo::Plain);
        if (who.how != EnteredName::How::Name) continue;
        next_row(s, 15);
        screen.print("Are you sure  Y/N?", End::Stay);
        if (answer_key(s).answer != Answer::Yes) {
            s.m.beep();
            continue;
        }
        if (find_student(s.students, who.name) == 0) {
            next_row(s, 15);
            screen.print("Name not found!", End::Stay);
            s.m.beep();
            pause(s);
            continue;
        }
        s.deleting = who.name;
        return Stage::RewriteRegister;
    }
}

Stage rewrite_register(QuorbState& s) {
    s.step = Step::RewriteRegister;
    // Under the class lock, from the register as it is now: another run may
    // have recorded results since it was read.
    s.students =
        update_progress(s.m.disk(), [&](StudentTable& now) { delete_student(now, s.deleting); });
    s.deleting.clear();
    return Stage::DeleteStudent;
}

}  // namespace clv::quorb
