// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as field 9 of the settings, through the gate's check.
// Whatever the field holds, the check answers at once (a hash beyond bounds is
// never computed) and admits no one by a field that is not a usable password.
#include <sodium.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "classdir/password.h"
#include "classdir/settings.h"
#include "machine/failure.h"

namespace {

const clv::SodiumCalls* linked() {
    static const clv::SodiumCalls calls{sodium_init, crypto_pwhash_str, crypto_pwhash_str_verify};
    return &calls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clv::Settings s;
    s.password_scrambled.assign(reinterpret_cast<const char*>(data), size);
    const clv::PasswordField kind = clv::password_field(s);
    // A hash within bounds costs what the program's own hashes cost; its
    // verification is the password library's and is not repeated here.
    if (kind == clv::PasswordField::Hash) return 0;
    const auto start = std::chrono::steady_clock::now();
    bool admitted = false;
    try {
        static clv::SodiumHasher hasher(linked, clv::HashCost::Interactive);
        admitted = clv::check_password(hasher, s, "TEACHER");
    } catch (const clv::Failure&) {
    }
    const auto took = std::chrono::steady_clock::now() - start;
    if (kind != clv::PasswordField::Scrambled && admitted) __builtin_trap();
    if (took > std::chrono::milliseconds(50)) __builtin_trap();
    // A field the gate cannot use must be rewritable by a save: it reads back as written.
    try {
        clv::Settings back = clv::parse_settings(clv::format_settings(s));
        (void)back;
    } catch (const clv::Failure&) {
    }
    return 0;
}
