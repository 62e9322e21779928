// SPDX-License-Identifier: MIT
// Drawing: the screen model presented through ncursesw, only the cells that
// changed, and the request to enlarge a window too small for it.
#include <curses.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <type_traits>

#include "machine/cp437.h"
#include "real/curses_terminal.h"

namespace clv::real {

bool CursesTerminal::large_enough() const { return LINES >= Screen::rows && COLS >= Screen::cols; }

void CursesTerminal::wait_until_large_enough() {
    m_drawn = false;
    m_cursor_known = false;
    // Keys typed at the request were typed at a screen nobody could see: they
    // are read and thrown away; those already waiting before it stay.
    KeyQueue unseen;
    const std::uint64_t taken = m_keys_taken;
    for (;;) {
        follow_resize();
        if (large_enough()) break;
        wattrset(newscr, A_NORMAL);
        werase(newscr);
        std::string request = enlarge_request(COLS, LINES);
        int row = 0;
        std::size_t at = 0;
        while (at <= request.size() && row < LINES) {
            std::size_t end = request.find('\n', at);
            if (end == std::string::npos) end = request.size();
            for (std::size_t part = at; part < end && row < LINES; part += COLS) {
                mvwaddnstr(newscr, row++, 0, request.c_str() + part,
                           static_cast<int>(std::min<std::size_t>(COLS, end - part)));
            }
            at = end + 1;
        }
        curs_set(0);
        doupdate();
        // Sleep until the window changes.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m_signals.fd(), POLLIN, 0}};
        check_alive();
        if (poll(fds, 2, -1) < 0 && errno != EINTR) gone();
        if ((fds[1].revents & POLLIN) != 0) m_signals.drain();
        if (fds[0].revents != 0) read_input(unseen, fds[0].revents);
        unseen.clear();
        m_keys_taken = taken;
        check_alive();
    }
    werase(newscr);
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

void CursesTerminal::draw_row(int r, const Cell* cells) {
    const std::size_t first = static_cast<std::size_t>(r) * Screen::cols;
    // A row presented again unchanged (the screen rewrote it with the same
    // text) costs one comparison.
    if (m_drawn && std::memcmp(&m_last[first], cells, sizeof(Cell) * Screen::cols) == 0) return;
    for (std::size_t i = 0; i < Screen::cols; ++i) {
        const Cell cell = cells[i];
        if (m_drawn && m_last[first + i] == cell) continue;
        m_last[first + i] = cell;
        const CellStyle style = cell_style(cell.fg, cell.bg, m_palette);
        const short pair = m_palette == Palette::Mono ? short{0} : pair_for(style);
        const bool corner = r == Screen::rows - 1 && i == Screen::cols - 1;
        cchar_t cc = cchar_for(cell, style, pair, m_charset, corner);
        mvwadd_wch(newscr, r, static_cast<int>(i), &cc);
    }
}

void CursesTerminal::show() {
    if (!large_enough()) wait_until_large_enough();
    // Once drawn, the terminal holds m_last (present draws what changes);
    // until then, every row of it is handed over.
    if (!m_drawn) {
        for (int r = 0; r < Screen::rows; ++r)
            draw_row(r, &m_last[static_cast<std::size_t>(r) * Screen::cols]);
    }
    m_drawn = true;
    if (!m_cursor_known || m_cursor_shown != m_cursor) {
        curs_set(m_cursor == Cursor::Shown ? 1 : 0);
        m_cursor_shown = m_cursor;
        m_cursor_known = true;
    }
    wmove(newscr, m_cursor_row - 1, m_cursor_col - 1);
    doupdate();
}

void CursesTerminal::present(const Screen& screen) {
    check_alive();
    follow_stop();
    follow_resize();
    if (!large_enough()) wait_until_large_enough();
    // Only the rows changed since the last screen presented are looked at;
    // on a drawn terminal their changed cells go to ncurses at once.
    const bool same = m_presented == &screen && screen.version() >= m_presented_version;
    for (int r = 1; r <= Screen::rows; ++r) {
        if (same && screen.row_version(r) <= m_presented_version) continue;
        std::span<const Cell, Screen::cols> cells = screen.row_cells(r);
        if (m_drawn) {
            draw_row(r - 1, cells.data());
        } else {
            std::copy(cells.begin(), cells.end(), m_last.begin() + (r - 1) * Screen::cols);
        }
    }
    m_presented = &screen;
    m_presented_version = screen.version();
    m_cursor = screen.cursor();
    m_cursor_row = screen.row();
    m_cursor_col = screen.col();
    show();
}

}  // namespace clv::real
