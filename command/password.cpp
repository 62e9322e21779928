// SPDX-License-Identifier: MIT
// Option j: a new password for the gate, typed masked and then again to
// confirm. It is held until the module is left, when field 9 is written as a
// fresh hash of it. The screens never show a password, only its length.
#include "command/prompts.h"
#include "command/stages.h"

namespace clv::quorb {

namespace {

std::string asterisks(const std::string& password) { return std::string(password.size(), '*'); }

}  // namespace

Stage password_change(QuorbState& s) {
    s.step = Step::Password;
    Screen& screen = s.m.screen();
    for (;;) {
        option_screen(s, {.title = "Option j    Change Program Password"});
        show(s, 8, 15, "The current password is " + asterisks(s.password) + ".  Type");
        show(s, 9, 15, "Y to change, N returns to Command Module.");
        const Answer answer = answer_key(s).answer;
        if (answer == Answer::Escape || answer == Answer::No) return Stage::Menu;
        if (answer != Answer::Yes) {
            s.m.beep();
            show(s, 10, 15, "Only type Y or N!");
            pause(s);
            continue;
        }

        screen.clear();
        show(s, 8, 15, "OK, but QUORB isn't bad!");
        EnteredName first = name_prompt(s, 10, Echo::Masked);
        if (first.how != EnteredName::How::Name) continue;
        screen.clear();
        show(s, 8, 15, "Type the new password again.");
        EnteredName second = name_prompt(s, 10, Echo::Masked);
        if (second.how != EnteredName::How::Name) continue;
        if (second.name != first.name) {
            s.m.beep();
            show(s, 20, 15, "The two passwords differ.  Nothing changed.");
            pause(s);
            continue;
        }

        screen.clear();
        s.m.beep();
        show(s, 11, 10, "Write the password in your book.  You will");
        show(s, 12, 10, "not be able to use the QUORB System unless");
        show(s, 13, 10, "you remember " + asterisks(first.name));
        s.password = first.name;
        continue_prompt(s);
    }
}

}  // namespace clv::quorb
