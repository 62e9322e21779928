// SPDX-License-Identifier: MIT
// The in-place line entry: editing over the text a row already shows. The pure
// core (cells, cursor, insert mode, keys) is apart from the drawing, so it can be
// tested and fuzzed without a machine. Enter takes the cells from the entry's
// start up to the cursor, as the screen shows them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "machine/keys.h"

namespace clv {

class Screen;

enum class Typing { Over, Insert };

class LineEditor {
  public:
    // Refused: a character typed on the row's last cell, which Enter can never
    // take (the entry ends at the cursor, and the cursor cannot pass that cell);
    // nothing changed.
    enum class Result { Editing, Entered, Refused };

    // Edit `cells`, the row's text from the entry's start to the end of the row
    // (at least one cell); the cursor starts on the first cell, typing over.
    explicit LineEditor(std::string cells);

    // One key: printable characters type over (or insert), except on the last
    // cell; Left, Right, Home and End move; Backspace and Delete remove a
    // character and pull the rest of the row in; Insert switches the typing
    // mode; Enter ends the entry. Other keys are ignored.
    Result press(const Key& key);

    const std::string& cells() const { return m_cells; }
    // 0 is the entry's first cell; never past the last cell.
    int cursor() const { return m_cursor; }
    Typing typing() const { return m_typing; }
    // The cells before the cursor: what Enter takes.
    std::string entered() const { return m_cells.substr(0, static_cast<std::size_t>(m_cursor)); }

  private:
    void type(char ch);
    void remove_at(int index);
    int last() const { return static_cast<int>(m_cells.size()) - 1; }

    std::string m_cells;
    int m_cursor = 0;
    Typing m_typing = Typing::Over;
};

// Write the editor's cells on `row` from `col` in the screen's colours and put
// the cursor on the editor's cursor.
void draw_line_editor(Screen& screen, int row, int col, const LineEditor& editor);

// The entry at the screen's cursor over what the row shows there, reading keys
// from `next_key` until Enter; returns the screen's text from the entry's start
// up to the cursor. A refused key calls `refused` (the machine beeps).
std::string edit_in_place(Screen& screen, const std::function<Key()>& next_key,
                          const std::function<void()>& refused = {});

}  // namespace clv
