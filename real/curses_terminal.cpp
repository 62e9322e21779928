// SPDX-License-Identifier: MIT
// Taking the terminal through ncursesw, following a stop and a resize, and
// giving it back.
#include "real/curses_terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "machine/cp437.h"
#include "machine/failure.h"
#include "real/key_codes.h"

namespace clv::real {

namespace {

void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string encode(char32_t cp, Charset charset) {
    if (charset == Charset::Ascii) return std::string(1, static_cast<char>(cp));
    return utf8_encode(cp);
}

SCREEN* g_screen = nullptr;

bool has_string(const char* text) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

// putp() writes to stdio's buffer of standard output, which ncurses itself
// does not use (it keeps a buffer of its own and writes the descriptor): what
// putp() wrote would reach the terminal only when the program exits through
// exit(), after the screen was left, or never. It is sent at once.
void send_now(const char* text) {
    if (!has_string(text)) return;
    putp(text);
    std::fflush(stdout);
}

// The keys are read and decoded here, not by ncurses: its keypad() would
// only build a tree of every key's sequence that nothing reads. The keypad is
// switched to the application mode that gives every key of the numeric keypad
// a sequence of its own; leaving the screen (endwin) switches it back.
void keypad_to_application_mode() { send_now(keypad_xmit); }

}  // namespace

std::optional<std::string> terminal_refusal(const char* term) {
    const std::string name = term && *term != '\0' ? term : "unknown";
    TERMINAL* saved = cur_term;
    int err = 0;
    if (setupterm(term, -1, &err) != OK) {
        set_curterm(saved);
        return "cannot use this terminal (check TERM)";
    }
    // (terminfo's variables, not tigetstr(): see terminal_key_strings)
    const char* move = cursor_address;
    const bool addressable = move != nullptr &&
                             // NOLINTNEXTLINE(performance-no-int-to-ptr)
                             move != reinterpret_cast<const char*>(-1) && !hard_copy;
    TERMINAL* probe = set_curterm(saved);
    del_curterm(probe);
    if (!addressable)
        return "cannot use the terminal '" + name + "': it cannot move the cursor (check TERM)";
    return std::nullopt;
}

std::string enlarge_request(int cols, int rows) {
    return "Clavitor needs a window of at least 80 columns and 25 rows.\n"
           "This one is " +
           std::to_string(cols) + " x " + std::to_string(rows) + ": please enlarge it.";
}

CursesTerminal::CursesTerminal(SignalWatch& signals, RealClock& clock, LockKeys& locks,
                               Charset charset)
    : m_signals(signals), m_clock(clock), m_locks(locks), m_charset(charset) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw std::runtime_error("standard input and output must be a terminal");
    }
    // Refused before anything of the terminal is changed.
    if (auto refusal = terminal_refusal(std::getenv("TERM"))) throw std::runtime_error(*refusal);
    termios shell_modes{};
    bool have_modes = tcgetattr(STDIN_FILENO, &shell_modes) == 0;
    g_screen = newterm(nullptr, stdout, stdin);
    if (!g_screen) throw std::runtime_error("cannot use this terminal (check TERM)");
    // Everything is drawn straight into ncurses' picture of the next screen
    // (newscr), which is what stdscr would be copied into: stdscr, a third
    // full screen of 28-byte cells (56 kB), is cut to one cell.
    wresize(stdscr, 1, 1);
    m_taken = true;
    if (have_modes) {
        // For a program stuck outside any wait: the second Ctrl+C restores these
        // (the keypad's local mode too, as leaving the screen does).
        std::string leave;
        for (const char* text : {exit_attribute_mode, cursor_normal, keypad_local, exit_ca_mode}) {
            if (has_string(text)) leave += text;
        }
        m_signals.set_emergency_restore(shell_modes, leave + "\r\n");
    }
    cbreak();
    noecho();
    nonl();
    // A changed cell is written over, never moved along the row by inserting
    // or deleting characters: finding where that might pay compares the
    // whole row on every update, and sends a cursor address before each
    // change instead of the step from where the cursor is.
    idcok(newscr, FALSE);
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    m_input = KeyInput(KeySequences::of_terminal(), m_charset);
    // Draw every update in full: keys typed meanwhile wait in the queue anyway,
    // and not looking for them saves two system calls a key.
    typeahead(-1);
    // Ctrl+S and Ctrl+Q are keys like any other (codes 19 and 17), not flow
    // control that would freeze the screen.
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
    if (has_colors() && start_color() == OK && COLOR_PAIRS > 1) {
        m_palette = COLORS >= 16 ? Palette::Sixteen : COLORS >= 8 ? Palette::Eight : Palette::Mono;
    }
    for (Cell& c : m_last) c = Cell{};
    // Until the screen has once been left and taken again, ncurses flushes its
    // output after every cursor movement, so an update reached the terminal in
    // three writes. Leaving and taking it back now makes each update one write.
    endwin();
    doupdate();
    // A terminal that reports the mouse does so only when asked, but a program
    // that ended without switching it off leaves it on: switch it off.
    if (has_string(key_mouse)) {
        send_now("\033[?1000l\033[?1002l\033[?1003l\033[?1005l\033[?1006l\033[?1015l");
    }
    keypad_to_application_mode();
}

CursesTerminal::~CursesTerminal() { restore(Leave::Quietly); }

void CursesTerminal::restore(Leave leave) {
    if (!m_taken) return;
    m_taken = false;
    endwin();
    m_signals.clear_emergency_restore();
    if (g_screen) {
        delscreen(g_screen);
        g_screen = nullptr;
    }
    if (leave != Leave::Normal || m_gone) return;
    // The last screen as plain lines, from its first to its last non-blank row.
    std::string text;
    std::string pending_rows;
    bool started = false;
    for (int r = 0; r < Screen::rows; ++r) {
        std::string line;
        int last = -1;
        for (int c = 0; c < Screen::cols; ++c) {
            std::uint8_t code = m_last[r * Screen::cols + c].ch;
            if (code != ' ' && code != 0 && code != 255) last = c;
        }
        for (int c = 0; c <= last; ++c) {
            line += encode(glyph(m_last[r * Screen::cols + c].ch, m_charset), m_charset);
        }
        if (line.empty()) {
            if (started) pending_rows += '\n';
            continue;
        }
        started = true;
        text += pending_rows + line + '\n';
        pending_rows.clear();
    }
    write_all(STDOUT_FILENO, text);
}

[[noreturn]] void CursesTerminal::gone() {
    m_gone = true;
    throw ProgramEnd{};
}

void CursesTerminal::check_alive() {
    end_if_signalled(m_signals);
    if (m_gone) throw ProgramEnd{};
}

bool CursesTerminal::follow_stop() {
    if (!m_signals.take_stop()) return false;
    // Give the terminal back, stop, and on continuing take it again and redraw.
    endwin();
    m_signals.stop_now();
    m_drawn = false;
    m_cursor_known = false;
    clearok(curscr, TRUE);
    doupdate();
    keypad_to_application_mode();
    return true;
}

bool CursesTerminal::follow_resize() {
    if (!m_signals.take_resize()) return false;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        resizeterm(ws.ws_row, ws.ws_col);
    }
    m_drawn = false;
    clearok(curscr, TRUE);
    return true;
}

}  // namespace clv::real
