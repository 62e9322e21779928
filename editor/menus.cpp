// SPDX-License-Identifier: MIT
// The main menu, the status screen and the submenu of the chosen kind.
#include <string>

#include "editor/prompts.h"
#include "editor/stages.h"

namespace clv::exams {

namespace {

// Three screens turn keys into the next Stage. main_menu stores the choice in s.kind before it
// returns SubMenu, and sub_menu and the stages behind it read it from there. Both menus loop until
// a key is accepted, dropping waiting keys before each read and beeping at a refusal; the status
// screen leads back to the main menu on any key.
std::string_view yes_no(int setting) { return setting == 1 ? "Yes" : "No"; }

// A key that is not exactly one character gives '\0', which matches no menu letter and so ends in
// the refusal; characters other than A-Z pass unchanged.
char lower(const Key& key) {
    if (key.size() != 1) return '\0';
    char c = key[0];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr Box main_menu_box{4, 18, 14, 45};
constexpr int selection_row = 14;
constexpr int selection_col = 25;
constexpr std::string_view selection_prompt = "Your selection?  ";
constexpr std::string_view main_menu_refusal = "Type E W S B or M";

// Each refusal follows the one before at the cursor while it fits in the row,
// over the box's right side if need be; the one that would pass column 80
// wipes the refusals after the prompt, puts the box's side back and starts
// again behind the prompt.
void refuse_main_menu_key(Screen& screen) {
    // 25 + 17 = 42, the column just behind the prompt.
    const int first = selection_col + static_cast<int>(selection_prompt.size());
    // With 80 columns and a 17-character text, refusals start at columns 42 and 59; a third from
    // 76 would end at 92, so it wraps back to 42.
    if (screen.col() + static_cast<int>(main_menu_refusal.size()) - 1 > Screen::cols) {
        show(screen, selection_row, first,
             std::string(static_cast<std::size_t>(Screen::cols - first + 1), ' '));
        // 18 + 45 + 1 = 64, a column the second refusal (59-75) writes over.
        const int right_side = main_menu_box.left + main_menu_box.width + 1;
        show(screen, selection_row, right_side, "\xB3");
        // Redrawing the side moved the cursor, and the print below starts wherever the cursor
        // stands.
        screen.locate(selection_row, first);
    }
    screen.print(main_menu_refusal, End::Stay);
}

}  // namespace

// A failure under Step::Menus is shown as a program bug and resumes at Stage::Start.
Stage main_menu(ExamsState& s) {
    s.step = Step::Menus;
    open_screen(s.m, main_menu_box);
    show(s.m.screen(), 6, 34, " Main Menu ", Video::Reverse);
    show(s.m.screen(), 8, 25, "E   Exams");
    show(s.m.screen(), 9, 25, "W   Word Zinger");
    show(s.m.screen(), 10, 25, "S   Show Status");
    show(s.m.screen(), 11, 25, "B   Bulletin Board (Main Program)");
    show(s.m.screen(), 12, 25, "M   QUORB System");
    show(s.m.screen(), selection_row, selection_col, selection_prompt);
    for (;;) {
        s.m.flush_keys();
        const Key key = s.m.get_key();
        switch (lower(key)) {
            case 'e':
                s.kind = Kind::Exams;
                return Stage::SubMenu;
            case 'w':
                s.kind = Kind::Words;
                return Stage::SubMenu;
            case 's':
                return Stage::Status;
            case 'b':
                show(s.m.screen(), 22, 2, "Just a moment please.");
                return Stage::StartDrills;
            case 'm':
                show(s.m.screen(), 22, 2, "Just a moment please.");
                return Stage::StartQuorb;
            default:
                // Esc has no case here, so it is refused like any other wrong key.
                refuse_main_menu_key(s.m.screen());
                s.m.beep();
        }
    }
}

Stage status_screen(ExamsState& s) {
    s.step = Step::Menus;
    open_screen(s.m, Box{2, 14, 13, 55});
    s.m.flush_keys();
    show(s.m.screen(), 4, 19, "Show Status of Exams and Zinger Words.");
    show(s.m.screen(), 5, 19, "- - -  Item  - - -");
    show(s.m.screen(), 5, 54, "Available?");
    show(s.m.screen(), 7, 19, "Exams in text");
    // Only a setting of exactly 1 shows as Yes; any other value shows as No.
    show(s.m.screen(), 7, 57, yes_no(s.settings.text_exams_on));
    show(s.m.screen(), 8, 19, "User created exams");
    show(s.m.screen(), 8, 57, yes_no(s.settings.user_exams_on));
    show(s.m.screen(), 9, 19, "User created Zinger Words");
    show(s.m.screen(), 9, 57, yes_no(s.settings.user_words_on));
    show(s.m.screen(), 11, 19, "Select these using the QUORB System.");
    press_any_key(s);
    return Stage::MainMenu;
}

Stage sub_menu(ExamsState& s) {
    s.step = Step::Menus;
    open_screen(s.m, Box{5, 18, 13, 45});
    show(s.m.screen(), 7, 29, " " + std::string(kind_name(s.kind)) + " Submenu ", Video::Reverse);
    show(s.m.screen(), 9, 25, "L   Look at");
    show(s.m.screen(), 10, 25, "M   Make/revise");
    show(s.m.screen(), 11, 25, "N   Nothing, I'm bored");
    show(s.m.screen(), 12, 25, "O   Oops, original needed");
    // Played before the loop, so once per entry to the submenu and not again after a refused key.
    s.m.play(chime);
    show(s.m.screen(), 23, 25, "Esc", Video::Reverse);
    show(s.m.screen(), 23, 28, " to back up a window.");
    show(s.m.screen(), 14, 25, "Your selection? ");
    for (;;) {
        s.m.flush_keys();
        const Key key = s.m.get_key();
        // Tested before the switch, whose default would otherwise refuse Esc.
        if (key == keys::esc) return Stage::MainMenu;
        switch (lower(key)) {
            case 'l':
                return Stage::LookAt;
            case 'm':
                return Stage::MakeRevise;
            case 'n':
                return Stage::CheerUp;
            case 'o':
                return Stage::Restore;
            default:
                // Written at a fixed place, so a repeated refusal covers the last one and needs
                // none of the main menu's wrapping.
                show(s.m.screen(), 15, 25, "Type L M N or O!");
                s.m.beep();
        }
    }
}

}  // namespace clv::exams
