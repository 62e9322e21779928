// SPDX-License-Identifier: MIT
// The waits the keyboard lessons share: the Enter wait with its wrong-key count,
// reminder and automatic Enter, the key read that counts its polls and says
// " I'm waiting!", and the pauses that look for Esc once. Every wait is on the
// clock: a count of keyboard polls is the milliseconds spent waiting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "machine/keys.h"

namespace clv {
class Machine;
class Screen;
}  // namespace clv

namespace clv::lessons {

// The introduction menu every lesson leaves for on Esc.
inline constexpr std::string_view hello_file = "HELLO.EXE";

inline constexpr std::string_view tune_are_you_there = "MB MN e f g";
inline constexpr std::string_view tune_wrong_enter = "MB MN T135 o1 L4 g g g e-.";
inline constexpr std::string_view tune_auto_enter = "MB MN t135 o1 L4 g g g e-. o0 f f f d.";
inline constexpr std::string_view tune_im_waiting = "mb e f g";

// Wait for a key, adding the milliseconds waited to `key_reads`. When the count
// reaches `remind_at` during this wait, `remind` runs once and the wait goes on;
// a count already past it, or a `remind_at` below 1, brings no reminder.
Key counted_key(Machine& m, std::int64_t& key_reads, std::int64_t remind_at,
                const std::function<void()>& remind);

// How one program's Enter wait looks.
struct EnterWaitStyle {
    std::string_view prompt;       // at row 23, column 1
    std::int64_t remind_at = 0;    // key reads at which the reminder comes
    std::string_view remind_text;  // written at the cursor with the reminder tune
    int auto_first_row = 21;       // the automatic Enter blanks 238 cells from here
    std::string_view auto_line1;   // at row 22
    std::string_view auto_line2;   // at row 23, when not empty
    std::int64_t auto_pause_ms = 0;
    bool flush_after_auto = false;
};

// The Enter wait up to the moment Enter counts as pressed (by the student or,
// at the third wrong key, for them); the caller then clears its text area. The
// counts go on from what the caller passes. Esc starts HELLO.
void enter_wait(Machine& m, const EnterWaitStyle& style, int& wrong_keys, std::int64_t& key_reads);

// 79 blanks from column 1 on rows `first` to `last`; the cursor to `first`, column 1.
void clear_rows(Screen& screen, int first, int last);

// The key read of a lesson request: discard waiting keys, wait with the
// " I'm waiting!" reminder at `remind_at` key reads, leave for HELLO on Esc,
// echo a blank and the key and end the row, discard what was typed meanwhile.
Key lesson_key_read(Machine& m, std::int64_t& key_reads, std::int64_t remind_at);

// What the echo of a key shows: the character itself, or the name of Enter,
// Backspace and Tab; nothing for other control and special keys.
std::string key_echo(const Key& key);

// Wait `ms` reading no keys; then one key without waiting: Esc starts HELLO;
// then every key still waiting is discarded.
void lesson_pause(Machine& m, std::int64_t ms);

// Y or y.
bool is_yes(const Key& key);

}  // namespace clv::lessons
