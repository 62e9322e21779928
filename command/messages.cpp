// SPDX-License-Identifier: MIT
// Option e: the two messages of DRILLS' bulletin board, at most 50 characters
// each. A refused entry leaves its warning on screen while the list shows again.
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"

namespace clv::quorb {

namespace {

constexpr char vertical_bar = static_cast<char>(179);
constexpr int entry_row = 18;
constexpr int entry_col = 10;

void show_warning(QuorbState& s, std::string_view warning) {
    s.m.beep();
    // One empty row below the entry, the warning on the next.
    s.m.screen().newline();
    s.m.screen().newline();
    s.m.screen().tab(15);
    s.m.screen().print(warning, End::Stay);
}

}  // namespace

Stage messages(QuorbState& s) {
    s.step = Step::Messages;
    bool cleared = false;
    for (;;) {
        if (!cleared) {
            option_screen(s, {.title = "Option e    Add a message"});
            cleared = true;
        }
        show(s, 8, 15, "The current messages are:");
        show(s, 10, 15, std::string(144, ' '));
        show(s, 11, 15, "Message #1: " + s.settings.message1);
        show(s, 12, 15, "Message #2: " + s.settings.message2);
        show(s, 14, 15, "Type 1 to change 1st, 2 to change 2nd message.");

        const Reply reply = answer_key(s);
        if (reply.answer == Answer::Escape) return Stage::Menu;
        const Key& key = reply.key;
        if (key != "1" && key != "2") {
            s.m.beep();
            cleared = false;
            continue;
        }
        show(s, 16, 10, "Type message #" + key + " and press Enter.");
        show(s, 17, 10,
             std::string(1, vertical_bar) + "- - - - - - -    50 characters     - - - - - - -" +
                 vertical_bar);
        // Only what is typed shows: a refused entry is still on the row.
        show(s, entry_row, entry_col, std::string(Screen::cols + 1 - entry_col, ' '));
        s.m.screen().locate(entry_row, entry_col);
        const std::string entry = s.m.line_input();
        switch (judge_message(entry)) {
            case MessageVerdict::Accepted:
                (key == "1" ? s.settings.message1 : s.settings.message2) = entry;
                cleared = false;
                break;
            case MessageVerdict::TooLong:
                show_warning(s, "Maximum length is 50!  Re-enter!");
                break;
            case MessageVerdict::HasQuote:
                show_warning(s, "No quotation marks!  Re-enter!  ");
                break;
        }
    }
}

}  // namespace clv::quorb
