// SPDX-License-Identifier: MIT
// Field 9 of the settings: the salted hash, its bounds, and the older scrambled form.
#include "classdir/password.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>

#include "machine/failure.h"

namespace clv {

namespace {

// Older files keep the password scrambled: one filler character, then each
// letter's code plus scramble_offset. With 5, the capitals A-Z become F-_, all
// printable and none of them a double quote. Such a file is still read so the
// class keeps its instructor; the next save stores the hash instead.
constexpr int scramble_offset = 5;

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool is_hash(std::string_view field) { return field.starts_with("$argon2"); }

}  // namespace

std::optional<std::string> decode_scrambled_password(std::string_view field) {
    if (field.size() < 3 || field.size() > 13) return std::nullopt;
    std::string plain;
    for (char c : field.substr(1)) {
        int code = static_cast<unsigned char>(c) - scramble_offset;
        if (code < 'A' || code > 'Z') return std::nullopt;
        plain.push_back(static_cast<char>(code));
    }
    return plain;
}

bool password_is_hashed(const Settings& settings) { return is_hash(settings.password_scrambled); }

bool hash_within_bounds(std::string_view field) {
    // libsodium writes and reads hash strings shorter than this.
    if (field.size() >= crypto_pwhash_STRBYTES) return false;
    // $argon2id$v=19$m=65536,t=2,p=1$salt$hash (argon2i hashes of older
    // libraries read the same).
    std::string_view rest = field;
    if (rest.starts_with("$argon2id$")) {
        rest.remove_prefix(10);
    } else if (rest.starts_with("$argon2i$")) {
        rest.remove_prefix(9);
    } else {
        return false;
    }
    auto number = [&](std::string_view key, char end, std::uint64_t& value) {
        if (!rest.starts_with(key)) return false;
        rest.remove_prefix(key.size());
        const char* first = rest.data();
        const char* last = rest.data() + rest.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr == first || ptr == last || *ptr != end) return false;
        rest.remove_prefix(static_cast<std::size_t>(ptr - first) + 1);
        return true;
    };
    std::uint64_t version = 0, memory_kib = 0, time = 0, lanes = 0;
    if (!number("v=", '$', version) || !number("m=", ',', memory_kib) || !number("t=", ',', time) ||
        !number("p=", '$', lanes)) {
        return false;
    }
    const std::uint64_t max_kib = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
    return version == 19 && memory_kib >= 8 && memory_kib <= max_kib && time >= 1 &&
           time <= crypto_pwhash_OPSLIMIT_MODERATE && lanes == 1 &&
           rest.find('$') != std::string_view::npos;
}

PasswordField password_field(const Settings& settings) {
    const std::string& field = settings.password_scrambled;
    if (is_hash(field))
        return hash_within_bounds(field) ? PasswordField::Hash : PasswordField::OutOfBounds;
    if (decode_scrambled_password(field)) return PasswordField::Scrambled;
    return PasswordField::Unreadable;
}

void set_password(PasswordHasher& hasher, Settings& settings, std::string_view plain) {
    settings.password_scrambled = hasher.hash(capitals(plain));
}

bool check_password(PasswordHasher& hasher, const Settings& settings, std::string_view typed) {
    const std::string upper = capitals(typed);
    const std::string& field = settings.password_scrambled;
    if (is_hash(field)) return hash_within_bounds(field) && hasher.verify(field, upper);
    std::optional<std::string> legacy = decode_scrambled_password(field);
    return legacy && *legacy == upper;
}

}  // namespace clv
