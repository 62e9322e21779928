// SPDX-License-Identifier: MIT
// The password hasher over libsodium's calls.
#include "machine/password_hasher.h"

#include <sodium.h>

#include <type_traits>

#include "machine/failure.h"

namespace clv {

// The calls' signatures are the library's: the library's functions fill a
// SodiumCalls (an unevaluated check; nothing here links the library).
static_assert(
    std::is_same_v<decltype(SodiumCalls{sodium_init, crypto_pwhash_str, crypto_pwhash_str_verify}),
                   SodiumCalls>);

const SodiumCalls& SodiumHasher::calls() {
    if (!m_calls) {
        const SodiumCalls* loaded = m_load();
        if (!loaded || loaded->init() < 0) {
            throw Failure(fail::illegal_call, "password library unavailable");
        }
        m_calls = loaded;
    }
    return *m_calls;
}

std::string SodiumHasher::hash(std::string_view plain) {
    const SodiumCalls& sodium = calls();
    const bool least = m_cost == HashCost::Minimum;
    char out[crypto_pwhash_STRBYTES];
    if (sodium.hash(out, plain.data(), plain.size(),
                    least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Failure(fail::illegal_call, "password could not be stored");
    }
    return out;
}

bool SodiumHasher::verify(const std::string& hash, std::string_view plain) {
    return calls().verify(hash.c_str(), plain.data(), plain.size()) == 0;
}

}  // namespace clv
