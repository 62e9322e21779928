// SPDX-License-Identifier: MIT
// The instructor's password in field 9 of the settings: a salted argon2id hash
// made and checked by a hasher the machine provides, and the older scrambled
// form still read so a class keeps its instructor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/settings.h"

namespace clv {

// Makes and checks argon2id hash strings ("$argon2id$v=19$m=...,t=...,p=1$salt$hash").
class PasswordHasher {
  public:
    virtual ~PasswordHasher() = default;
    // A fresh salted hash of `plain`; failure 5 when the library is missing.
    virtual std::string hash(std::string_view plain) = 0;
    // Whether `hash` is the hash of `plain`; failure 5 when the library is missing.
    virtual bool verify(const std::string& hash, std::string_view plain) = 0;
};

// The three libsodium calls a hasher needs, from wherever the machine takes them
// (linked in, or opened at the first use): sodium_init, crypto_pwhash_str and
// crypto_pwhash_str_verify, with their signatures (password.cpp checks them
// against the library's header, which nothing else needs to see).
struct SodiumCalls {
    int (*init)() = nullptr;
    int (*hash)(char* out, const char* plain, unsigned long long plain_length,
                unsigned long long ops_limit, std::size_t mem_limit) = nullptr;
    int (*verify)(const char* hash, const char* plain, unsigned long long plain_length) = nullptr;
};

// What a hash costs to make. Interactive: libsodium's interactive limits, what
// the class's own hashes cost. Minimum: the same format at libsodium's least
// time and memory, for the simulated machine, where nobody guesses passwords.
enum class HashCost { Interactive, Minimum };

class SodiumHasher final : public PasswordHasher {
  public:
    // `load` gives the calls when first needed (null: the library is missing).
    SodiumHasher(const SodiumCalls* (*load)(), HashCost cost) : m_load(load), m_cost(cost) {}
    std::string hash(std::string_view plain) override;
    bool verify(const std::string& hash, std::string_view plain) override;

  private:
    const SodiumCalls& calls();
    const SodiumCalls* (*m_load)();
    HashCost m_cost;
    const SodiumCalls* m_calls = nullptr;
};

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
