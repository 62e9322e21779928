// SPDX-License-Identifier: MIT
// The screen model: writing, line ends, scrolling, tabs, zones and numbers.
#include "machine/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "machine/cp437.h"
#include "machine/failure.h"

namespace clv {

// The sign comes from value < 0 and the digits from the magnitude, so zero gets a blank sign
// position and the zero before the point is at index 0 for either sign: 0.5 prints as "0.5" and
// becomes " .5", while a lone "0" is kept. %G turns to an exponent from ten million up, so
// 12345678 gives " 1.234568E+07".
std::string format_number(double value) {
    std::string sign = value < 0 ? "-" : " ";
    double magnitude = std::fabs(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", magnitude);
    std::string digits = buf;
    // Seven significant digits at most, no trailing zeros, and no zero before the point.
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return sign + digits;
}

std::string plain_number(double value) {
    std::string text = format_number(value);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

Screen::Screen() { clear(); }

// The new version is one above the larger of the two and goes to every row. With this screen at 40
// and the other at 12, all rows become 41; taking over the 12 would leave rows looking older than
// what was last shown, and they would not be redrawn. Self-assignment changes nothing.
Screen& Screen::operator=(const Screen& other) {
    if (this == &other) return *this;
    const std::uint64_t version = std::max(m_version, other.m_version) + 1;
    m_cells = other.m_cells;
    m_mono = other.m_mono;
    m_row = other.m_row;
    m_col = other.m_col;
    m_fg = other.m_fg;
    m_bg = other.m_bg;
    m_cursor = other.m_cursor;
    m_version = version;
    m_row_versions.fill(version);
    return *this;
}

// Rows are 1-based, both ends included and unchecked. Rows changed together share one new version
// number.
void Screen::changed_rows(int first, int last) {
    ++m_version;
    for (int r = first; r <= last; ++r) m_row_versions[r - 1] = m_version;
}

void Screen::set_width(int columns) {
    if (columns != cols)
        throw Failure(fail::illegal_call, "screen width " + std::to_string(columns));
}

// Row by row, 1-based and unchecked: 2,1 is index 80 and 25,80 is index 1999, the last. Callers
// must have settled the range and any pending wrap first.
Cell& Screen::at(int row, int col) { return m_cells[(row - 1) * cols + (col - 1)]; }

const Cell& Screen::cell(int row, int col) const {
    if (row < 1 || row > rows || col < 1 || col > cols) {
        throw Failure(fail::illegal_call, "cell outside the screen");
    }
    return m_cells[(row - 1) * cols + (col - 1)];
}

void Screen::clear() {
    Cell blank{' ', static_cast<std::uint8_t>(m_fg), static_cast<std::uint8_t>(m_bg)};
    m_cells.fill(blank);
    m_row = 1;
    m_col = 1;
    changed_rows(1, rows);
}

// The checks come before the assignments, so a refused move leaves the cursor where it was. The
// version rises but no row version does, since no cell changed. A move also cancels a pending
// wrap, because the column is then at most 80.
void Screen::locate(int row, int col) {
    if (row < 1 || row > rows || col < 1 || col > cols) {
        throw Failure(fail::illegal_call,
                      "cursor to " + std::to_string(row) + "," + std::to_string(col));
    }
    m_row = row;
    m_col = col;
    ++m_version;
}

void Screen::locate(int row, int col, Cursor cursor) {
    locate(row, col);
    set_cursor(cursor);
}

void Screen::set_cursor(Cursor cursor) {
    m_cursor = cursor;
    ++m_version;
}

void Screen::color(int fg, int bg) {
    color(fg);
    if (bg < 0 || bg > 15) throw Failure(fail::illegal_call, "background " + std::to_string(bg));
    m_bg = bg;
}

// The version is left alone: cells already written keep their own colours, so nothing visible
// changes until the next write.
void Screen::color(int fg) {
    if (fg < 0 || fg > 31) throw Failure(fail::illegal_call, "foreground " + std::to_string(fg));
    m_fg = fg;
}

void Screen::scroll_up() {
    // Copying from the top down reads each row before it is overwritten; the other direction would
    // spread the bottom row over the whole screen.
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c <= cols; ++c) at(r, c) = at(r + 1, c);
    }
    // The freed bottom row takes the current colours, not those of the row that moved up. The
    // cursor is left to the caller.
    Cell blank{' ', static_cast<std::uint8_t>(m_fg), static_cast<std::uint8_t>(m_bg)};
    for (int c = 1; c <= cols; ++c) at(rows, c) = blank;
    changed_rows(1, rows);
}

void Screen::newline() {
    m_col = 1;
    if (m_row == rows) {
        scroll_up();
    } else {
        ++m_row;
    }
    ++m_version;
}

// Must run before a cell is addressed from the cursor: with m_col at 81, at() would reach the
// first cell of the next row, or past the array on row 25.
void Screen::wrap_if_pending() {
    if (m_col > cols) newline();
}

void Screen::put_char(std::uint8_t ch) {
    wrap_if_pending();
    at(m_row, m_col) = Cell{ch, static_cast<std::uint8_t>(m_fg), static_cast<std::uint8_t>(m_bg)};
    ++m_col;  // past column 80 the wrap waits for the next character
    changed_rows(m_row, m_row);
}

void Screen::print(std::string_view text, End end) {
    for (char c : text) put_char(static_cast<std::uint8_t>(c));
    // A line that filled its row moves down once, not twice: the wrap was pending.
    if (end == End::NewLine) newline();
}

void Screen::tab(int col) {
    if (col < 1 || col > cols) throw Failure(fail::illegal_call, "tab " + std::to_string(col));
    // A pending wrap is settled first, so a full row counts as column 1 of the next. From column
    // 20, tab(10) goes to the next row and writes nine blanks; at the column already, it writes
    // none.
    wrap_if_pending();
    if (m_col > col) newline();
    while (m_col < col) put_char(' ');
}

void Screen::next_zone() {
    wrap_if_pending();
    constexpr int zone_width = 14;
    // Integer division finds the current zone and the rest gives the start of the one after:
    // column 20 gives (19 / 14 + 1) * 14 + 1 = 29. Columns 71 to 80 give 85, beyond the last zone,
    // so the cursor goes to a new line instead.
    int next = ((m_col - 1) / zone_width + 1) * zone_width + 1;
    if (next > 71) {
        newline();
        return;
    }
    while (m_col < next) put_char(' ');
}

void Screen::print_number(double value, End end) { print(format_number(value) + " ", end); }

void Screen::set_cell(int row, int col, Cell cell) {
    if (row < 1 || row > rows || col < 1 || col > cols) {
        throw Failure(fail::illegal_call, "cell outside the screen");
    }
    at(row, col) = cell;
    changed_rows(row, row);
}

void Screen::poke_mono(int offset, std::uint8_t value) {
    if (offset < 0 || offset >= static_cast<int>(m_mono.size())) {
        throw Failure(fail::illegal_call, "monochrome memory offset " + std::to_string(offset));
    }
    m_mono[offset] = value;
}

std::uint8_t Screen::peek_mono(int offset) const {
    // Unlike poke_mono, a read outside the memory gives 0 rather than a failure.
    if (offset < 0 || offset >= static_cast<int>(m_mono.size())) return 0;
    return m_mono[offset];
}

std::string Screen::text(int row, int col, int len) const {
    std::string out;
    if (row < 1 || row > rows || col < 1) return out;
    // A len of zero or less gives an empty string, and the checks above keep cell() from throwing.
    for (int c = col; c < col + len && c <= cols; ++c) out += static_cast<char>(cell(row, c).ch);
    return out;
}

std::string Screen::row_text(int row) const { return text(row, 1, cols); }

std::string Screen::dump() const {
    std::string out;
    for (int r = 1; r <= rows; ++r) {
        // Blanks are trimmed while the line is still one byte per cell. An empty row still yields
        // its newline, so row numbers can be counted in the output.
        std::string line = row_text(r);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += cp437_to_utf8(line);
        out += '\n';
    }
    return out;
}

}  // namespace clv
