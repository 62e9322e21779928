// SPDX-License-Identifier: MIT
// Screen and prompt routines every program of the suite builds its screens from.
// The mechanism lives here; the texts, rows and columns come from the caller.
//
//   open_screen(m)                           normal video, clear
//   open_screen(m, box)                      normal video, clear, draw the box
//   open_screen(m, box, row, col, title[, video])   ... and show the title
//   press_key(m, KeyPrompt{...}) -> KeyPress     the press-a-key prompt family
//   answer_of(key) -> Answer                     what a key means as an answer
//   yes_no(m[, text]) -> Answer                  "  Y/N?" at the cursor, one key
//   caps_lock_off(m, mark)                       Caps Lock off, the caller's mark
//                                                into the monochrome screen's last cell
//   pause(m, ms[, AfterPause::DiscardKeys])      a pause that reads no keys
//
// A press-a-key prompt, written with designated initializers:
//
//   KeyPress k = press_key(m, {.row = 23, .col = 2,
//                              .text = "Press space bar to continue. ",
//                              .erase = Erase::Screen,
//                              .reminder = Reminder{.after_ms = 7200,
//                                                   .tune = "MB MN e f g",
//                                                   .text = "Are you there?  Press any key. "}});
//   if (answer_of(k.key) == Answer::Escape) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/keys.h"
#include "machine/machine.h"
#include "machine/video.h"

namespace clv {

// A key taken as an answer. Y/y Yes, N/n No, Esc Escape, F1 and F2 (their own key
// codes, or the line feed and form feed a program may have assigned to them),
// Enter; every other key is Other.
enum class Answer { Yes, No, Escape, F1, F2, Enter, Other };

Answer answer_of(const Key& key);

// The box of an option screen: top row, left column, height and width as
// draw_box takes them.
struct Box {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
};

// A screen's opening: normal video and a clear screen (cursor at row 1, column 1).
void open_screen(Machine& m);
// An option screen's opening: normal video, a clear screen and the box.
void open_screen(Machine& m, const Box& box);
// ... and the title at row, col in `video`.
void open_screen(Machine& m, const Box& box, int title_row, int title_col, std::string_view title,
                 Video video = Video::Normal);

// What a press-a-key prompt erases once its key has come.
enum class Erase {
    Nothing,
    Prompt,  // `erase_width` blanks at the prompt's row and column
    Rows,    // rows erase_from..erase_to, `erase_width` blanks from column 1 on
             // each; the cursor then goes to column 1 of erase_from
    Screen,  // a clear screen (cursor at row 1, column 1)
};

// A text shown once when the prompt has waited `after_ms` without its key: the
// tune (if any) is played, then the text written at the cursor.
struct Reminder {
    std::int64_t after_ms = 0;
    std::string_view tune;
    std::string_view text;
};

struct KeyPrompt {
    int row = 0;
    int col = 0;
    std::string_view text;         // shown at row, col; the cursor stays behind it
    bool discard_waiting = true;   // discard keys typed before the prompt
    Erase erase = Erase::Nothing;  // what goes once the key has come
    int erase_width = 0;
    int erase_from = 0;
    int erase_to = 24;
    std::optional<Reminder> reminder;
    // Which keys end the prompt (others are read and ignored); none: any key.
    bool (*accept)(const Key&) = nullptr;
};

struct KeyPress {
    Key key;                     // the key that ended the prompt
    std::int64_t waited_ms = 0;  // from showing the prompt to that key
    bool reminded = false;       // whether the reminder was shown
};

KeyPress press_key(Machine& m, const KeyPrompt& prompt);

// Show `text` at the cursor (the cursor stays behind it) and read one key; keys
// already waiting are not discarded, so a waiting key answers at once.
Answer yes_no(Machine& m, std::string_view text = "  Y/N?");

// Switch Caps Lock off, so letters typed next arrive in lower case, and write
// `mark` into the last cell of the monochrome screen memory (offset 3998).
void caps_lock_off(Machine& m, std::uint8_t mark);

// The press-any-key step of the error screens of DRILLS and HELLO: "Press any
// key.  " at row 16, column 10 and one key, which it returns.
Key error_screen_key(Machine& m);
// The step's close after the key: "Thanks, sorry about that little problem."
// at row 17, column 10, a pause of `ms` and the keys typed meanwhile discarded.
void error_screen_thanks(Machine& m, std::int64_t ms);

enum class AfterPause { KeepKeys, DiscardKeys };
// Wait `ms` milliseconds reading no keys; keys typed meanwhile stay waiting, or
// are discarded at the end with AfterPause::DiscardKeys.
void pause(Machine& m, std::int64_t ms, AfterPause after = AfterPause::KeepKeys);

}  // namespace clv
