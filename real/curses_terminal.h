// SPDX-License-Identifier: MIT
// The terminal through ncursesw: presents the screen model (only the cells that
// changed; curses_screen.cpp), decodes the bytes the keyboard sends into the
// machine's queue of keys as PC key codes and waits in poll() on the terminal,
// the signal pipe and the lock-key source (curses_keys.cpp), and takes the
// terminal and gives it back on the way out (curses_terminal.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "real/key_codes.h"
#include "real/lock_keys.h"
#include "real/real_clock.h"
#include "real/signals.h"
#include "real/terminal_style.h"

namespace clv::real {

// Why a terminal of type `term` (the TERM of the environment) cannot show the
// screen, or nothing when it can: an unknown type, or one that cannot move the
// cursor (TERM=dumb, a printing terminal), on which the screen would come out
// as one long line. Reads the terminal description only; the terminal itself
// is not touched.
std::optional<std::string> terminal_refusal(const char* term);

// Shown instead of the screen while the window is smaller than 80x25.
std::string enlarge_request(int cols, int rows);

class CursesTerminal final : public Terminal {
  public:
    // Takes the terminal on standard input and output; throws std::runtime_error
    // when they are not a terminal.
    CursesTerminal(SignalWatch& signals, RealClock& clock, LockKeys& locks, Charset charset);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void present(const Screen& screen) override;
    bool take_keys(KeyQueue& keys, Look look) override;
    void nothing_read(KeyQueue& keys) override;
    void wait(Wake wake, std::optional<std::int64_t> deadline_ms, KeyQueue& keys) override;

    // Give the terminal back now; with Leave::Normal the last screen is written
    // out as plain text so it stays readable in the shell.
    enum class Leave { Normal, Quietly };
    void restore(Leave leave);

  private:
    void check_alive();
    // Returns once a key has been appended to `keys`, or as wait() does.
    void wait_until_us(Wake wake, std::optional<std::int64_t> deadline_us, KeyQueue& keys);
    // Read what the terminal sent and append the keys it makes to `keys`;
    // `revents` is what poll() reported for standard input (0: not polled yet).
    void read_input(KeyQueue& keys, short revents = 0);
    // Append the keys of the last decode to `keys`.
    void queue_decoded(KeyQueue& keys);
    // Decode a key cut short once the escape delay has passed since its last
    // byte into `keys`; whether it did.
    bool finish_input(KeyQueue& keys);
    // Whether the window size changed (ncurses then knows the new size).
    bool follow_resize();
    // Whether the keyboard asked for a stop (Ctrl+Z): the terminal was given
    // back, the process stopped and has continued; the screen needs a redraw.
    bool follow_stop();
    bool large_enough() const;
    void wait_until_large_enough();
    // Bring the terminal up to date with the last screen presented.
    void show();
    // Hand ncurses the cells of row `r` (from 0) that differ from m_last (all
    // of them when the terminal is not drawn), and keep them in m_last.
    void draw_row(int r, const Cell* cells);
    short pair_for(const CellStyle& style);
    [[noreturn]] void gone();

    SignalWatch& m_signals;
    RealClock& m_clock;
    LockKeys& m_locks;
    Charset m_charset;
    Palette m_palette = Palette::Mono;
    bool m_taken = false;
    bool m_gone = false;
    bool m_drawn = false;                                    // the terminal shows m_last
    std::array<Cell, Screen::rows * Screen::cols> m_last{};  // the last screen presented
    const Screen* m_presented = nullptr;
    std::uint64_t m_presented_version = 0;
    int m_cursor_row = 1;
    int m_cursor_col = 1;
    Cursor m_cursor = Cursor::Shown;
    Cursor m_cursor_shown = Cursor::Shown;
    bool m_cursor_known = false;
    std::array<short, 16 * 16> m_pairs{};
    short m_next_pair = 1;
    KeyInput m_input;                // bytes read that do not make a whole key yet
    std::vector<Key> m_decoded;      // the keys of one decode on their way (storage kept)
    std::uint64_t m_keys_taken = 0;  // keys decoded into a queue so far
};

}  // namespace clv::real
