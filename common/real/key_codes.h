// The keys of the terminal as the programs know them. ncurses turns the bytes
// the terminal sends into characters and key codes; these give the PC key code
// for each, as the programs read keys (a character, or a zero and a scan code).
#pragma once

#include <curses.h>

#include "common/keys.h"

namespace clv::real {

// Bind the numeric keypad's application-mode sequences (ESC O and a letter) to
// key codes of their own, over any meaning the terminal description gives some
// of them (Home for 7, Enter for Enter ...), so each types its character.
void define_keypad_keys();

// The PC key code for what get_wch() gave (its result and character); empty for
// keys a PC keyboard has no code for. `toggles_insert` is set for Insert, which
// switches bit 7 of the keyboard status byte.
Key translate_key(int result, wint_t ch, bool& toggles_insert);

}  // namespace clv::real
