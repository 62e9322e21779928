// SPDX-License-Identifier: MIT
// The services both machines share, built on their edges.
#include "machine/machine.h"

#include <algorithm>

#include "machine/failure.h"
#include "machine/line_editor.h"
#include "machine/programs.h"

namespace clv {

// Joins the programs to the edges, with one key queue and one screen model between them. Keys go
// from the terminal into m_keys and leave through next_key, which turns a function key into its
// text; m_press_rest counts the keys of that text still at the front of the queue. Reads that wait
// present the screen first, and a screen already shown is not drawn again. The disk calls back
// through LockWaiter while the class lock is held elsewhere. A program is left by an exception,
// thrown once its print run is closed and its screen shown.
Machine::Machine(Edges edges, std::filesystem::path class_dir, const ProgramRegistry& registry)
    : m_edges(edges), m_disk(std::move(class_dir), edges.files), m_registry(registry) {
    // The disk is given this object's address, so the machine must stay where it is; the deleted
    // copy operations rule out moves as well.
    m_disk.set_lock_waiter(this);
}

void Machine::lock_busy() {
    // A seat holds the lock for a few milliseconds: the next try follows soon
    // (1, 2, 4 ... ms), then every lock_retry_max_ms, so a waiter takes the lock
    // within that of its release.
    const std::int64_t now = m_edges.clock.now_ms();
    // A negative start means no wait is under way. The start is set by the first call and kept by
    // later ones, so the notice delay counts from the first failed try.
    if (m_lock_wait_start_ms < 0) {
        m_lock_wait_start_ms = now;
        m_lock_retry_ms = 1;
    }
    const std::int64_t next = now + m_lock_retry_ms;
    m_lock_retry_ms = std::min<std::int64_t>(m_lock_retry_ms * 2, lock_retry_max_ms);
    if (now - m_lock_wait_start_ms < lock_notice_after_ms) {
        // The sleep is cut at the moment the notice is due. With a 32 ms gap, a call 1990 ms into
        // the wait wakes at 2000, not 2022.
        m_edges.clock.sleep_until(std::min(next, m_lock_wait_start_ms + lock_notice_after_ms));
        return;
    }
    // Done once per wait: a second pass would save the notice itself as the text beneath it.
    if (!m_lock_notice_shown) {
        const std::string_view text = lock_notice;
        for (int col = 1; col <= Screen::cols; ++col) {
            m_under_notice[static_cast<std::size_t>(col - 1)] = m_screen.cell(lock_notice_row, col);
            const auto i = static_cast<std::size_t>(col - 1);
            const auto ch = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
            m_screen.set_cell(lock_notice_row, col, Cell{ch, 7, 0});
        }
        m_lock_notice_shown = true;
        present();
    }
    // Keys typed meanwhile are kept for the program, but for Esc, which may
    // have been typed before the wait began.
    do {
        // The search starts behind the rest of a function key's text, so an Esc in that text does
        // not end the wait. It is repeated after each batch of keys taken in.
        const auto typed = m_keys.begin() + static_cast<std::ptrdiff_t>(m_press_rest);
        const auto esc = std::find(typed, m_keys.end(), keys::esc);
        if (esc != m_keys.end()) {
            m_keys.erase(esc);
            throw Failure(fail::not_ready, "another seat holds the class lock", lock_file_name);
        }
    } while (m_edges.terminal.take_keys(m_keys, Look::Keyboard));
    // A key ends this wait early, so the next try may come before its time. If the lock is still
    // held then, the next call finds an Esc that came here.
    m_edges.terminal.wait(Wake::Key, next, m_keys);
}

// A wait too short for the notice leaves the screen alone. Otherwise the row is restored in the
// model only, and the display follows at the next present.
void Machine::lock_wait_over() {
    m_lock_wait_start_ms = -1;
    if (!m_lock_notice_shown) return;
    for (int col = 1; col <= Screen::cols; ++col) {
        m_screen.set_cell(lock_notice_row, col, m_under_notice[static_cast<std::size_t>(col - 1)]);
    }
    m_lock_notice_shown = false;
}

void Machine::present() {
    if (m_screen.version() == m_presented) return;
    m_edges.terminal.present(m_screen);
    // Recorded after the terminal returns, so a present that throws is tried again by the next
    // call.
    m_presented = m_screen.version();
}

void Machine::present_before_read() {
    if (m_press_rest == 0) present();
}

std::optional<Key> Machine::next_key(Look look) {
    if (m_keys.empty() && !m_edges.terminal.take_keys(m_keys, look)) return std::nullopt;
    Key key = std::move(m_keys.front());
    m_keys.pop_front();
    // Keys of a function key's text are returned as they are, never expanded again.
    if (m_press_rest > 0) {
        --m_press_rest;
        return key;
    }
    const int fkey = key == keys::f1 ? 1 : key == keys::f2 ? 2 : 0;
    if (fkey != 0 && !m_fkeys[fkey].empty()) {
        const std::string& text = m_fkeys[fkey];
        // Pushed last to first, so they read in order. With F1 set to "RUN", N and then U go to
        // the front, m_press_rest becomes 2 and R is returned; the next two reads give U and N.
        // The text is not empty here, so size() - 1 cannot wrap.
        for (std::size_t i = text.size() - 1; i >= 1; --i) m_keys.emplace_front(1, text[i]);
        m_press_rest = text.size() - 1;
        return Key(1, text.front());
    }
    return key;
}

Key Machine::inkey() {
    if (std::optional<Key> key = next_key(Look::Keyboard)) return *key;
    // Keys this call appends are left for the next read; this one still returns empty.
    m_edges.terminal.nothing_read(m_keys);
    return {};
}

Key Machine::get_key() {
    for (;;) {
        present_before_read();
        if (std::optional<Key> key = next_key(Look::Held)) return *key;
        m_edges.terminal.wait(Wake::Key, std::nullopt, m_keys);
    }
}

Key Machine::get_key_until(std::int64_t deadline_ms) {
    for (;;) {
        // Before the deadline the wait finds a key that is there; at it, only
        // a look at the keyboard does.
        const bool due = m_edges.clock.now_ms() >= deadline_ms;
        present_before_read();
        if (std::optional<Key> key = next_key(due ? Look::Keyboard : Look::Held)) return *key;
        // The time was taken before the look, so a read that gives up has looked at the keyboard
        // at or after the deadline. A deadline already past gives one look and no wait.
        if (due) return {};
        m_edges.terminal.wait(Wake::Key, deadline_ms, m_keys);
    }
}

bool Machine::key_waiting() {
    if (!m_keys.empty() || m_edges.terminal.take_keys(m_keys, Look::Keyboard)) return true;
    m_edges.terminal.nothing_read(m_keys);
    return false;
}

void Machine::flush_keys() {
    do {
        m_keys.clear();
        // The count must go with the queue it describes, or keys typed later would pass for the
        // rest of a function key's text.
        m_press_rest = 0;
    } while (m_edges.terminal.take_keys(m_keys, Look::Keyboard));
}

void Machine::wait_for_change(std::optional<std::int64_t> deadline_ms) {
    // A key already queued is the change waited for, so this returns without drawing.
    if (!m_keys.empty()) return;
    present();
    m_edges.terminal.wait(Wake::KeyOrStatus, deadline_ms, m_keys);
}

std::string Machine::line_input(Echo echo) {
    const int row = m_screen.row();
    const int start = m_screen.col();
    // What was typed in each column of the entry, for masked entry.
    std::string typed;
    for (;;) {
        Key key = get_key();
        if (key == keys::enter) {
            const int len = m_screen.col() - start;
            // Backspace does not shorten `typed`, so it may be longer than the entry: ABC and one
            // Backspace give a length of 2 and return AB.
            if (echo == Echo::Masked) return typed.substr(0, static_cast<std::size_t>(len));
            return m_screen.text(row, start, len);
        }
        if (key == keys::backspace) {
            // Backspace stops at the entry's start, which keeps the length taken by Enter from
            // going negative.
            if (m_screen.col() > start) {
                m_screen.locate(row, m_screen.col() - 1);
                m_screen.put_char(' ');
                m_screen.locate(row, m_screen.col() - 1);
            }
            continue;
        }
        if (key.size() != 1) continue;
        auto ch = static_cast<std::uint8_t>(key[0]);
        if (ch < 32 || ch == 127) continue;
        // The entry stays on its row: at the last column a key types over it.
        bool at_last = m_screen.col() == Screen::cols;
        // Drops what Backspace erased before the new character is added: after ABC and two
        // Backspaces, X cuts `typed` to A and makes it AX.
        typed.resize(static_cast<std::size_t>(m_screen.col() - start));
        typed += static_cast<char>(ch);
        m_screen.put_char(echo == Echo::Masked ? '*' : ch);
        if (at_last) m_screen.locate(row, Screen::cols);
    }
}

std::string Machine::edit_line_input() {
    return edit_in_place(
        m_screen, [this] { return get_key(); }, [this] { beep(); });
}

// Keys typed ahead stay queued for the new program, and the random generator runs on from where it
// was.
void Machine::begin_program(std::string_view handed_over_by) {
    m_handed_over_by = handed_over_by;
    // The rest of a function key's text is the program before's.
    m_keys.erase(m_keys.begin(), m_keys.begin() + static_cast<std::ptrdiff_t>(m_press_rest));
    m_press_rest = 0;
    m_fkeys[1].clear();
    m_fkeys[2].clear();
    m_tunes = TuneParser{};
    m_screen.color(7, 0);
    m_screen.set_cursor(Cursor::Shown);
}

void Machine::assign_function_key(int n, std::string text) {
    if (n < 1 || n > 2) throw Failure(fail::illegal_call, "function key " + std::to_string(n));
    m_fkeys[n] = std::move(text);
}

std::uint8_t Machine::keyboard_status() { return m_edges.keyboard_status.read(); }
void Machine::set_keyboard_status(std::uint8_t value) { m_edges.keyboard_status.write(value); }
bool Machine::lock_states_known() { return m_edges.keyboard_status.locks_known(); }

std::int64_t Machine::now_ms() { return m_edges.clock.now_ms(); }

void Machine::pause_ms(std::int64_t ms) {
    present();
    if (ms <= 0) return;
    m_edges.clock.sleep_until(m_edges.clock.now_ms() + ms);
}

TimeOfDay Machine::time_of_day() { return m_edges.clock.time_of_day(); }

LocalTime Machine::local_time() { return m_edges.clock.local_time(); }

void Machine::randomize(double seed) {
    // The fraction is dropped, so 12 and 12.7 start the same sequence.
    m_rng.seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

double Machine::rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng); }

void Machine::beep() { m_edges.speaker.beep(); }

void Machine::tone(double freq_hz, double ticks) {
    if (freq_hz < 37 || freq_hz > 32767 || ticks < 0 || ticks > 65535) {
        throw Failure(fail::illegal_call, "tone out of range");
    }
    // The wait comes before the present, so the picture does not run ahead of its sound. Asked for
    // at 4800 while a tone lasts until 5000, this one shows the screen and starts at 5000.
    if (m_edges.clock.now_ms() < m_tone_end_ms) m_edges.clock.sleep_until(m_tone_end_ms);
    present();
    m_tone_end_ms = m_edges.speaker.tone(freq_hz, ticks);
}

void Machine::key_tone(double freq_hz, double ticks) {
    if (freq_hz < 37 || freq_hz > 32767 || ticks < 0 || ticks > 65535) {
        throw Failure(fail::illegal_call, "tone out of range");
    }
    present();
    // Replaces the end of the tone cut short, so a later tone() waits for this one instead.
    m_tone_end_ms = m_edges.speaker.tone_now(freq_hz, ticks);
}

void Machine::play(std::string_view tune) {
    // Parsed first, so a tune that fails neither draws nor sounds.
    Tune parsed = m_tunes.parse(tune);
    if (parsed.mode == PlayMode::Foreground) present();
    m_edges.speaker.play(parsed, tune);
}

std::uint8_t Machine::printer_status() { return m_edges.printer.status(); }
void Machine::lprint(std::string_view line) { m_edges.printer.print_line(line); }
void Machine::end_print_run() { m_edges.printer.end_run(); }

void Machine::start_program(std::string_view file_name) {
    const ProgramRegistry::Entry* entry = m_registry.by_file(file_name);
    // Checked before anything is closed: after an unknown name the print run is still open and the
    // caller can handle the failure.
    if (!entry) throw Failure(fail::file_not_found, std::string(file_name));
    m_edges.printer.end_run();
    present();
    throw ProgramSwitch{entry->short_name};
}

void Machine::start_program_named(std::string_view short_name) {
    const ProgramRegistry::Entry* entry = m_registry.by_name(short_name);
    if (!entry) throw Failure(fail::file_not_found, std::string(short_name));
    m_edges.printer.end_run();
    present();
    throw ProgramSwitch{entry->short_name};
}

void Machine::end_program() {
    m_edges.printer.end_run();
    present();
    throw ProgramEnd{};
}

}  // namespace clv
