// SPDX-License-Identifier: MIT
// The instructor's password in field 9 of the settings: a salted argon2id hash
// made and checked by the machine's hasher (machine/password_hasher.h), and the
// older scrambled form still read so a class keeps its instructor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "classdir/settings.h"
#include "machine/password_hasher.h"

namespace clv {

// Store the password (taken in capitals) as a salted hash in field 9.
void set_password(PasswordHasher& hasher, Settings& settings, std::string_view plain);
// Whether `typed` (taken in capitals) is the password. A field 9 that is neither
// a hash within bounds nor a decodable scramble admits no one, at once.
bool check_password(PasswordHasher& hasher, const Settings& settings, std::string_view typed);

// What field 9 holds.
enum class PasswordField {
    Hash,         // a hash this program can check
    OutOfBounds,  // a hash whose memory, time or parallelism is beyond bounds
    Scrambled,    // the older scrambled form
    Unreadable,   // anything else
};
PasswordField password_field(const Settings& settings);
// Whether an argon2 hash string asks for at most what this program's own
// hashes may (time 1 to libsodium's moderate limit, memory 8 KiB to the
// moderate limit, one lane) and fits libsodium's hash strings. Anything else
// is never computed: a hand-edited m=4 GiB or t=4294967295 would hold the gate
// for seconds or for ever.
bool hash_within_bounds(std::string_view field);

// Whether field 9 already holds a hash. A file in the older scrambled form is
// upgraded by calling set_password with the password admitted at the gate
// before the next save.
bool password_is_hashed(const Settings& settings);
// The plain password of a field 9 in the older scrambled form, or nothing when
// the field is not one (too short or long, or a character that decodes to no capital).
std::optional<std::string> decode_scrambled_password(std::string_view field);

}  // namespace clv
