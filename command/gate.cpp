// SPDX-License-Identifier: MIT
// The start of QUORB: the title screen, the settings, the entry gate with its
// three attempts, and the class read once the gate is passed.
#include "classdir/password.h"
#include "command/lab_class.h"
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"

namespace clv::quorb {

Stage start_up(QuorbState& s) {
    s.step = Step::SetWidth;
    Screen& screen = s.m.screen();
    screen.set_width(80);
    s.wrong_attempts = 0;
    open_screen(s.m, Box{4, 20, 12, 38});
    show(s, 6, 29, " The QUORB System");
    show(s, 8, 29, "Clavitor for the instructor");
    show(s, 11, 29, "Restricted Entry");
    show(s, 12, 29, "Esc", Video::Reverse);
    show(s, 12, 32, " for Bulletin Board");
    s.step = Step::ReadSettings;
    s.settings = read_settings(s.m.disk());
    s.as_read = s.settings;
    return Stage::Gate;
}

Stage gate(QuorbState& s) {
    // A field 9 that no password can match (a damaged or hand-edited hash) is
    // said at once, or the instructor would only ever read "Unauthorized entry!".
    const PasswordField field = password_field(s.settings);
    if (field == PasswordField::OutOfBounds || field == PasswordField::Unreadable) {
        show(s, 22, 20, "Stored password unusable: clavitor --set-password");
    }
    for (;;) {
        s.step = Step::Gate;
        s.m.play(chime_menu);
        EnteredName entered = name_prompt(s, 15, Echo::Masked);
        if (entered.how == EnteredName::How::Escape) {
            show(s, 23, 20, std::string(40, ' '));
            show(s, 23, 20, "Just a moment please.");
            s.step = Step::StartDrillsFromGate;
            s.m.start_program("DRILLS.EXE");
        }
        const bool matches = entered.how == EnteredName::How::Name &&
                             check_password(s.m.passwords(), s.settings, entered.name);
        switch (judge_attempt(matches, s.wrong_attempts)) {
            case GateVerdict::Admitted:
                s.password = entered.name;
                return Stage::LoadClass;
            case GateVerdict::TryAgain:
                s.m.beep();
                continue;
            case GateVerdict::Locked:
                s.m.beep();
                s.m.screen().clear();
                show(s, 10, 20, "Unauthorized entry!");
                show(s, 12, 20, "That's all!");
                s.m.end_program();
        }
    }
}

Stage load_class(QuorbState& s) {
    s.step = Step::ReadRegister;
    s.students = read_progress(s.m.disk());
    read_class_lab(s);
    s.step = Step::ReadTitles;
    s.exercise_titles = read_sub_menu(s.m.disk());
    return Stage::Menu;
}

}  // namespace clv::quorb
