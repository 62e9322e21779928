// The settings file CONTROLS: the instructor's choices read by every program at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace clv {

class Disk;

struct Settings {
    int tunes_on = 1;
    int text_exams_on = 1;
    int auto_correct_on = 0;
    int show_names_on = 1;
    int line_speed_on = 0;
    double spare_setting = 0;  // no meaning; written back as read
    std::string message1;
    std::string message2;
    // Field 9: a salted slow hash of the password (older files: the scrambled form).
    std::string password_scrambled;
    std::string file_tag = "QUORb";
    int game_delay = 2000;
    int drill_delay = 8000;
    int user_words_on = 0;
    int user_exams_on = 0;
    bool operator==(const Settings&) const = default;
};

inline constexpr const char* settings_file = "CONTROLS";

// Parse the fourteen fields (failures 62, 15, 13 as the item reader raises them).
Settings parse_settings(std::string_view bytes);
// The one line of the file, ended CR LF.
std::string format_settings(const Settings& settings);
Settings read_settings(Disk& disk);
void write_settings(Disk& disk, const Settings& settings);

// Store the password (taken in capitals) as a salted hash in field 9.
void set_password(Settings& settings, std::string_view plain);
// Whether `typed` (taken in capitals) is the password. A field 9 that is neither
// a hash nor a decodable scramble admits no one.
bool check_password(const Settings& settings, std::string_view typed);

// Whether field 9 already holds a hash. A file in the older scrambled form is
// upgraded by calling set_password with the password admitted at the gate
// before the next save.
bool password_is_hashed(const Settings& settings);
// The plain password of a field 9 in the older scrambled form, or nothing when
// the field is not one (too short or long, or a character that decodes to no capital).
std::optional<std::string> decode_scrambled_password(std::string_view field);

}  // namespace clv
