// SPDX-License-Identifier: MIT
// Keys as programs read them: empty when none, one CP437 character, or a
// two-character code (NUL, scan code) for a special key.
#pragma once

#include <string>

namespace clv {

using Key = std::string;

namespace keys {
inline const Key enter = "\r";
inline const Key esc = "\x1b";
inline const Key backspace = "\b";
inline const Key tab = "\t";
inline const Key f1{"\0;", 2};
inline const Key f2{"\0<", 2};
inline const Key insert{"\0R", 2};
inline const Key del{"\0S", 2};
inline const Key home{"\0G", 2};
inline const Key end{"\0O", 2};
inline const Key up{"\0H", 2};
inline const Key down{"\0P", 2};
inline const Key left{"\0K", 2};
inline const Key right{"\0M", 2};
inline const Key page_up{"\0I", 2};
inline const Key page_down{"\0Q", 2};
}  // namespace keys

// Bits of the keyboard status byte.
namespace kbd {
inline constexpr unsigned insert = 0x80;
inline constexpr unsigned caps_lock = 0x40;
inline constexpr unsigned num_lock = 0x20;
inline constexpr unsigned scroll_lock = 0x10;
}  // namespace kbd

}  // namespace clv
