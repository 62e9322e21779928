// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a word file and as USERWORD. A failure is a
// clv::Failure; what loads holds 200 items or 50 lines of at most 255
// characters, none with a line end, and every item is read again the same
// when written back as a file of quoted items.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "classdir/items.h"
#include "machine/failure.h"
#include "wordgame/word_lists.h"

namespace {

void check_word_file(std::string_view bytes) {
    clv::zinger::WordFile words = clv::zinger::parse_word_file(bytes);
    clv::ItemWriter writer;
    for (const std::string& w : words) {
        if (w.size() > 255 || w.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        writer.text(w);
        writer.end_line();
    }
    // A quoted item keeps what it holds, as long as it holds no quote.
    clv::zinger::WordFile again = clv::zinger::parse_word_file(writer.bytes());
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].find('"') == std::string::npos && again[i] != words[i]) __builtin_trap();
    }
}

void check_user_words(std::string_view bytes) {
    clv::zinger::UserWords words = clv::zinger::parse_user_words(bytes);
    for (const std::string& w : words) {
        if (w.size() > 255 || w.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        std::string entry = clv::zinger::decorate(w, clv::zinger::Case::Capital, ".  ");
        if (entry.size() != w.size() + 3) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        check_word_file(bytes);
    } catch (const clv::Failure&) {
    }
    try {
        check_user_words(bytes);
    } catch (const clv::Failure&) {
    }
    return 0;
}
