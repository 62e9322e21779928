// SPDX-License-Identifier: MIT
// The one file that knows ncurses.
#include "real/curses_terminal.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>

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

}  // namespace

std::optional<std::string> terminal_refusal(const char* term) {
    const std::string name = term && *term != '\0' ? term : "unknown";
    TERMINAL* saved = cur_term;
    int err = 0;
    if (setupterm(term, -1, &err) != OK) {
        set_curterm(saved);
        return "cannot use this terminal (check TERM)";
    }
    const char* move = tigetstr("cup");
    // tigetstr's "not a string capability" is the pointer value -1.
    const bool addressable = move != nullptr &&
                             // NOLINTNEXTLINE(performance-no-int-to-ptr)
                             move != reinterpret_cast<const char*>(-1) && tigetflag("hc") <= 0;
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
    m_taken = true;
    if (have_modes) {
        // For a program stuck outside any wait: the second Ctrl+C restores these.
        std::string leave;
        for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
            const char* text = tigetstr(cap);
            // tigetstr's "not a string capability" is the pointer value -1.
            // NOLINTNEXTLINE(performance-no-int-to-ptr)
            if (text && text != reinterpret_cast<const char*>(-1)) leave += text;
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
    idcok(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    // The keys are read and decoded here, not by ncurses; keypad() only
    // switches the terminal's keypad to the application mode that gives every
    // key of the numeric keypad a sequence of its own.
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    m_input = KeyInput(KeySequences::of_terminal(), m_charset);
    // A terminal that reports the mouse does so only when asked, but a program
    // that ended without switching it off leaves it on: switch it off.
    const char* mouse = tigetstr("kmous");
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (mouse && mouse != reinterpret_cast<const char*>(-1)) {
        putp("\033[?1000l\033[?1002l\033[?1003l\033[?1005l\033[?1006l\033[?1015l");
    }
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
    // The leave switched the keypad back to its local mode: switch it again.
    endwin();
    refresh();
    keypad(stdscr, TRUE);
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

void CursesTerminal::take_keys(short revents) {
    if (revents == 0) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        if (poll(&pfd, 1, 0) <= 0) return;
        revents = pfd.revents;
    }
    if ((revents & POLLNVAL) != 0) gone();
    char buffer[4096];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Readable with nothing to read: the end of the input (a hang-up), or an error.
    if (n <= 0) gone();
    // The vector keeps its storage from one key to the next: a key costs no
    // allocation.
    m_decoded.clear();
    m_input.add(std::string_view(buffer, static_cast<std::size_t>(n)), m_clock.now_us(), m_decoded);
    queue_decoded();
}

void CursesTerminal::queue_decoded() {
    for (Key& key : m_decoded) {
        if (key == keys::insert) m_locks.toggle_insert();
        m_pending.push_back(std::move(key));
    }
}

bool CursesTerminal::finish_input() {
    if (!m_input.cut_short()) return false;
    m_decoded.clear();
    if (!m_input.settle(m_clock.now_us(), m_decoded)) return false;
    queue_decoded();
    return true;
}

bool CursesTerminal::large_enough() const { return LINES >= Screen::rows && COLS >= Screen::cols; }

bool CursesTerminal::follow_stop() {
    if (!m_signals.take_stop()) return false;
    // Give the terminal back, stop, and on continuing take it again and redraw.
    endwin();
    m_signals.stop_now();
    m_drawn = false;
    m_cursor_known = false;
    clearok(curscr, TRUE);
    refresh();
    keypad(stdscr, TRUE);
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

void CursesTerminal::wait_until_large_enough() {
    m_drawn = false;
    m_cursor_known = false;
    // Keys typed at the request were typed at a screen nobody could see: they
    // are read and thrown away; those already waiting before it stay.
    const std::size_t kept = m_pending.size();
    for (;;) {
        follow_resize();
        if (large_enough()) break;
        attrset(A_NORMAL);
        erase();
        std::string request = enlarge_request(COLS, LINES);
        int row = 0;
        std::size_t at = 0;
        while (at <= request.size() && row < LINES) {
            std::size_t end = request.find('\n', at);
            if (end == std::string::npos) end = request.size();
            for (std::size_t part = at; part < end && row < LINES; part += COLS) {
                mvaddnstr(row++, 0, request.c_str() + part,
                          static_cast<int>(std::min<std::size_t>(COLS, end - part)));
            }
            at = end + 1;
        }
        curs_set(0);
        refresh();
        // Sleep until the window changes.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m_signals.fd(), POLLIN, 0}};
        check_alive();
        if (poll(fds, 2, -1) < 0 && errno != EINTR) gone();
        if ((fds[1].revents & POLLIN) != 0) m_signals.drain();
        if (fds[0].revents != 0) take_keys(fds[0].revents);
        m_pending.resize(kept);
        check_alive();
    }
    erase();
    clearok(curscr, TRUE);
}

short CursesTerminal::pair_for(const CellStyle& style) {
    // Light grey on black is the terminal's own pair 0: no colour changes are
    // sent for the normal text that most of every screen is.
    if (style.fg == COLOR_WHITE && style.bg == COLOR_BLACK) return 0;
    const std::size_t index =
        static_cast<std::size_t>(style.fg) * 16 + static_cast<std::size_t>(style.bg);
    if (m_pairs[index] != 0) return m_pairs[index];
    if (m_next_pair >= COLOR_PAIRS) return 0;
    init_pair(m_next_pair, static_cast<short>(style.fg), static_cast<short>(style.bg));
    m_pairs[index] = m_next_pair;
    return m_next_pair++;
}

namespace {

cchar_t cchar_for(const Cell& cell, const CellStyle& style, short pair, Charset charset,
                  bool corner) {
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    const char32_t shown = glyph(cell.ch, charset);
    // When the bottom right cell is a blank that a clear could make, ncurses
    // looks, on every update, whether one clear-to-end-of-screen could do
    // the work of the blank rows at the bottom: it compares every cell of
    // them, from the last row up (rows 12 to 25 of an exercise are blank).
    // Drawn invisible, that blank looks the same on every terminal, and
    // ncurses no longer looks.
    if (corner && shown == U' ' && !style.reverse) attrs |= A_INVIS;
    wchar_t text[2] = {static_cast<wchar_t>(shown), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    return cc;
}

}  // namespace

// Rows of cells are compared as bytes.
static_assert(sizeof(Cell) == 3 && std::has_unique_object_representations_v<Cell>);

void CursesTerminal::show() {
    if (!large_enough()) wait_until_large_enough();
    const std::uint32_t rows = m_drawn ? m_rows_to_show : all_rows;
    for (int r = 0; r < Screen::rows; ++r) {
        if ((rows & (1u << r)) == 0) continue;
        const std::size_t first = static_cast<std::size_t>(r) * Screen::cols;
        // A row presented again unchanged (the screen rewrote it with the
        // same text) costs one comparison.
        if (m_drawn &&
            std::memcmp(&m_last[first], &m_shown[first], sizeof(Cell) * Screen::cols) == 0)
            continue;
        for (std::size_t i = first; i < first + Screen::cols; ++i) {
            const Cell& cell = m_last[i];
            if (m_drawn && m_shown[i] == cell) continue;
            m_shown[i] = cell;
            const CellStyle style = cell_style(cell.fg, cell.bg, m_palette);
            const short pair = m_palette == Palette::Mono ? short{0} : pair_for(style);
            const bool corner = r == Screen::rows - 1 && i == first + Screen::cols - 1;
            cchar_t cc = cchar_for(cell, style, pair, m_charset, corner);
            mvadd_wch(r, static_cast<int>(i - first), &cc);
        }
    }
    m_rows_to_show = 0;
    m_drawn = true;
    if (!m_cursor_known || m_cursor_shown != m_cursor) {
        curs_set(m_cursor == Cursor::Shown ? 1 : 0);
        m_cursor_shown = m_cursor;
        m_cursor_known = true;
    }
    move(m_cursor_row - 1, m_cursor_col - 1);
    refresh();
}

void CursesTerminal::present(const Screen& screen) {
    check_alive();
    follow_stop();
    follow_resize();
    // Only the rows changed since the last screen presented are copied.
    const bool same = m_presented == &screen && screen.version() >= m_presented_version;
    for (int r = 1; r <= Screen::rows; ++r) {
        if (same && screen.row_version(r) <= m_presented_version) continue;
        std::span<const Cell, Screen::cols> cells = screen.row_cells(r);
        std::copy(cells.begin(), cells.end(), m_last.begin() + (r - 1) * Screen::cols);
        m_rows_to_show |= 1u << (r - 1);
    }
    m_presented = &screen;
    m_presented_version = screen.version();
    m_cursor = screen.cursor();
    m_cursor_row = screen.row();
    m_cursor_col = screen.col();
    show();
}

std::optional<Key> CursesTerminal::read_key() {
    check_alive();
    if (m_pending.empty()) take_keys();
    if (m_pending.empty() && !finish_input() && m_input.cut_short()) {
        // A key typed before this read is still cut short (a lone Esc, most
        // likely, read only now after a pause that read nothing): the read
        // lasts until it is decided, at most the escape delay, so the Esc is
        // seen here and not by a later read, or thrown away by a discard.
        wait_until_us(Wake::Key, m_input.read_deadline_us(m_clock.now_us()));
    }
    return queued_key();
}

std::optional<Key> CursesTerminal::queued_key() {
    check_alive();
    if (m_pending.empty()) finish_input();
    if (m_pending.empty()) return std::nullopt;
    Key key = std::move(m_pending.front());
    m_pending.pop_front();
    return key;
}

void CursesTerminal::nothing_read() {
    // A loop of bare reads takes a millisecond a read, as on the simulated
    // machine, instead of spinning; a key ends the wait at once.
    wait_until_us(Wake::Key, m_clock.now_us() + 1000);
}

void CursesTerminal::wait(Wake wake, std::optional<std::int64_t> deadline_ms) {
    wait_until_us(wake,
                  deadline_ms ? std::optional<std::int64_t>(*deadline_ms * 1000) : std::nullopt);
}

void CursesTerminal::wait_until_us(Wake wake, std::optional<std::int64_t> deadline_us) {
    LockSource* source = wake == Wake::KeyOrStatus ? m_locks.source() : nullptr;
    const std::uint8_t status_before = source ? m_locks.read() : 0;
    for (;;) {
        check_alive();
        bool stopped = follow_stop();
        if (follow_resize() || stopped) show();
        if (!m_pending.empty()) return;
        if (finish_input() && !m_pending.empty()) return;
        if (source && m_locks.read() != status_before) return;
        std::int64_t timeout_us = -1;
        if (deadline_us) {
            timeout_us = *deadline_us - m_clock.now_us();
            if (timeout_us <= 0) return;
        }
        if (m_input.cut_short()) {
            // The rest of a key may still come: wait no longer than the escape delay.
            const std::int64_t rest_us = m_input.decided_at_us() - m_clock.now_us();
            if (timeout_us < 0 || rest_us < timeout_us)
                timeout_us = std::max<std::int64_t>(rest_us, 0);
        }
        pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {m_signals.fd(), POLLIN, 0}, {-1, POLLIN, 0}};
        nfds_t count = 2;
        if (source) {
            if (source->event_fd() >= 0) {
                fds[2].fd = source->event_fd();
                count = 3;
            } else {
                std::int64_t poll_us = source->poll_interval_ms() * 1000LL;
                if (timeout_us < 0 || poll_us < timeout_us) timeout_us = poll_us;
            }
        }
        timespec ts{};
        timespec* tsp = nullptr;
        if (timeout_us >= 0) {
            ts.tv_sec = static_cast<time_t>(timeout_us / 1000000);
            ts.tv_nsec = static_cast<long>(timeout_us % 1000000) * 1000;
            tsp = &ts;
        }
        int n = ppoll(fds, count, tsp, nullptr);
        if (n < 0) {
            if (errno == EINTR) continue;
            gone();
        }
        if ((fds[1].revents & POLLIN) != 0) m_signals.drain();
        if (fds[0].revents != 0) take_keys(fds[0].revents);
        if (count == 3 && fds[2].revents != 0) source->take_events();
    }
}

}  // namespace clv::real
