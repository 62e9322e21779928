// SPDX-License-Identifier: MIT
// Fuzz target: the in-place line entry over random starting text with random
// keys. It never leaves its row, and Enter always gives the screen's text from
// the entry's start column up to the cursor.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/keys.h"
#include "machine/line_editor.h"
#include "machine/screen.h"

namespace {

// Bytes below 16 stand for the editing keys; the rest type themselves.
const std::array<clv::Key, 16> special = {
    clv::keys::enter, clv::keys::backspace, clv::keys::del,  clv::keys::insert,
    clv::keys::home,  clv::keys::end,       clv::keys::left, clv::keys::right,
    clv::keys::esc,   clv::keys::tab,       clv::keys::up,   clv::keys::down,
    clv::keys::f1,    clv::keys::page_up,   "\x7f",          "\x01",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    constexpr int row = 7;
    const int col = 1 + data[0] % clv::Screen::cols;
    const std::size_t text_len = data[1] % (clv::Screen::cols + 1);
    std::size_t pos = 2;

    clv::Screen screen;
    for (int r = 1; r <= clv::Screen::rows; ++r) {
        for (int c = 1; c <= clv::Screen::cols; ++c) {
            std::uint8_t ch =
                pos < size && r == row && c >= col && static_cast<std::size_t>(c - col) < text_len
                    ? data[pos++]
                    : static_cast<std::uint8_t>('a' + (r + c) % 26);
            screen.set_cell(r, c, clv::Cell{ch, 7, 0});
        }
    }
    std::array<std::string, clv::Screen::rows + 1> before{};
    for (int r = 1; r <= clv::Screen::rows; ++r) before[r] = screen.row_text(r);
    screen.locate(row, col);

    std::size_t keys_read = 0;
    std::string taken = clv::edit_in_place(screen, [&]() -> clv::Key {
        ++keys_read;
        if (pos >= size) return clv::keys::enter;
        std::uint8_t b = data[pos++];
        return b < special.size() ? special[b] : clv::Key(1, static_cast<char>(b));
    });

    if (keys_read == 0) __builtin_trap();
    if (screen.row() != row || screen.col() < col) __builtin_trap();
    if (taken != screen.text(row, col, screen.col() - col)) __builtin_trap();
    if (static_cast<int>(taken.size()) > clv::Screen::cols - col) __builtin_trap();
    // Left of the entry and on every other row, nothing changed.
    if (screen.text(row, 1, col - 1) != before[row].substr(0, col - 1)) __builtin_trap();
    for (int r = 1; r <= clv::Screen::rows; ++r) {
        if (r != row && screen.row_text(r) != before[r]) __builtin_trap();
    }
    return 0;
}
