// The settings file CONTROLS: its one line of fourteen fields, and the
// password of field 9, kept as a salted slow hash.
#include "common/settings.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>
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

// Run before hashing or verifying. If the initialisation throws, call_once leaves the flag unset
// and the next call tries again.
void sodium_ready() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw Failure(fail::illegal_call, "password library unavailable");
    });
}

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // Only ASCII letters change, whatever the locale; other bytes pass through as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool is_hash(std::string_view field) { return field.starts_with("$argon2"); }

// A flag is not reduced to 0 or 1, so another whole number in the file survives reading and
// saving.
int flag_or_whole(ItemReader& reader) { return static_cast<int>(reader.whole()); }

}  // namespace

std::optional<std::string> decode_scrambled_password(std::string_view field) {
    // One filler and 2 to 12 letters make 3 to 13 characters.
    if (field.size() < 3 || field.size() > 13) return std::nullopt;
    std::string plain;
    for (char c : field.substr(1)) {
        // After the filler, HFY decodes to CAT: H is 72, and 72 - 5 = 67 is C. A code outside A to
        // Z rejects the whole field.
        int code = static_cast<unsigned char>(c) - scramble_offset;
        if (code < 'A' || code > 'Z') return std::nullopt;
        plain.push_back(static_cast<char>(code));
    }
    return plain;
}

// Looks at the prefix only, so a hash whose costs are out of bounds also counts as hashed;
// password_field() tells the two apart.
bool password_is_hashed(const Settings& settings) { return is_hash(settings.password_scrambled); }

// Fields have no names in the file, so the order of these reads is the format and must match
// format_settings(). A failure of the reader leaves before any Settings is returned.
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

// The change is made to the bytes that disk.update() hands over, not to settings read earlier, so
// fields that the caller does not touch keep what the file holds at that point. Returns the
// settings as they were written.
Settings update_settings(Disk& disk, const std::function<void(Settings&)>& change) {
    Settings now;
    disk.update(settings_file, [&](const std::string& bytes) -> std::optional<std::string> {
        now = parse_settings(bytes);
        change(now);
        return format_settings(now);
    });
    return now;
}

// Merges an edit into settings that may have changed since they were read. If drill_delay was read
// as 8000 and edited to 6000, now gets 6000; if game_delay was left at 2000 but now holds 1500,
// the 1500 stays. Where both sides changed a field, the edit wins. A new field in Settings needs
// its own line here, or edits to it are lost.
void apply_changed_fields(Settings& now, const Settings& as_read, const Settings& edited) {
    auto take = [](auto& into, const auto& read, const auto& changed) {
        if (!(changed == read)) into = changed;
    };
    take(now.tunes_on, as_read.tunes_on, edited.tunes_on);
    take(now.text_exams_on, as_read.text_exams_on, edited.text_exams_on);
    take(now.auto_correct_on, as_read.auto_correct_on, edited.auto_correct_on);
    take(now.show_names_on, as_read.show_names_on, edited.show_names_on);
    take(now.line_speed_on, as_read.line_speed_on, edited.line_speed_on);
    take(now.spare_setting, as_read.spare_setting, edited.spare_setting);
    take(now.message1, as_read.message1, edited.message1);
    take(now.message2, as_read.message2, edited.message2);
    take(now.password_scrambled, as_read.password_scrambled, edited.password_scrambled);
    take(now.game_delay, as_read.game_delay, edited.game_delay);
    take(now.drill_delay, as_read.drill_delay, edited.drill_delay);
    take(now.user_words_on, as_read.user_words_on, edited.user_words_on);
    take(now.user_exams_on, as_read.user_exams_on, edited.user_exams_on);
    // The tag is not merged but set to this fixed value on each call.
    now.file_tag = "QUORb";
}

// Checks the cost figures written in a hash before it is verified, because verifying spends the
// memory and time that the field itself names. Salt and hash are not decoded here; only the
// separator between them is required.
bool hash_within_bounds(std::string_view field) {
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
    // Takes one key, its number and the closing character off the front of rest. From m=65536,t=2
    // with key m= and end ',' it stores 65536 and leaves t=2. After a failure rest may be partly
    // consumed, so the caller must give up.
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
    // The order of the calls follows the order in the text, since each one continues where the
    // last stopped.
    if (!number("v=", '$', version) || !number("m=", ',', memory_kib) || !number("t=", ',', time) ||
        !number("p=", '$', lanes)) {
        return false;
    }
    // The libsodium limit is in bytes while m= counts KiB, hence the division.
    const std::uint64_t max_kib = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
    return version == 19 && memory_kib >= 8 && memory_kib <= max_kib && time >= 1 &&
           time <= crypto_pwhash_OPSLIMIT_MODERATE && lanes == 1 &&
           rest.find('$') != std::string_view::npos;
}

// Sorts field 9 by the same tests, in the same order, as check_password(): a hash prefix decides
// first, and the scrambled form is tried only without one.
PasswordField password_field(const Settings& settings) {
    const std::string& field = settings.password_scrambled;
    if (is_hash(field))
        return hash_within_bounds(field) ? PasswordField::Hash : PasswordField::OutOfBounds;
    if (decode_scrambled_password(field)) return PasswordField::Scrambled;
    return PasswordField::Unreadable;
}

void set_password(Settings& settings, std::string_view plain) {
    sodium_ready();
    // check_password() must raise letters in the same way, or a stored password would no longer
    // match.
    std::string upper = capitals(plain);
    char hash[crypto_pwhash_STRBYTES];
    // Fails mainly when the memory for the hash cannot be had; the old field 9 is then still in
    // place. The result is zero-terminated, so it can be assigned as a string.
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
        // Must come before the verify call, which would otherwise run with whatever costs the
        // field names.
        if (!hash_within_bounds(field)) return false;
        sodium_ready();
        return crypto_pwhash_str_verify(field.c_str(), upper.data(), upper.size()) == 0;
    }
    std::optional<std::string> legacy = decode_scrambled_password(field);
    // An undecodable field gives false. An empty entry cannot match either, as a decoded password
    // has at least two letters.
    return legacy && *legacy == upper;
}

}  // namespace clv
