// SPDX-License-Identifier: MIT
// Fuzz target: any bytes typed at the terminal, decoded into PC key codes as
// the real terminal decodes them, cut anywhere between two reads. Every key is
// one character or a zero and a scan code, and the decoding uses every byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "real/key_codes.h"

namespace {

void check(const clv::real::DecodedKeys& d, std::size_t size, bool complete) {
    for (const clv::Key& key : d.keys) {
        if (key.empty() || key.size() > 2) __builtin_trap();
        if (key.size() == 2 && key[0] != '\0') __builtin_trap();
    }
    if (d.used > size || (complete && d.used != size)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const clv::real::KeySequences sequences = clv::real::KeySequences::common();
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto charset = (data[0] & 1) != 0 ? clv::real::Charset::Utf8 : clv::real::Charset::Ascii;
    // The first read ends where the first byte says; the rest follows it.
    const std::size_t cut = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    clv::real::DecodedKeys first =
        clv::real::decode_keys(bytes.substr(0, cut), sequences, charset, false);
    check(first, cut, false);
    std::string rest(bytes.substr(first.used));
    check(clv::real::decode_keys(rest, sequences, charset, true), rest.size(), true);
    return 0;
}
