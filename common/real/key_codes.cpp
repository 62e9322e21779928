// The keys of the terminal as the programs know them: PC key codes for what
// ncurses read.
#include "common/real/key_codes.h"

#include <curses.h>

#include <optional>

#include "common/cp437.h"

namespace clv::real {

namespace {

// Turns what ncurses read into PC keys, either one character or a zero followed by a scan code.
// define_keypad_keys() gives each keypad sequence a private key code, and translate_key() maps
// that code back through the same table. Other key codes go through ranges and a switch, while
// plain characters end in code page 437.
Key scan(int code) { return Key{'\0', static_cast<char>(code)}; }

// The numeric keypad in application mode (which keypad() asks the terminal for)
// sends ESC O and a letter; every key types its character, as with Num Lock on.
struct KeypadKey {
    const char* sequence;
    char ch;
};
constexpr KeypadKey keypad_keys[] = {
    {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'},
    {"\033Ot", '4'}, {"\033Ou", '5'}, {"\033Ov", '6'}, {"\033Ow", '7'},
    {"\033Ox", '8'}, {"\033Oy", '9'}, {"\033On", '.'}, {"\033Ok", '+'},
    {"\033Om", '-'}, {"\033Oj", '*'}, {"\033Oo", '/'}, {"\033OM", '\r'},
};
// Private codes start just above the highest ncurses code, so they cannot collide with a KEY_
// constant. A code is this base plus the table index.
constexpr int keypad_code_base = KEY_MAX + 1;
constexpr int keypad_count = static_cast<int>(sizeof keypad_keys / sizeof keypad_keys[0]);

}  // namespace

// ncurses keeps these bindings with the screen, so the screen must exist before this is called.
void define_keypad_keys() {
    for (int i = 0; i < keypad_count; ++i) {
        // Code 0 removes the binding the sequence already has, before the new one is made.
        define_key(keypad_keys[i].sequence, 0);
        define_key(keypad_keys[i].sequence, keypad_code_base + i);
    }
}

Key translate_key(int result, wint_t ch, bool& toggles_insert) {
    toggles_insert = false;
    if (result == KEY_CODE_YES) {
        const int keypad_index = static_cast<int>(ch) - keypad_code_base;
        if (keypad_index >= 0 && keypad_index < keypad_count) {
            return Key(1, keypad_keys[keypad_index].ch);
        }
        if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10))) {
            // F1 to F10 have consecutive scan codes: F3 is 0x3B + 2 = 0x3D.
            return scan(0x3B + static_cast<int>(ch - KEY_F(1)));
        }
        if (ch >= static_cast<wint_t>(KEY_F(13)) && ch <= static_cast<wint_t>(KEY_F(22))) {
            return scan(0x54 + static_cast<int>(ch - KEY_F(13)));  // Shift+F1 to F10
        }
        // F11 and F12 are handled here because their scan codes do not continue the F1 to F10 run.
        switch (ch) {
            case KEY_ENTER:
                return keys::enter;
            case KEY_BACKSPACE:
                return keys::backspace;
            case KEY_F(11):
                return scan(0x85);
            case KEY_F(12):
                return scan(0x86);
            case KEY_HOME:
            case KEY_A1:
                return keys::home;
            case KEY_UP:
                return keys::up;
            case KEY_PPAGE:
            case KEY_A3:
                return keys::page_up;
            case KEY_LEFT:
                return keys::left;
            case KEY_B2:
                return scan(0x4C);
            case KEY_RIGHT:
                return keys::right;
            case KEY_END:
            case KEY_C1:
                return keys::end;
            case KEY_DOWN:
                return keys::down;
            case KEY_NPAGE:
            case KEY_C3:
                return keys::page_down;
            case KEY_IC:
                toggles_insert = true;
                return keys::insert;
            case KEY_DC:
                return keys::del;
            case KEY_BTAB:
                return scan(0x0F);
            default:
                return {};
        }
    }
    // Enter and Backspace must be picked out before the control character test below, which would
    // pass 13, 10 and 8 through unchanged.
    if (ch == '\r' || ch == '\n') return keys::enter;
    if (ch == 127 || ch == 8) return keys::backspace;
    if (ch < 32) return Key(1, static_cast<char>(ch));
    // A character with no place in code page 437 gives the empty key.
    if (std::optional<std::uint8_t> code = unicode_to_cp437(static_cast<char32_t>(ch))) {
        return Key(1, static_cast<char>(*code));
    }
    return {};
}

}  // namespace clv::real
