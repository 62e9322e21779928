// SPDX-License-Identifier: MIT
// libsodium opened when the first password is made or checked.
#include "real/passwords.h"

#include "real/lazy_library.h"

namespace clv::real {

const SodiumCalls* load_sodium() {
    return lazy_library<SodiumCalls>("libsodium.so.23", [](const Symbols& lib, SodiumCalls& c) {
        return lib.find("sodium_init", c.init) && lib.find("crypto_pwhash_str", c.hash) &&
               lib.find("crypto_pwhash_str_verify", c.verify);
    });
}

}  // namespace clv::real
