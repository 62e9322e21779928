// SPDX-License-Identifier: MIT
// The in-place line entry: its pure core and the drawing of it on a row.
#include "machine/line_editor.h"

#include <algorithm>
#include <cstdint>

#include "machine/screen.h"

namespace clv {

LineEditor::LineEditor(std::string cells) : m_cells(std::move(cells)) {
    // An entry has at least one cell. (Appended rather than assigned: for an
    // assignment here GCC 12 wrongly warns that the copy may overlap itself.)
    if (m_cells.empty()) m_cells.push_back(' ');
}

void LineEditor::type(char ch) {
    if (m_typing == Typing::Insert) {
        // The row's last cell falls off the end.
        m_cells.insert(static_cast<std::size_t>(m_cursor), 1, ch);
        m_cells.pop_back();
    } else {
        m_cells[static_cast<std::size_t>(m_cursor)] = ch;
    }
    m_cursor = std::min(m_cursor + 1, last());
}

void LineEditor::remove_at(int index) {
    m_cells.erase(static_cast<std::size_t>(index), 1);
    m_cells.push_back(' ');
}

LineEditor::Result LineEditor::press(const Key& key) {
    if (key == keys::enter) return Result::Entered;
    if (key == keys::left) {
        m_cursor = std::max(m_cursor - 1, 0);
    } else if (key == keys::right) {
        m_cursor = std::min(m_cursor + 1, last());
    } else if (key == keys::home) {
        m_cursor = 0;
    } else if (key == keys::end) {
        // Just after the last character that is not a blank.
        std::size_t text_end = m_cells.find_last_not_of(' ');
        int after = text_end == std::string::npos ? 0 : static_cast<int>(text_end) + 1;
        m_cursor = std::min(after, last());
    } else if (key == keys::backspace) {
        if (m_cursor > 0) {
            --m_cursor;
            remove_at(m_cursor);
        }
    } else if (key == keys::del) {
        remove_at(m_cursor);
    } else if (key == keys::insert) {
        m_typing = m_typing == Typing::Over ? Typing::Insert : Typing::Over;
    } else if (key.size() == 1) {
        auto ch = static_cast<std::uint8_t>(key[0]);
        if (ch >= 32 && ch != 127) {
            if (m_cursor == last()) return Result::Refused;
            type(key[0]);
        }
    }
    return Result::Editing;
}

void draw_line_editor(Screen& screen, int row, int col, const LineEditor& editor) {
    const std::string& cells = editor.cells();
    const auto fg = static_cast<std::uint8_t>(screen.fg());
    const auto bg = static_cast<std::uint8_t>(screen.bg());
    for (std::size_t i = 0; i < cells.size() && col + static_cast<int>(i) <= Screen::cols; ++i) {
        screen.set_cell(row, col + static_cast<int>(i),
                        Cell{static_cast<std::uint8_t>(cells[i]), fg, bg});
    }
    screen.locate(row, col + editor.cursor());
}

std::string edit_in_place(Screen& screen, const std::function<Key()>& next_key,
                          const std::function<void()>& refused) {
    const int row = screen.row();
    const int col = screen.col();
    LineEditor editor(screen.text(row, col, Screen::cols - col + 1));
    draw_line_editor(screen, row, col, editor);
    for (;;) {
        const LineEditor::Result result = editor.press(next_key());
        if (result == LineEditor::Result::Entered) break;
        if (result == LineEditor::Result::Refused && refused) refused();
        draw_line_editor(screen, row, col, editor);
    }
    return screen.text(row, col, screen.col() - col);
}

}  // namespace clv
