// SPDX-License-Identifier: MIT
// The keys of the terminal as the programs know them: PC key codes for the
// bytes the terminal sends.
#include "real/key_codes.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "machine/cp437.h"

namespace clv::real {

namespace {

Key scan(int code) { return Key{'\0', static_cast<char>(code)}; }

constexpr char esc = '\x1b';

// A PC key code as the tables below hold it: a character, or a zero and a scan
// code. The tables are constant data with no pointers in them, which the
// loader neither relocates nor builds at start.
struct PcKey {
    char ch = '\0';
    char scan = '\0';
};
constexpr PcKey pc_scan(int code) { return {'\0', static_cast<char>(code)}; }
constexpr PcKey up = pc_scan(0x48), down = pc_scan(0x50), left = pc_scan(0x4B),
                right = pc_scan(0x4D), home = pc_scan(0x47), end = pc_scan(0x4F),
                insert = pc_scan(0x52), del = pc_scan(0x53), page_up = pc_scan(0x49),
                page_down = pc_scan(0x51), enter{'\r'};

Key key_of(PcKey k) { return k.ch != '\0' ? Key(1, k.ch) : Key{'\0', k.scan}; }

// The numeric keypad in application mode (which the terminal is switched to)
// sends ESC O and a letter; every key types its character, as with Num Lock on.
struct Sequence {
    char bytes[6];
    PcKey key;
};
constexpr Sequence keypad_keys[] = {
    {"\033Op", {'0'}}, {"\033Oq", {'1'}}, {"\033Or", {'2'}}, {"\033Os", {'3'}},
    {"\033Ot", {'4'}}, {"\033Ou", {'5'}}, {"\033Ov", {'6'}}, {"\033Ow", {'7'}},
    {"\033Ox", {'8'}}, {"\033Oy", {'9'}}, {"\033On", {'.'}}, {"\033Ok", {'+'}},
    {"\033Om", {'-'}}, {"\033Oj", {'*'}}, {"\033Oo", {'/'}}, {"\033OM", enter},
};

// What xterm, VT220, rxvt and the Linux console send for the other keys, in
// either cursor-key mode.
constexpr Sequence common_keys[] = {
    {"\033[A", up},
    {"\033OA", up},
    {"\033[B", down},
    {"\033OB", down},
    {"\033[C", right},
    {"\033OC", right},
    {"\033[D", left},
    {"\033OD", left},
    {"\033[H", home},
    {"\033OH", home},
    {"\033[1~", home},
    {"\033[7~", home},
    {"\033[F", end},
    {"\033OF", end},
    {"\033[4~", end},
    {"\033[8~", end},
    {"\033[2~", insert},
    {"\033[3~", del},
    {"\033[5~", page_up},
    {"\033[6~", page_down},
    {"\033[E", pc_scan(0x4C)},
    {"\033OE", pc_scan(0x4C)},
    {"\033[G", pc_scan(0x4C)},
    {"\033[Z", pc_scan(0x0F)},
    {"\033OP", pc_scan(0x3B)},
    {"\033OQ", pc_scan(0x3C)},
    {"\033OR", pc_scan(0x3D)},
    {"\033OS", pc_scan(0x3E)},
    {"\033[[A", pc_scan(0x3B)},
    {"\033[[B", pc_scan(0x3C)},
    {"\033[[C", pc_scan(0x3D)},
    {"\033[[D", pc_scan(0x3E)},
    {"\033[[E", pc_scan(0x3F)},
    {"\033[11~", pc_scan(0x3B)},
    {"\033[12~", pc_scan(0x3C)},
    {"\033[13~", pc_scan(0x3D)},
    {"\033[14~", pc_scan(0x3E)},
    {"\033[15~", pc_scan(0x3F)},
    {"\033[17~", pc_scan(0x40)},
    {"\033[18~", pc_scan(0x41)},
    {"\033[19~", pc_scan(0x42)},
    {"\033[20~", pc_scan(0x43)},
    {"\033[21~", pc_scan(0x44)},
    {"\033[23~", pc_scan(0x85)},
    {"\033[24~", pc_scan(0x86)},
};

// The loaded terminal description's string for each key that has a PC code
// (kcuu1, kcud1, ... kf22), read from terminfo's variables: tigetstr() builds
// ncurses' table of every capability's name at its first call, 8 kB kept for
// the rest of the run. Made on the stack when read: as a table at namespace
// scope its pointers would be relocated, and so written, at every start.
struct KeyString {
    const char* text;
    PcKey key;
};
std::array<KeyString, 39> terminal_key_strings() {
    return {{{key_up, up},
             {key_down, down},
             {key_left, left},
             {key_right, right},
             {key_home, home},
             {key_a1, home},
             {key_end, end},
             {key_c1, end},
             {key_ppage, page_up},
             {key_a3, page_up},
             {key_npage, page_down},
             {key_c3, page_down},
             {key_b2, pc_scan(0x4C)},
             {key_ic, insert},
             {key_dc, del},
             {key_btab, pc_scan(0x0F)},
             {key_enter, enter},
             {key_f1, pc_scan(0x3B)},
             {key_f2, pc_scan(0x3C)},
             {key_f3, pc_scan(0x3D)},
             {key_f4, pc_scan(0x3E)},
             {key_f5, pc_scan(0x3F)},
             {key_f6, pc_scan(0x40)},
             {key_f7, pc_scan(0x41)},
             {key_f8, pc_scan(0x42)},
             {key_f9, pc_scan(0x43)},
             {key_f10, pc_scan(0x44)},
             {key_f11, pc_scan(0x85)},
             {key_f12, pc_scan(0x86)},
             {key_f13, pc_scan(0x54)},
             {key_f14, pc_scan(0x55)},
             {key_f15, pc_scan(0x56)},
             {key_f16, pc_scan(0x57)},
             {key_f17, pc_scan(0x58)},
             {key_f18, pc_scan(0x59)},
             {key_f19, pc_scan(0x5A)},
             {key_f20, pc_scan(0x5B)},
             {key_f21, pc_scan(0x5C)},
             {key_f22, pc_scan(0x5D)}}};
}

// Alt with a letter or a digit: the PC's scan code for it.
Key alt_key(std::uint8_t ch) {
    static constexpr char letters[] = "qwertyuiopasdfghjklzxcvbnm";
    static constexpr std::uint8_t codes[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                             0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                                             0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
    for (std::size_t i = 0; i < sizeof codes; ++i) {
        if (letters[i] == static_cast<char>(ch)) return scan(codes[i]);
    }
    if (ch >= '1' && ch <= '9') return scan(0x78 + (ch - '1'));
    if (ch == '0') return scan(0x81);
    return unknown_key;
}

// One key read at the start of `bytes`.
struct Step {
    enum Kind { Made, Nothing, Incomplete } kind = Nothing;
    Key key;
    std::size_t size = 1;
};

bool continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// A character: its code point and size; a bad byte gives Nothing of size 1 (or
// the lead and the continuation bytes that came before the one that broke it).
Step character(std::string_view bytes, std::size_t at, Charset charset, bool complete,
               char32_t& cp) {
    const auto b = static_cast<std::uint8_t>(bytes[at]);
    Step step;
    if (b < 0x80 || charset != Charset::Utf8) {
        cp = b;
        step.kind = Step::Made;
        return step;
    }
    std::size_t size = 0;
    std::uint8_t low = 0x80;   // the bounds of the second byte: no overlong forms,
    std::uint8_t high = 0xBF;  // no surrogates, nothing past U+10FFFF
    if (b >= 0xC2 && b <= 0xDF) {
        size = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        size = 3;
        cp = b & 0x0F;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        size = 4;
        cp = b & 0x07;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return step;  // not a lead byte
    }
    for (std::size_t k = 1; k < size; ++k) {
        if (at + k >= bytes.size()) {
            if (!complete) step.kind = Step::Incomplete;
            step.size = k;
            return step;
        }
        const auto c = static_cast<std::uint8_t>(bytes[at + k]);
        const bool fits = k == 1 ? c >= low && c <= high : continuation(c);
        if (!fits) {
            step.size = k;
            return step;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    step.kind = Step::Made;
    step.size = size;
    return step;
}

Key key_of_character(char32_t cp) {
    if (cp == '\r' || cp == '\n') return keys::enter;
    if (cp == 127 || cp == 8) return keys::backspace;
    if (cp < 32) return Key(1, static_cast<char>(cp));
    if (std::optional<std::uint8_t> code = unicode_to_cp437(cp)) {
        return Key(1, static_cast<char>(*code));
    }
    return {};
}

Step decode_one(std::string_view bytes, std::size_t at, const KeySequences& sequences,
                Charset charset, bool complete);

// An escape sequence or Alt with a key, from the ESC at `at`.
Step escape(std::string_view bytes, std::size_t at, const KeySequences& sequences, Charset charset,
            bool complete) {
    const std::size_t n = bytes.size();
    Step step;
    auto cut_short = [&](std::size_t size) {
        // What came of a sequence before the escape delay ran out is one key.
        step.kind = complete ? Step::Made : Step::Incomplete;
        step.key = unknown_key;
        step.size = size;
        return step;
    };
    if (at + 1 >= n) {
        if (!complete) return cut_short(1);
        step.kind = Step::Made;
        step.key = keys::esc;  // a lone Esc
        return step;
    }
    const char next = bytes[at + 1];
    if (next == '[' || next == 'O') {
        std::size_t j = at + 2;
        while (j < n && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;  // parameters
        while (j < n && bytes[j] >= 0x20 && bytes[j] <= 0x2F) ++j;  // intermediates
        if (j >= n) return cut_short(n - at);
        const auto final_byte = static_cast<std::uint8_t>(bytes[j]);
        if (final_byte < 0x40 || final_byte > 0x7E) {
            // Broken off by a byte that cannot end it: what came is one key.
            step.kind = Step::Made;
            step.key = unknown_key;
            step.size = j - at;
            return step;
        }
        std::size_t end = j + 1;
        const std::string_view params = bytes.substr(at + 2, j - at - 2);
        bool report = false;
        if (next == '[' && final_byte == '[' && params.empty()) {
            // The Linux console's F1-F5: ESC [ [ and a letter.
            if (end >= n) return cut_short(n - at);
            ++end;
        } else if (next == '[' && final_byte == 'M' && params.empty()) {
            // A mouse report of the oldest form: three bytes follow.
            if (end + 3 > n) {
                if (!complete) return cut_short(n - at);
                end = n;
            } else {
                end += 3;
            }
            report = true;
        } else if (next == '[') {
            // Mouse reports with numbers (ESC [ < ... M/m, ESC [ b;x;y M) and
            // focus reports (ESC [ I, ESC [ O).
            report = ((final_byte == 'M' || final_byte == 'm') && !params.empty()) ||
                     ((final_byte == 'I' || final_byte == 'O') && params.empty());
        }
        step.size = end - at;
        if (report) return step;  // Nothing
        step.kind = Step::Made;
        const std::optional<Key> key = sequences.find(bytes.substr(at, step.size));
        step.key = key ? *key : unknown_key;
        return step;
    }
    // Alt with a key: ESC and the key's own bytes make one key.
    Step rest = decode_one(bytes, at + 1, sequences, charset, complete);
    if (rest.kind == Step::Incomplete) return cut_short(1 + rest.size);
    step.kind = Step::Made;
    step.size = 1 + rest.size;
    const auto b = static_cast<std::uint8_t>(next);
    step.key = rest.size == 1 && b > 32 && b < 127 ? alt_key(b) : unknown_key;
    return step;
}

Step decode_one(std::string_view bytes, std::size_t at, const KeySequences& sequences,
                Charset charset, bool complete) {
    if (bytes[at] == esc) return escape(bytes, at, sequences, charset, complete);
    char32_t cp = 0;
    Step step = character(bytes, at, charset, complete, cp);
    if (step.kind != Step::Made) return step;
    step.key = key_of_character(cp);
    if (step.key.empty()) step.kind = Step::Nothing;  // no PC code for it
    return step;
}

}  // namespace

KeySequences KeySequences::common() {
    KeySequences s;
    for (const Sequence& k : common_keys) s.add(k.bytes, key_of(k.key));
    for (const Sequence& k : keypad_keys) s.add(k.bytes, key_of(k.key));
    return s;
}

KeySequences KeySequences::of_terminal() {
    KeySequences s = common();
    for (const KeyString& k : terminal_key_strings()) {
        const char* text = k.text;
        // An absent capability is nullptr, a cancelled one the pointer value -1.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        if (!text || text == reinterpret_cast<const char*>(-1) || text[0] != esc) continue;
        s.add(text, key_of(k.key));
    }
    for (const Sequence& k : keypad_keys) s.add(k.bytes, key_of(k.key));
    return s;
}

void KeySequences::add(std::string_view sequence, const Key& key) {
    if (key.empty() || key.size() > 2 || sequence.size() > 255 || m_bytes.size() > 60000) return;
    Entry entry;
    entry.key_size = static_cast<std::uint8_t>(key.size());
    key.copy(entry.key, key.size());
    for (Entry& e : m_entries) {
        if (bytes_of(e) == sequence) {
            e.key_size = entry.key_size;
            std::copy(entry.key, entry.key + 2, e.key);
            return;
        }
    }
    entry.at = static_cast<std::uint16_t>(m_bytes.size());
    entry.size = static_cast<std::uint8_t>(sequence.size());
    m_bytes.append(sequence);
    m_entries.push_back(entry);
}

std::optional<Key> KeySequences::find(std::string_view sequence) const {
    for (const Entry& e : m_entries) {
        if (bytes_of(e) == sequence) return Key(e.key, e.key_size);
    }
    return std::nullopt;
}

std::size_t decode_keys_into(std::string_view bytes, const KeySequences& sequences, Charset charset,
                             bool complete, std::vector<Key>& keys) {
    std::size_t used = 0;
    while (used < bytes.size()) {
        Step step = decode_one(bytes, used, sequences, charset, complete);
        if (step.kind == Step::Incomplete) break;
        if (step.kind == Step::Made) keys.push_back(std::move(step.key));
        used += step.size;
    }
    return used;
}

void KeyInput::add(std::string_view bytes, std::int64_t at_us, std::vector<Key>& keys) {
    m_bytes.append(bytes);
    m_at_us = at_us;
    m_bytes.erase(0, decode_keys_into(m_bytes, m_sequences, m_charset, false, keys));
}

bool KeyInput::settle(std::int64_t now_us, std::vector<Key>& keys) {
    if (m_bytes.empty() || now_us < decided_at_us()) return false;
    m_bytes.erase(0, decode_keys_into(m_bytes, m_sequences, m_charset, true, keys));
    return true;
}

DecodedKeys decode_keys(std::string_view bytes, const KeySequences& sequences, Charset charset,
                        bool complete) {
    DecodedKeys out;
    out.used = decode_keys_into(bytes, sequences, charset, complete, out.keys);
    return out;
}

}  // namespace clv::real
