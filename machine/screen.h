// SPDX-License-Identifier: MIT
// The 80x25 text screen model shared by both machines: cells, cursor, colours,
// writing with line ends, scrolling, tabs and zones, and number output. It knows
// nothing of any terminal; the real machine presents it, tests query it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace clv {

struct Cell {
    std::uint8_t ch = ' ';  // CP437 code
    std::uint8_t fg = 7;    // 0-15, 16-31 the same blinking
    std::uint8_t bg = 0;    // 0-7, or 10 (light green)
    bool operator==(const Cell&) const = default;
};

enum class End { Stay, NewLine };
enum class Cursor { Hidden, Shown };

// Sign position and digits of a number as the screen writes it, without the
// trailing blank: " 18.5", "-3", " .5", " 1234567".
std::string format_number(double value);

// A number with no sign position and no blanks, as files hold it: "30000", "-1.5".
std::string plain_number(double value);

class Screen {
  public:
    static constexpr int rows = 25;
    static constexpr int cols = 80;

    Screen();
    // A copy counts as a change of every row to whoever presented the screen
    // assigned to (see row_version).
    Screen(const Screen& other) = default;
    Screen& operator=(const Screen& other);

    // Set the width; only 80 is supported, anything else is illegal_call.
    void set_width(int columns);

    // Blank every cell in the current colours; cursor to 1,1.
    void clear();
    // Move the cursor; rows 1-25, columns 1-80 (outside: illegal_call).
    void locate(int row, int col);
    void locate(int row, int col, Cursor cursor);
    void set_cursor(Cursor cursor);
    // Colours used by the writes that follow.
    void color(int fg, int bg);
    void color(int fg);

    // Write CP437 text at the cursor. End::NewLine then moves to column 1 of the
    // next row, scrolling the screen up at the bottom.
    void print(std::string_view text, End end = End::NewLine);
    // One character at the cursor; the cursor advances, wrapping at column 80.
    void put_char(std::uint8_t ch);
    void newline();
    // Pad with blanks up to column `col` (past it: the next line first).
    void tab(int col);
    // Pad with blanks to the next 14-column zone (1, 15, 29, 43, 57, 71).
    void next_zone();
    // A number: sign position, digits, one trailing blank.
    void print_number(double value, End end = End::Stay);
    // Write a cell directly, cursor untouched.
    void set_cell(int row, int col, Cell cell);

    // One byte into the monochrome adapter's memory at B000h: accepted and kept,
    // shown nowhere (this is a colour display).
    void poke_mono(int offset, std::uint8_t value);
    std::uint8_t peek_mono(int offset) const;

    // Queries.
    int row() const { return m_row; }
    int col() const { return m_col > cols ? cols : m_col; }
    Cursor cursor() const { return m_cursor; }
    int fg() const { return m_fg; }
    int bg() const { return m_bg; }
    const Cell& cell(int row, int col) const;
    // `len` CP437 bytes starting at row, col (clipped at the row's end).
    std::string text(int row, int col, int len) const;
    // The whole row, 80 CP437 bytes.
    std::string row_text(int row) const;
    // The 25 rows as UTF-8 lines, trailing blanks removed, each ended by '\n'.
    std::string dump() const;
    // Changes whenever anything visible changes.
    std::uint64_t version() const { return m_version; }
    // The version at which a cell of the row last changed (row 1-25, unchecked):
    // the rows with a version above the one last shown are the rows to redraw.
    std::uint64_t row_version(int row) const { return m_row_versions[row - 1]; }
    // The 80 cells of a row (row 1-25, unchecked).
    std::span<const Cell, cols> row_cells(int row) const {
        return std::span<const Cell, cols>(&m_cells[static_cast<std::size_t>(row - 1) * cols],
                                           cols);
    }

  private:
    void scroll_up();
    void wrap_if_pending();
    Cell& at(int row, int col);
    void changed_rows(int first, int last);

    std::array<Cell, rows * cols> m_cells{};
    std::array<std::uint8_t, 4096> m_mono{};
    int m_row = 1;
    int m_col = 1;  // cols + 1 means "wrap before the next character"
    int m_fg = 7;
    int m_bg = 0;
    Cursor m_cursor = Cursor::Shown;
    std::uint64_t m_version = 0;
    std::array<std::uint64_t, rows> m_row_versions{};
};

}  // namespace clv
