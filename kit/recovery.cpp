// SPDX-License-Identifier: MIT
// The one drawing of every program's error screen.
#include "kit/recovery.h"

#include "kit/prompts.h"

namespace clv {

namespace {

// `line` where it stands (or at the cursor); nothing for a line with no text.
void draw(Screen& screen, const Line& line) {
    if (line.text.empty()) return;
    // A line drawn at the cursor takes the colours in force; its own `video` is used only when it
    // has a row.
    if (line.row == 0) {
        screen.print(line.text, End::Stay);
        return;
    }
    show(screen, line.row, line.col, line.text, line.video);
}

// The number is printed even when the first line has no text. Later lines with row 0 carry on from
// wherever the number left the cursor.
void draw_bug_lines(Screen& screen, const ErrorScreen& layout, int step) {
    draw(screen, layout.bug[0]);
    screen.print_number(step, layout.bug_number_end);
    for (std::size_t i = 1; i < layout.bug.size(); ++i) draw(screen, layout.bug[i]);
}

// One key; true when it is the way out.
bool read_key(Machine& m, const RecoveryShown& shown, const ErrorKeys& keys) {
    const Key key = keys.read ? keys.read() : m.get_key();
    // Esc counts as the way out only when one was offered; otherwise it runs after_key like any
    // other key. The way out skips after_key.
    if (shown.escape && key == keys::esc) return true;
    if (keys.after_key) keys.after_key();
    return false;
}

}  // namespace

// True is returned only when `shown.escape` is set. recover relies on this, since it dereferences
// on_escape on a true result without checking it.
bool show_recovery(Machine& m, const ErrorScreen& layout, const RecoveryShown& shown, int step,
                   const ErrorKeys& keys) {
    // Comes before the drawing so that a key typed ahead of the failure cannot dismiss the screen
    // unread.
    m.flush_keys();
    m.beep();
    open_screen(m);
    Screen& screen = m.screen();
    draw(screen, layout.headline);
    if (layout.headline_numbered) screen.print_number(step);
    if (!shown.message.empty()) {
        screen.locate(layout.message_row, shown.message_col);
        screen.print(shown.message, layout.message_end);
    }
    switch (shown.notice) {
        case Notice::NotOnDisk:
            draw(screen, layout.not_on_disk);
            break;
        case Notice::Disk:
            for (const Line& line : layout.disk) draw(screen, line);
            break;
        case Notice::ProgramBug:
            draw_bug_lines(screen, layout, step);
            break;
        // The remaining notices add nothing under the message at this point; ThenBug and
        // ThenSpaceBar continue after the first key.
        default:
            break;
    }
    // The note: under the program bug lines, or under the message.
    if (!shown.note.empty()) draw(screen, {layout.note.row, layout.note.col, shown.note});
    if (shown.notice == Notice::Request) {
        if (shown.escape) draw(screen, layout.request_escape);
    } else {
        // A layout with no Esc version of the key line falls back to the ordinary one, and the
        // escape lines are still drawn below it.
        const bool own_line = shown.escape && !layout.key_line_escape.text.empty();
        draw(screen, own_line ? layout.key_line_escape : layout.key_line);
        if (shown.escape)
            for (const Line& line : layout.escape) draw(screen, line);
    }
    // Esc here also skips the second part of ThenBug and ThenSpaceBar.
    if (read_key(m, shown, keys)) return true;
    if (shown.notice == Notice::ThenBug) {
        // The bug lines join the screen already showing, and the second key offers Esc again and
        // runs after_key again.
        draw_bug_lines(screen, layout, step);
        return read_key(m, shown, keys);
    }
    if (shown.notice == Notice::ThenSpaceBar) {
        // No accept function is given, so any key ends this prompt, even Esc, and the program goes
        // on at its resume stage.
        press_key(m, {.row = shown.prompt.row,
                      .col = shown.prompt.col,
                      .text = layout.space_bar,
                      .erase = Erase::Prompt,
                      .erase_width = 40});
    }
    return false;
}

}  // namespace clv
