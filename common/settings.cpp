// The settings file CONTROLS: its one line of fourteen fields, and the
// password of field 9, kept as a salted slow hash.
#include "common/settings.h"

#include <sodium.h>

#include <mutex>
#include <optional>

#include "common/disk.h"
#include "common/failure.h"
#include "common/items.h"

namespace clv {
namespace {

// Older files keep the password scrambled: one filler character, then each
// letter's code plus scramble_offset. With 5, the capitals A-Z become F-_, all
// printable and none of them a double quote. Such a file is still read so the
// class keeps its instructor; the next save stores the hash instead.
constexpr int scramble_offset = 5;

void sodium_ready() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw Failure(fail::illegal_call, "password library unavailable");
    });
}

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool is_hash(std::string_view field) { return field.starts_with("$argon2"); }

int flag_or_whole(ItemReader& reader) { return static_cast<int>(reader.whole()); }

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

Settings parse_settings(std::string_view bytes) {
    ItemReader reader(bytes);
    Settings s;
    s.tunes_on = flag_or_whole(reader);
    s.text_exams_on = flag_or_whole(reader);
    s.auto_correct_on = flag_or_whole(reader);
    s.show_names_on = flag_or_whole(reader);
    s.line_speed_on = flag_or_whole(reader);
    s.spare_setting = reader.number();
    s.message1 = reader.text();
    s.message2 = reader.text();
    s.password_scrambled = reader.text();
    s.file_tag = reader.text();
    s.game_delay = flag_or_whole(reader);
    s.drill_delay = flag_or_whole(reader);
    s.user_words_on = flag_or_whole(reader);
    s.user_exams_on = flag_or_whole(reader);
    return s;
}

std::string format_settings(const Settings& s) {
    ItemWriter writer;
    writer.number(s.tunes_on);
    writer.number(s.text_exams_on);
    writer.number(s.auto_correct_on);
    writer.number(s.show_names_on);
    writer.number(s.line_speed_on);
    writer.number(s.spare_setting);
    writer.text(s.message1);
    writer.text(s.message2);
    writer.text(s.password_scrambled);
    writer.text(s.file_tag);
    writer.number(s.game_delay);
    writer.number(s.drill_delay);
    writer.number(s.user_words_on);
    writer.number(s.user_exams_on);
    writer.end_line();
    return writer.bytes();
}

Settings read_settings(Disk& disk) { return parse_settings(disk.read(settings_file)); }

void write_settings(Disk& disk, const Settings& settings) {
    disk.write(settings_file, format_settings(settings));
}

void set_password(Settings& settings, std::string_view plain) {
    sodium_ready();
    std::string upper = capitals(plain);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, upper.data(), upper.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Failure(fail::illegal_call, "password could not be stored");
    }
    settings.password_scrambled = hash;
}

bool check_password(const Settings& settings, std::string_view typed) {
    std::string upper = capitals(typed);
    const std::string& field = settings.password_scrambled;
    if (is_hash(field)) {
        sodium_ready();
        return crypto_pwhash_str_verify(field.c_str(), upper.data(), upper.size()) == 0;
    }
    std::optional<std::string> legacy = decode_scrambled_password(field);
    return legacy && *legacy == upper;
}

}  // namespace clv
