// SPDX-License-Identifier: MIT
// clavitor --set: the class settings listed and set in the class directory, under
// the lock, every other line of the file kept; a refused name or value writes
// nothing and exits with status 2.
#include "app/class_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "classdir/class_options.h"
#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// Checks listing and setting class options by calling the command's function on a simulated class
// directory, and in one test by running the built program. settings_command gathers the status and
// both output streams into an Outcome. The tests then compare that text, the bytes of the options
// file and what read_class_options makes of them, so the writer and the reader are held to the
// same format. Refused settings and damaged files must also leave the directory's files as they
// were.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// An empty `assignment` asks for the list; otherwise it is the "name=value" text. The streams are
// in memory, so the command writes to them as it would to the terminal.
Outcome settings_command(const SimMachine& sim, const std::optional<std::string>& assignment) {
    Outcome o;
    char* out_text = nullptr;
    char* err_text = nullptr;
    std::size_t out_size = 0, err_size = 0;
    std::FILE* out = open_memstream(&out_text, &out_size);
    std::FILE* err = open_memstream(&err_text, &err_size);
    o.status = class_settings_command(sim.dir(), assignment, out, err);
    // The text pointers and sizes are sure to be up to date only after a flush or close, so both
    // streams are closed before the text is copied. The buffers are then the caller's to free.
    std::fclose(out);
    std::fclose(err);
    o.out.assign(out_text, out_size);
    o.err.assign(err_text, err_size);
    std::free(out_text);
    std::free(err_text);
    return o;
}

TEST(ClassSettings, AFreshClassListsEveryOptionOffAndSettingOneWritesOnlyItsLine) {
    SimMachine sim;
    sim.install_data();
    EXPECT_EQ(settings_command(sim, std::nullopt).out,
              "lines-on-screen=off\npractise-missed=off\nhelp-below-target=2\nhelp-errors=10\nhelp-"
              "idle=3\n");
    // Listing shows the defaults without creating the file.
    EXPECT_FALSE(sim.has_file(options_file));

    ASSERT_EQ(settings_command(sim, "lines-on-screen=on").status, 0);
    // The file holds only the option that was set, with a CR LF line end; the others are still
    // listed with their defaults.
    EXPECT_EQ(sim.file(options_file), "lines-on-screen=on\r\n");
    EXPECT_EQ(settings_command(sim, std::nullopt).out,
              "lines-on-screen=on\npractise-missed=off\nhelp-below-target=2\nhelp-errors=10\n"
              "help-idle=3\n");
    EXPECT_TRUE(read_class_options(sim.disk()).lines_on_screen);
    EXPECT_FALSE(read_class_options(sim.disk()).practise_missed);

    ASSERT_EQ(settings_command(sim, "practise-missed=on").status, 0);
    EXPECT_EQ(sim.file(options_file), "lines-on-screen=on\r\npractise-missed=on\r\n");
    EXPECT_EQ(settings_command(sim, std::nullopt).out,
              "lines-on-screen=on\npractise-missed=on\nhelp-below-target=2\nhelp-errors=10\n"
              "help-idle=3\n");
    EXPECT_EQ(read_class_options(sim.disk()),
              (ClassOptions{.lines_on_screen = true, .practise_missed = true}));
    ASSERT_EQ(settings_command(sim, "lines-on-screen=off").status, 0);
    EXPECT_EQ(read_class_options(sim.disk()),
              (ClassOptions{.lines_on_screen = false, .practise_missed = true}));

    // A hand-written file keeps its comments and the lines it does not know.
    sim.put_file(options_file, "# room 12\nlines-on-screen = on\ncolour=green\n");
    // The changed line is written anew without the blanks around its equals sign and keeps its
    // place. The line ends, LF in the fixture, all come out as CR LF.
    ASSERT_EQ(settings_command(sim, "lines-on-screen=off").status, 0);
    EXPECT_EQ(sim.file(options_file), "# room 12\r\nlines-on-screen=off\r\ncolour=green\r\n");
    EXPECT_FALSE(read_class_options(sim.disk()).lines_on_screen);
}

TEST(ClassSettings, AnUnknownNameOrValueIsRefusedWithStatusTwoAndNothingWritten) {
    SimMachine sim;
    sim.install_data();
    const std::string before = sim.file("CONTROLS");
    // Names and values must match exactly, including case and the spelling "practise". The
    // trailing blank in "lines-on-screen=on " is refused here, although the file reader accepts
    // blanks around a value.
    for (const char* bad :
         {"colour=on", "lines-on-screen=yes", "lines-on-screen", "=on", "lines-on-screen=ON",
          "lines-on-screen=on ", "practise-missed=1", "practice-missed=on"}) {
        const Outcome o = settings_command(sim, std::string(bad));
        EXPECT_EQ(o.status, 2) << bad;
        EXPECT_NE(o.err.find("nothing was changed"), std::string::npos) << bad << ": " << o.err;
        EXPECT_FALSE(sim.has_file(options_file)) << bad;
    }
    EXPECT_EQ(sim.file("CONTROLS"), before);

    // Outside a class directory, the real command: status 2, no file made.
    SimMachine empty;
    // The shell changes into the directory first because the program works on the current one.
    // WEXITSTATUS takes the exit code out of the wait status that system() returns.
    const std::string command = "cd '" + empty.dir().string() +
                                "' && '" CLAVITOR_BINARY "' --set lines-on-screen=on 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
    EXPECT_FALSE(empty.has_file(options_file));
    const std::string refused =
        "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "' --set colour=on 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(refused.c_str())), 2);
    EXPECT_FALSE(sim.has_file(options_file));
}

TEST(ClassSettings, ReadingTakesOnlyOnAndOff) {
    struct Case {
        const char* file;
        bool on;
    };
    // These go straight to the parser, without a disk. Blanks and tabs around name and value are
    // dropped, a line starting with # is a comment, and a value other than on or off leaves the
    // option off.
    const Case cases[] = {
        {"lines-on-screen=on\r\n", true},
        {"  lines-on-screen\t=  on  \n", true},
        {"lines-on-screen=on", true},  // no line end
        {"lines-on-screen=off\r\n", false},
        {"# lines-on-screen=on\r\n", false},
        {"lines-on-screen=yes\r\n", false},
        {"lines-on-screen=on\r\nlines-on-screen=off\r\n", false},  // the last line holds
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_class_options(c.file).lines_on_screen, c.on) << c.file;
}

TEST(ClassSettings, SettingOneSaysWhatItChanged) {
    SimMachine sim;
    sim.install_data();
    Outcome o = settings_command(sim, "lines-on-screen=on");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "lines-on-screen is now on (it was off).\n");
    EXPECT_EQ(o.err, "");
    // Setting the value it already has is reported too, with "on" as the old value.
    o = settings_command(sim, "lines-on-screen=on");
    EXPECT_EQ(o.out, "lines-on-screen is now on (it was on).\n");
}

// A line over 255 characters makes the file damaged, as in every class file:
// DRILLS says so, --set lists nothing and changes nothing (status 1).
TEST(ClassSettings, AnOptionsLineOver255CharactersIsADamagedFile) {
    // The limit is tested on both sides: "# " and 253 characters make 255, which is accepted, and
    // "# " with 254 makes 256, which is not. The line end does not count. The last case is 16 +
    // 241 + 1 = 258 characters long.
    const std::string at_most(255, 'x');
    const std::string over(256, 'x');
    struct Case {
        std::string file;
        bool damaged;
    } cases[] = {
        {"# " + at_most.substr(2) + "\r\nlines-on-screen=on\r\n", false},
        {"lines-on-screen=on\r\n" + at_most, false},
        {"# " + over.substr(2) + "\r\nlines-on-screen=on\r\n", true},
        {"lines-on-screen=on\n" + over, true},
        {"lines-on-screen=" + std::string(241, 'o') + "n\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.size());
        SimMachine sim;
        sim.install_data();
        sim.put_file(options_file, c.file);
        const int code = failure_code_of([&] { (void)read_class_options(sim.disk()); });
        // An accepted file has to work for the reader and for the command, and the checks for
        // damage are then skipped.
        if (!c.damaged) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(settings_command(sim, std::nullopt).status, 0);
            continue;
        }
        try {
            (void)read_class_options(sim.disk());
            // Reached only when the read does not throw, which would otherwise let the message
            // check be passed over unnoticed.
            ADD_FAILURE() << "read as options";
        } catch (const Failure& f) {
            EXPECT_EQ(class_file_message(f),
                      "OPTIONS is damaged or too large.  Ask your instructor.");
        }
        // Both forms of the command, listing and setting, must fail with status 1 and print
        // nothing on the output stream.
        for (const std::optional<std::string>& a :
             {std::optional<std::string>{}, std::optional<std::string>{"lines-on-screen=off"}}) {
            const Outcome o = settings_command(sim, a);
            EXPECT_EQ(o.status, 1) << a.value_or("list");
            EXPECT_EQ(o.out, "") << a.value_or("list");
            EXPECT_NE(o.err.find("OPTIONS is damaged or too large"), std::string::npos) << o.err;
        }
        // Byte for byte the same, so the refused setting did not rewrite the damaged file.
        EXPECT_EQ(sim.file(options_file), c.file);
    }
}

}  // namespace
}  // namespace clv
