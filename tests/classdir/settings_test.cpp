// SPDX-License-Identifier: MIT
// The settings file: its one line of fourteen fields.
#include "classdir/settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "classdir/password.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// The password field contains commas, so without quotes it would be read as three fields and shift
// those after it. Quotes also keep the outer blanks of message1.
TEST(SettingsFile, RoundTripKeepsEveryField) {
    Settings s;
    s.tunes_on = 0;
    s.auto_correct_on = 1;
    s.spare_setting = 7;
    s.message1 = "  Lunch at 12, then drills, then home  ";
    s.message2 = "";
    s.password_scrambled = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";
    s.file_tag = "QUORb";
    s.game_delay = 800;
    s.drill_delay = 30000;
    s.user_words_on = 1;
    std::string line = format_settings(s);
    EXPECT_EQ(line,
              "0,1,1,1,0,7,\"  Lunch at 12, then drills, then home  \",\"\","
              "\"$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\",\"QUORb\",800,30000,1,0\r\n");
    EXPECT_EQ(parse_settings(line), s);
    // Two passes of reading and writing must give the same bytes, so repeated saves do not alter
    // the line.
    EXPECT_EQ(format_settings(parse_settings(format_settings(parse_settings(line)))), line);
}

// Hand-edited lines are accepted: blanks around numbers and unquoted texts are dropped. The spare
// setting is a number with a fraction, and 2.5 must be written back as 2.5, not rounded to 3.
TEST(SettingsFile, ReadsLfLinesUnquotedTextsAndBlanks) {
    Settings s =
        parse_settings(" 1, 0 ,0,1,0, 2.5,  Hello there ,\"\",\"#FGH\",QUORb,2000,8000,0,1\n");
    EXPECT_EQ(s.text_exams_on, 0);
    EXPECT_EQ(s.spare_setting, 2.5);
    EXPECT_EQ(s.message1, "Hello there");
    EXPECT_EQ(s.password_scrambled, "#FGH");
    EXPECT_EQ(s.drill_delay, 8000);
    EXPECT_EQ(s.user_exams_on, 1);
    EXPECT_EQ(format_settings(s).substr(0, 13), "1,0,0,1,0,2.5");
}

// The first line has a word in field 11, a delay. The second stops after field 11, so reading the
// twelfth fails. The third has a message over the 255-character limit; unlike an overlong password
// field, which is cut, this fails the whole file.
TEST(SettingsFile, WrongKindOrTooFewFields) {
    EXPECT_EQ(failure_code_of([] {
                  parse_settings("1,1,0,1,0,0,\"\",\"\",\"#FG\",\"QUORb\",long,8000,0,0\r\n");
              }),
              fail::type_mismatch);
    EXPECT_EQ(
        failure_code_of([] { parse_settings("1,1,0,1,0,0,\"\",\"\",\"#FG\",\"QUORb\",2000\r\n"); }),
        fail::input_past_end);
    EXPECT_EQ(failure_code_of([] { parse_settings(""); }), fail::input_past_end);
    EXPECT_EQ(
        failure_code_of([] { parse_settings("1,1,0,1,0,0,\"" + std::string(300, 'm') + "\""); }),
        fail::text_too_long);
}

TEST(SettingsFile, ReadAndWriteThroughTheDisk) {
    SimMachine m;
    Settings s;
    s.message1 = "Welcome";
    write_settings(m.disk(), s);
    EXPECT_EQ(read_settings(m.disk()), s);
    EXPECT_EQ(m.disk().read(settings_file), format_settings(s));
}

TEST(UpdateSettings, ASaveKeepsWhatOthersSavedMeanwhile) {
    SimMachine sim;
    Settings as_read;
    as_read.message1 = "Old message";
    Settings theirs = as_read;
    theirs.tunes_on = 0;  // saved by another run after this one read the file
    write_settings(sim.disk(), theirs);

    Settings edited = as_read;
    edited.message1 = "Exams on Friday";
    edited.file_tag = "";
    // Each field is judged by comparing `edited` with `as_read`. tunes_on is equal in both, so the
    // 0 on disk stays, while message1 differs and is taken from the edit. file_tag differs too,
    // yet the value on disk is kept. Passing the settings as first read matters: with other ones,
    // untouched fields would look edited and overwrite someone else's save.
    Settings now =
        update_settings(sim.disk(), [&](Settings& s) { apply_changed_fields(s, as_read, edited); });
    EXPECT_EQ(now.tunes_on, 0);
    EXPECT_EQ(now.message1, "Exams on Friday");
    EXPECT_EQ(now.file_tag, "QUORb");
    EXPECT_EQ(read_settings(sim.disk()), now);
}

TEST(SettingsFile, InstalledCopyAdmitsTheInitialPassword) {
    SimMachine sim;
    PasswordHasher& sim_hasher = sim.passwords();
    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    std::string bytes = data.read(settings_file);
    Settings s = parse_settings(bytes);
    // The installed file must already be in the form that format_settings writes, so saving it
    // unchanged leaves its bytes as they are.
    EXPECT_EQ(format_settings(s), bytes);
    EXPECT_TRUE(password_is_hashed(s));
    // The stored hash carries its own cost parameters, so the simulated machine's least-cost
    // hasher can check it too.
    EXPECT_TRUE(check_password(sim_hasher, s, "clavitor"));
    EXPECT_EQ(s.game_delay, 2000);
    EXPECT_EQ(s.drill_delay, 2000);  // the short delay: a longer pause looks like a hang
    EXPECT_EQ(s.file_tag, "QUORb");
    // The installed messages are held to 50 characters, well below the 255 at which reading would
    // fail.
    EXPECT_LE(s.message1.size(), 50u);
    EXPECT_LE(s.message2.size(), 50u);
}

}  // namespace
}  // namespace clv
