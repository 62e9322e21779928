// SPDX-License-Identifier: MIT
// The settings file CONTROLS: its one line of fourteen fields.
#include "classdir/settings.h"

#include <optional>

#include "classdir/items.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {
namespace {

// Converts the single line of settings to a struct and back, and merges one program's edits into
// what is on disk. Reading and writing go by position alone, so both must list the fields in the
// same order. update_settings parses the current bytes inside the disk's update, lets the caller
// change them and hands back the new line. apply_changed_fields suits that change: it compares the
// copy first read with the edited one and carries over just the differences.
int flag_or_whole(ItemReader& reader) { return static_cast<int>(reader.whole()); }

}  // namespace

Settings parse_settings(std::string_view bytes) {
    ItemReader reader(bytes);
    Settings s;
    s.tunes_on = flag_or_whole(reader);
    s.text_exams_on = flag_or_whole(reader);
    s.auto_correct_on = flag_or_whole(reader);
    s.show_names_on = flag_or_whole(reader);
    s.line_speed_on = flag_or_whole(reader);
    // Read as a number, not a whole one, because the field is a double and a fraction has to
    // survive the next save.
    s.spare_setting = reader.number();
    s.message1 = reader.text();
    s.message2 = reader.text();
    // A field 9 of any length is read, so that one too long to be a password
    // reaches the gate as unusable instead of failing the whole file; what is
    // kept is still too long to be any password.
    s.password_scrambled = reader.text_cut(max_password_field);
    s.file_tag = reader.text();
    s.game_delay = flag_or_whole(reader);
    s.drill_delay = flag_or_whole(reader);
    s.user_words_on = flag_or_whole(reader);
    s.user_exams_on = flag_or_whole(reader);
    return s;
}

// A field added or moved here needs the same step in parse_settings, or the values after it land
// in the wrong members.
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

Settings read_settings(Disk& disk) {
    const std::string bytes = disk.read(settings_file);
    return parse_class_file(settings_file, [&] { return parse_settings(bytes); });
}

void write_settings(Disk& disk, const Settings& settings) {
    disk.write(settings_file, format_settings(settings));
}

Settings update_settings(Disk& disk, const std::function<void(Settings&)>& change) {
    Settings now;
    disk.update(settings_file, [&](const std::string& bytes) -> std::optional<std::string> {
        // If parsing or `change` throws, the callback ends before it returns any contents.
        now = parse_class_file(settings_file, [&] { return parse_settings(bytes); });
        change(now);
        // Unlike update_progress there is no comparison, so a change that alters nothing still
        // returns the full line.
        return format_settings(now);
    });
    return now;
}

// Suppose drill_delay was read as 8000 and another run has since saved 6000. If this program left
// it at 8000, 6000 stays; if it edited the field to 5000, 5000 replaces it. When both changed the
// same field, the later save wins.
void apply_changed_fields(Settings& now, const Settings& as_read, const Settings& edited) {
    // Generic because the fields are of type int, double and std::string.
    auto take = [](auto& into, const auto& read, const auto& changed) {
        if (!(changed == read)) into = changed;
    };
    // Each editable field needs its own line here: one left out would silently keep the value on
    // disk and lose the edit.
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
    // Set outright, without a comparison, so neither the tag on disk nor an edited one is carried
    // through.
    now.file_tag = "QUORb";
}

}  // namespace clv
