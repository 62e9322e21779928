// SPDX-License-Identifier: MIT
// The error screen every program shows after a failure. Each program decides,
// from the failure and the step that failed, a Recovery: what the screen says,
// where the program goes on, and what Esc at the key does instead. Where the
// lines stand is the program's ErrorScreen; show_recovery draws any Recovery on
// any ErrorScreen and reads its keys.
//
//   const Recovery<Stage> r = recovery_for(failure, s.step);
//   const GoOn<Stage> next = recover(s.m, error_screen, r, step_number(s.step));
//   if (std::holds_alternative<Exit>(next)) return Stage::StartDrills;
//   return std::get<Stage>(next);
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "machine/keys.h"
#include "machine/machine.h"
#include "machine/screen.h"
#include "machine/video.h"

namespace clv {

// What the screen says under its headline.
enum class Notice {
    Message,       // `message` (none when empty), then the key
    NotOnDisk,     // `message`, the screen's not-on-this-diskette line, the key
    Disk,          // the screen's own sentences about the disk, the key
    ProgramBug,    // `message` if any, the "program bug" lines with the step's
                   // number and `note` if any, the key
    ThenBug,       // `message`, the key, then the "program bug" lines and a key
    ThenSpaceBar,  // `message`, the key, then the space-bar prompt at `prompt`
    Request,       // `message`, which asks for the key itself: no key line
};

// Where a program goes when Esc at the key leaves it.
enum class Exit {
    StartDrills,  // the bulletin board
    StartHello,   // the main program selection menu
    EndSuite,     // back to the shell
};

// Where a program goes on after its error screen: one of its stages, or out.
template <class Stage>
using GoOn = std::variant<Stage, Exit>;

struct At {
    int row = 0;
    int col = 0;

    bool operator==(const At&) const = default;
};

template <class Stage>
struct Recovery {
    Notice notice = Notice::Message;
    // The failure in the user's words, from the screen's message row at
    // `message_col`; empty for none.
    std::string message;
    int message_col = 10;
    // A further sentence under the program bug lines; empty for none.
    std::string note;
    // Where Notice::ThenSpaceBar puts its prompt.
    At prompt;
    // Where any key but the way out goes on.
    Stage resume = Stage::Start;
    // The way out offered at the key (none: Esc is a key like any other).
    std::optional<GoOn<Stage>> on_escape;

    bool operator==(const Recovery&) const = default;
};

// A message, its key, and where any key but the way out goes on.
template <class Stage>
Recovery<Stage> told(std::string message, Stage resume, Notice notice = Notice::Message) {
    Recovery<Stage> r;
    r.notice = notice;
    r.message = std::move(message);
    r.resume = resume;
    return r;
}

// A text at a place on the screen; row 0: at the cursor.
struct Line {
    int row = 0;
    int col = 0;
    std::string_view text;
    Video video = Video::Normal;
};

// Where a program's error screen puts its lines and what its own lines say.
// A line with no text is not shown.
struct ErrorScreen {
    Line headline;
    // The step's number after the headline.
    bool headline_numbered = false;
    // Where the message starts (its column is the Recovery's), and whether the
    // cursor goes to the next row after it.
    int message_row = 0;
    End message_end = End::Stay;
    // Notice::NotOnDisk's line.
    Line not_on_disk;
    // Notice::Disk's sentences.
    std::array<Line, 2> disk{};
    // The program bug lines: the first is followed by the step's number (and the
    // cursor goes on as `bug_number_end` says).
    std::array<Line, 4> bug{};
    End bug_number_end = End::Stay;
    // Where the Recovery's note goes (its text is the Recovery's).
    Line note;
    // The key's own line, and the one shown instead where Esc leaves.
    Line key_line;
    Line key_line_escape;
    // The way out under the key's line, where Esc leaves; `request_escape` instead
    // under a message that asks for the key itself.
    std::array<Line, 2> escape{};
    Line request_escape;
    // Notice::ThenSpaceBar's prompt text.
    std::string_view space_bar;
};

// How a program reads the error screen's key: the reading itself (by default
// one key) and what follows a key that is not the way out (by default nothing).
struct ErrorKeys {
    std::function<Key()> read;
    std::function<void()> after_key;
};

// What a Recovery shows, without where it goes on.
struct RecoveryShown {
    Notice notice = Notice::Message;
    std::string_view message;
    int message_col = 10;
    std::string_view note;
    At prompt;
    bool escape = false;
};

// The error screen: the keys waiting discarded, the beep, the screen cleared,
// the lines drawn and the key read. True when the key was Esc and `shown`
// offered the way out. `step` is the number the program bug lines show.
bool show_recovery(Machine& m, const ErrorScreen& screen, const RecoveryShown& shown, int step,
                   const ErrorKeys& keys = {});

// The error screen for `r`, and where the program goes on.
template <class Stage>
GoOn<Stage> recover(Machine& m, const ErrorScreen& screen, const Recovery<Stage>& r, int step,
                    const ErrorKeys& keys = {}) {
    const RecoveryShown shown{.notice = r.notice,
                              .message = r.message,
                              .message_col = r.message_col,
                              .note = r.note,
                              .prompt = r.prompt,
                              .escape = r.on_escape.has_value()};
    if (show_recovery(m, screen, shown, step, keys)) return *r.on_escape;
    return r.resume;
}

}  // namespace clv
