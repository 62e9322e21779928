// SPDX-License-Identifier: MIT
// The machine's password hasher: salted argon2id hashes made and checked through
// libsodium's calls, wherever the machine takes them from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
// crypto_pwhash_str_verify, with their signatures (password_hasher.cpp checks
// them against the library's header, which nothing else needs to see).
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

}  // namespace clv
