// SPDX-License-Identifier: MIT
// HELLO's stages: the settings, the menu (the framed list of the suite's ways
// in, one key each, with a refusal for any other key and a confirmed quit that
// ends the suite) and the start of the chosen program.
#include <cctype>
#include <string>

#include "hello/hello_stages.h"
#include "kit/prompts.h"
#include "machine/video.h"

namespace clv::title::hello {

namespace {

constexpr std::string_view hello_chime = "MB ML O3 L16 D D#";
constexpr int menu_col = 18;
constexpr int first_menu_row = 6;
constexpr int prompt_row = 18;
constexpr int message_row = 22;

void draw_menu(HelloState& s) {
    Screen& screen = s.m.screen();
    open_screen(s.m, Box{.top = 2, .left = 8, .height = 20, .width = 60}, 4, 29,
                " Introduction Menu ", Video::Reverse);
    int row = first_menu_row;
    for (const HelloChoice& c : hello_choices) {
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(c.key)));
        show(screen, row, menu_col, std::string(1, key) + "    " + std::string(c.label));
        row += 2;
    }
    show(screen, row, menu_col, "Q    Quit");
    show(screen, 23, 2, "Esc", Video::Reverse);
    show(screen, 23, 5, " to quit.");
}

// "Quit  Y/N?": yes clears the screen and ends the suite.
void confirm_quit(HelloState& s) {
    Screen& screen = s.m.screen();
    // A refusal from before is not left standing under the question.
    show(screen, message_row, 2, std::string(50, ' '));
    show(screen, prompt_row, menu_col, "Quit                ");
    if (yes_no(s.m) == Answer::Yes) quit(s);
}

// The menu until a key on it is pressed: the program it chooses.
const HelloChoice& choose(HelloState& s) {
    s.step = Step::Menu;
    Screen& screen = s.m.screen();
    draw_menu(s);
    for (;;) {
        s.m.play(hello_chime);
        show(screen, prompt_row, menu_col, std::string(26, ' '));
        screen.set_cursor(Cursor::Shown);
        const Key key =
            press_key(s.m, {.row = prompt_row, .col = menu_col, .text = "Your selection? "}).key;
        const Answer answer = answer_of(key);
        if (answer == Answer::Escape || key == "q" || key == "Q") {
            confirm_quit(s);
            show(screen, message_row, 2, std::string(50, ' '));
            continue;
        }
        if (const HelloChoice* choice = hello_choice_for(key)) {
            show(screen, message_row, 2, "Just a moment please.                             ");
            return *choice;
        }
        s.m.beep();
        show(screen, message_row, 2, "Please press one of the keys on the menu.         ");
        pause(s.m, s.settings.drill_delay * 13 / 100, AfterPause::DiscardKeys);
    }
}

}  // namespace

Stage menu(HelloState& s) { launch(s, choose(s)); }

const HelloChoice* hello_choice_for(std::string_view key) {
    if (key.size() != 1) return nullptr;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    for (const HelloChoice& c : hello_choices) {
        if (c.key == lower) return &c;
    }
    return nullptr;
}

Stage start_up(HelloState& s) {
    s.step = Step::ReadSettings;
    s.settings = read_settings(s.m.disk());
    return Stage::Menu;
}

void quit(HelloState& s) {
    open_screen(s.m);
    s.m.beep();
    show(s.m.screen(), 1, 1, "Happy Keyboarding");
    s.m.end_program();
}

void launch(HelloState& s, const HelloChoice& choice) {
    s.step = Step::StartProgram;
    s.starting = &choice;
    // KEYTOUR is started only from outside the suite: it has no file name.
    if (choice.file_name.empty()) s.m.start_program_named(choice.short_name);
    s.m.start_program(choice.file_name);
}

}  // namespace clv::title::hello
