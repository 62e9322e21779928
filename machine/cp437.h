// SPDX-License-Identifier: MIT
// The PC character set (code page 437). Text inside the programs is CP437 bytes;
// conversion to and from Unicode happens only at the terminal and in test dumps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clv {

// The Unicode code point that shows CP437 code `code` (0 shows as a blank).
char32_t cp437_to_unicode(std::uint8_t code);

// The CP437 code for a code point, if the character set has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t cp);

// CP437 bytes as UTF-8 text.
std::string cp437_to_utf8(std::string_view cp437);

// One code point encoded as UTF-8.
std::string utf8_encode(char32_t cp);

}  // namespace clv
