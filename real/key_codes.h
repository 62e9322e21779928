// SPDX-License-Identifier: MIT
// The keys of the terminal as the programs know them: the bytes the terminal
// sends, decoded into PC key codes (a character, or a zero and a scan code).
// The decoding is a pure function of the bytes; the terminal only reads them
// and says when no more are coming.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/keys.h"
#include "real/terminal_style.h"

namespace clv::real {

// A key the PC keyboard has no code for (an escape sequence nothing here
// knows, Alt with a key other than a letter or a digit): a key like any other
// to a program that waits for one, matching nothing it asks for.
inline const Key unknown_key{"\0\0", 2};

// The escape sequences of the special keys, each with its PC key code.
class KeySequences {
  public:
    // What terminals of the xterm, VT220, rxvt and Linux console kinds send,
    // and the numeric keypad in application mode (ESC O and a letter), on which
    // every key types its character, as with Num Lock on.
    static KeySequences common();
    // Those, with the sequences the terminal description now loaded (ncurses'
    // cur_term) gives its keys over them, but for the numeric keypad's.
    static KeySequences of_terminal();

    // Add a sequence, or give one already known another key (a character, or
    // a zero and a scan code).
    void add(std::string_view sequence, const Key& key);
    // The key a whole sequence stands for, if it is one.
    std::optional<Key> find(std::string_view sequence) const;

  private:
    // Each sequence's place in m_bytes and its key: a hundred of them in 1 kB.
    struct Entry {
        std::uint16_t at = 0;
        std::uint8_t size = 0;
        std::uint8_t key_size = 0;
        char key[2] = {};
    };
    std::string_view bytes_of(const Entry& e) const { return {m_bytes.data() + e.at, e.size}; }
    std::string m_bytes;  // the sequences, one after another
    std::vector<Entry> m_entries;
};

struct DecodedKeys {
    std::vector<Key> keys;
    // Bytes decoded; what follows is the start of a key still coming.
    std::size_t used = 0;
};

// The keys `bytes` make, with `charset` the terminal's character set (UTF-8,
// or one byte a character otherwise). Bytes that make no character are dropped
// by themselves (an invalid UTF-8 byte takes nothing after it with it); an
// escape sequence is one key, or nothing when it is a report rather than a key
// (the mouse, focus). Esc is a key only alone: ESC followed by anything makes
// one key of the two (Alt with a letter or a digit has its PC code). Unless
// `complete`, a key cut short at the end (a lone ESC, part of a sequence or of
// a character) is left for the next call with the bytes that follow; when
// `complete` (nothing more came within the escape delay), it is taken as it is.
DecodedKeys decode_keys(std::string_view bytes, const KeySequences& sequences, Charset charset,
                        bool complete);
// The same, appending the keys to `keys` (whose storage a caller keeps from
// one call to the next); returns the bytes decoded.
std::size_t decode_keys_into(std::string_view bytes, const KeySequences& sequences, Charset charset,
                             bool complete, std::vector<Key>& keys);

// The bytes the terminal has sent on their way to keys. A key cut short (a
// lone ESC, part of an escape sequence or of a character) waits for its rest
// until the escape delay has passed since its last byte came, and is then
// taken as it is: a lone ESC is the Esc key. Times are microseconds on one
// monotonic clock.
class KeyInput {
  public:
    // How long the rest of an escape sequence may take to follow its ESC.
    static constexpr std::int64_t escape_delay_us = 25000;

    KeyInput() = default;
    KeyInput(KeySequences sequences, Charset charset)
        : m_sequences(std::move(sequences)), m_charset(charset) {}

    // Bytes that came at `at_us`: the keys they complete are appended to `keys`.
    void add(std::string_view bytes, std::int64_t at_us, std::vector<Key>& keys);
    // Whether a key is cut short.
    bool cut_short() const { return !m_bytes.empty(); }
    // When the key cut short is taken as it is.
    std::int64_t decided_at_us() const { return m_at_us + escape_delay_us; }
    // At `now_us`, a key cut short whose delay is over is taken as it is (its
    // key, if it makes one, appended to `keys`); whether one was.
    bool settle(std::int64_t now_us, std::vector<Key>& keys);
    // Until when a read without waiting that begins at `now_us` goes on: now,
    // or, while a key is cut short, until it is decided, so that a lone Esc
    // typed before the read is the Esc key to it rather than nothing.
    std::int64_t read_deadline_us(std::int64_t now_us) const {
        return cut_short() && decided_at_us() > now_us ? decided_at_us() : now_us;
    }

  private:
    KeySequences m_sequences;
    Charset m_charset = Charset::Utf8;
    std::string m_bytes;       // bytes read that make no whole key yet
    std::int64_t m_at_us = 0;  // when the last of them came
};

}  // namespace clv::real
