// SPDX-License-Identifier: MIT
// The settings file CONTROLS: the instructor's choices read by every program at start.
#pragma once

#include <cstddef>
#include <functional>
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
    // Field 9: a salted slow hash of the password (classdir/password.h).
    std::string password_scrambled;
    std::string file_tag = "QUORb";
    int game_delay = 2000;
    int drill_delay = 8000;
    int user_words_on = 0;
    int user_exams_on = 0;
    bool operator==(const Settings&) const = default;
};

inline constexpr const char* settings_file = "CONTROLS";
// What is kept of a longer field 9: more than any password field holds.
inline constexpr std::size_t max_password_field = 256;

// Parse the fourteen fields (failures 62, 15, 13 as the item reader raises them).
Settings parse_settings(std::string_view bytes);
// The one line of the file, ended CR LF.
std::string format_settings(const Settings& settings);
// A read under the shared class lock; an item over 255 characters is failure
// 75, the file damaged.
Settings read_settings(Disk& disk);
// Replaces the file with `settings`. Only where no other run can be saving; a
// save goes through update_settings.
void write_settings(Disk& disk, const Settings& settings);

// A save of CONTROLS while other runs may share the class directory. It takes
// the class lock exclusively, reads the file as it is now, lets `change` apply
// this program's changes to it (apply_changed_fields does that for a program
// that edited a copy), writes the result atomically (always, as a save does)
// and unlocks. It gives back the settings as now on disk. `change` runs once,
// under the lock, and must not touch the disk or wait for the user. A failure
// leaves the file as it was, so the save can be retried whole.
//
//     update_settings(disk, [&](Settings& now) { apply_changed_fields(now, as_read, edited); });
Settings update_settings(Disk& disk, const std::function<void(Settings&)>& change);
// Copies into `now` every field in which `edited` differs from `as_read` (what
// this program read at its start), so a save keeps what others saved meanwhile.
// `file_tag` is set to "QUORb", as every save does.
void apply_changed_fields(Settings& now, const Settings& as_read, const Settings& edited);

}  // namespace clv
