// SPDX-License-Identifier: MIT
// The shared waits of the keyboard lessons, all timed by the clock service.
#include "lessons/waits.h"

#include <string>

#include "lessons/text.h"
#include "machine/machine.h"
#include "machine/screen.h"

namespace clv::lessons {

// Waits for keys on behalf of the lessons, with reminders, wrong-key counts and a way out to the
// menu on Esc. The Enter wait and the lesson key read both go through the counted read, which
// keeps its time in the caller's variable, so a reminder can fall due across several reads.
// Waiting keys are flushed before a read, so typing ahead answers nothing.
Key counted_key(Machine& m, std::int64_t& key_reads, std::int64_t remind_at,
                const std::function<void()>& remind) {
    for (;;) {
        const std::int64_t began = m.now_ms();
        const bool reminder_ahead = remind_at >= 1 && key_reads < remind_at;
        // With remind_at 3000 and 1000 already counted, the deadline is 2000 ms from now. Once the
        // count has reached 3000, the read has no deadline.
        Key key = reminder_ahead ? m.get_key_until(began + (remind_at - key_reads)) : m.get_key();
        key_reads += m.now_ms() - began;
        if (!key.empty()) return key;
        // The count has reached the reminder (a late wake-up is counted as on time).
        key_reads = remind_at;
        remind();
    }
}

void enter_wait(Machine& m, const EnterWaitStyle& style, int& wrong_keys, std::int64_t& key_reads) {
    Screen& screen = m.screen();
    const auto remind = [&] {
        m.play(tune_are_you_there);
        write_text(screen, style.remind_text);
    };
    for (;;) {
        show(screen, 23, 1, style.prompt);
        m.flush_keys();
        const Key key = counted_key(m, key_reads, style.remind_at, remind);
        if (key == keys::enter) return;
        if (key == keys::esc) m.start_program(hello_file);
        ++wrong_keys;
        // The first wrong key brings the hint, the second adds "Try again!", the third ends the
        // wait. The test is for exactly 3, so callers come in with a lower count.
        if (wrong_keys == 3) break;
        m.play(tune_wrong_enter);
        show(screen, 21, 1, " The Enter key is on right. ");
        if (wrong_keys == 2) show(screen, 22, 1, " Try again!   ");
    }
    // The automatic Enter.
    m.play(tune_auto_enter);
    // Blank first, or the lines below would be wiped. On 80 columns, 238 cells are two rows and 78
    // cells of a third.
    show(screen, style.auto_first_row, 1, std::string(238, ' '));
    show(screen, 22, 1, style.auto_line1);
    if (!style.auto_line2.empty()) show(screen, 23, 1, style.auto_line2);
    m.pause_ms(style.auto_pause_ms);
    if (style.flush_after_auto) m.flush_keys();
}

void clear_rows(Screen& screen, int first, int last) {
    screen.color(7, 0);
    for (int row = first; row <= last; ++row) show(screen, row, 1, std::string(79, ' '));
    screen.locate(first, 1);
}

std::string key_echo(const Key& key) {
    if (key == keys::enter) return "Enter";
    if (key == keys::backspace) return "Backspace";
    if (key == keys::tab) return "Tab";
    // The cast keeps codes from 128 up printable; as a signed char they would be negative and fail
    // the test.
    if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32) return {};
    return key;
}

Key lesson_key_read(Machine& m, std::int64_t& key_reads, std::int64_t remind_at) {
    Screen& screen = m.screen();
    m.flush_keys();
    Key key = counted_key(m, key_reads, remind_at, [&] {
        m.play(tune_im_waiting);
        write_text(screen, " I'm waiting!");
    });
    if (key == keys::esc) m.start_program(hello_file);
    screen.print(" " + key_echo(key), End::NewLine);
    m.flush_keys();
    return key;
}

// Only the first waiting key can be Esc: after "a" then Esc, the "a" is read and the Esc
// discarded.
void lesson_pause(Machine& m, std::int64_t ms) {
    m.pause_ms(ms);
    // A deadline of now looks for a key without waiting for one.
    if (m.get_key_until(m.now_ms()) == keys::esc) m.start_program(hello_file);
    m.flush_keys();
}

bool is_yes(const Key& key) { return key == "Y" || key == "y"; }

}  // namespace clv::lessons
