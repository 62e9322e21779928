// SPDX-License-Identifier: MIT
// KEYTOUR, the keyboard introduction: the title, the keyboard drawn as its three
// sections, ten screens of text and the Enter key taught by twelve Enter waits,
// the first eight with a blinking Enter key symbol; it leaves for LETTRIX.
#include "lessons/keytour_stages.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "classdir/settings.h"
#include "kit/box.h"
#include "kit/step_guard.h"
#include "lessons/waits.h"
#include "machine/machine.h"
#include "machine/video.h"

namespace clv::lessons::keytour {

namespace {

// Leads the student from the title over the keyboard drawing and the text screens to LETTRIX, with
// each screen ended by the local enter_wait. That wait takes its times from the settings title
// reads, so title has to run first. It then clears the rows from text_first_row down, which
// keyboard moves up to 15 so that the drawing stays while the texts change below it. Flash chooses
// whether a wait shows the Enter key symbol or starts the counts of wrong keys and polls afresh.
enum class Flash { Symbol, Plain };

// The title, the keyboard and the first six text screens carry the counts on from wait to wait;
// the last four text screens each begin at zero.
void enter_wait(KeytourState& s, Flash flash) {
    Screen& screen = s.m.screen();
    if (flash == Flash::Plain) {
        s.wrong_keys = 0;
        s.key_reads = 0;
    } else {
        // Drawn for each flashing wait, because clear_rows below wipes rows 21 to 23 together with
        // the text.
        show(screen, 22, 67, "<\xc4\xc4\xd9", Video::BlinkReverse);
        frame(screen, 21, 66, 23, 71);
    }
    // With a drill_delay of 1000 the reminder is due at 5000 and the automatic Enter pauses 1600.
    // The 64-bit type keeps the products from overflowing an int.
    const EnterWaitStyle style{
        .prompt = "Press Enter key to continue. ",
        .remind_at = std::int64_t{s.settings.drill_delay} * 5,
        .remind_text = "Are you there?  Please press Enter key. ",
        .auto_first_row = 21,
        .auto_line1 = "No, I'll press Enter for you.",
        .auto_line2 = {},
        .auto_pause_ms = std::int64_t{s.settings.drill_delay} * 16 / 10,
        .flush_after_auto = false,
    };
    // The qualified name reaches the shared wait rather than the function of the same name defined
    // here.
    lessons::enter_wait(s.m, style, s.wrong_keys, s.key_reads);
    clear_rows(screen, s.text_first_row, 24);
}

// Up to six lines, rows 15 to 20, stay clear of the symbol's frame, which starts at row 21.
struct TextScreen {
    std::vector<std::string_view> lines;  // from row 15; an empty text is an empty row
    Flash flash;
};

}  // namespace

Stage title(KeytourState& s) {
    Machine& m = s.m;
    Screen& screen = m.screen();
    // The keyboard drawing reaches column 78, so it needs the full 80 columns.
    screen.set_width(80);
    screen.color(7, 0);
    screen.clear();
    show(screen, 8, 26, "Clavitor");
    show(screen, 11, 26, " Keyboard Introduction ", Video::Reverse);
    show(screen, 13, 36, "by the");
    show(screen, 14, 32, "Clavitor team");
    show(screen, 15, 28, "for every keyboarder");
    frame(screen, 6, 21, 17, 55);
    {
        // Only the read runs under this step; a failure in it makes the error screen offer Esc to
        // HELLO.
        const StepGuard reading(s.step, Step::ReadControls);
        s.settings = read_settings(m.disk());
    }
    m.play("MB MN O3 L16 C C#");
    enter_wait(s, Flash::Symbol);
    // The wait cleared rows 20 to 24 only, so the title and its frame are still there until now.
    screen.clear();
    return Stage::Keyboard;
}

Stage keyboard(KeytourState& s) {
    Machine& m = s.m;
    Screen& screen = m.screen();
    if (s.settings.tunes_on != 0) {
        m.play("MB T165 O2 L4 MN F A A O3 C C F F.");
        m.play("O3 G+ A F F C C O2 A A.");
    }
    // The three frames stand side by side without a gap: columns 5 to 16, 17 to 63 and 64 to 78.
    frame(screen, 3, 5, 14, 16);
    frame(screen, 3, 17, 14, 63);
    frame(screen, 3, 64, 14, 78);
    show(screen, 7, 7, "FUNCTION");
    show(screen, 8, 9, "KEYS");
    show(screen, 7, 26, "MAIN KEYBOARD CONTAINING");
    show(screen, 7, 67, "NUMERIC");
    show(screen, 8, 26, "Upper and lower case letters");
    show(screen, 8, 69, "PAD");
    show(screen, 9, 26, "Numbers on top row");
    show(screen, 10, 26, "Special symbols");
    show(screen, 2, 10, "The IBM Personal Computer's keyboard contains three sections.");
    show(screen, 16, 1, "The Function keys are on the left-hand side.");
    show(screen, 17, 1, "The Main Keyboard is in the center.");
    show(screen, 18, 1, "The Numeric Pad is on the right-hand side.");
    show(screen, 19, 1, "The Enter key is also on the right-hand side.");
    // Set before the wait, so that Enter clears the descriptions on rows 16 to 19 but leaves the
    // drawing, which ends at row 14.
    s.text_first_row = 15;
    enter_wait(s, Flash::Symbol);
    return Stage::TextScreens;
}

Stage text_screens(KeytourState& s) {
    // Made on the stack, not kept for the rest of the run.
    const TextScreen screens[] = {
        {{"Let's review the features of the keyboard.",
          "Please do not type any key other than the Enter ",
          "key during this phase of the demonstration."},
         Flash::Symbol},
        {{"Normally, the top row is used to type", "numeric data into the computer.", "",
          "However, the numeric pad can also be used."},
         Flash::Symbol},
        {{"The computer requires an exact answer.  Do not use the",
          "letter l (small L) in place of the number 1.  Although",
          "they look the same, they are entirely different to the computer."},
         Flash::Symbol},
        {{"", "Also, do not enter the letter O when", "the number zero 0 is requested.", ""},
         Flash::Symbol},
        {{"", "The Enter key will be used many times when keyboarding.",
          "From now on the key will not be flashed on the screen.", ""},
         Flash::Symbol},
        {{"", "Just simply press Enter key when requested."}, Flash::Symbol},
        {{"", "", "", "See, it isn't so bad without the flashing key."}, Flash::Plain},
        {{"Press the Esc key to quit a program and return to the",
          "main program selection menu.  Do not press Esc (Escape)",
          "now unless you want to leave this program."},
         Flash::Plain},
        {{"Clavitor is designed to teach you how",
          "to type.  Do not be overly concerned about making errors.", ""},
         Flash::Plain},
        {{"Each of the keyboard's sections will be evaluated,",
          "beginning with the main keyboard, which is the next program."},
         Flash::Plain},
    };
    Screen& screen = s.m.screen();
    for (const TextScreen& text : screens) {
        // Every text starts at row 15 again, on rows the previous wait has cleared.
        screen.locate(s.text_first_row, 1);
        for (std::string_view line : text.lines) screen.print(line, End::NewLine);
        enter_wait(s, text.flash);
    }
    return Stage::Lettrix;
}

Stage start_lettrix(KeytourState& s) {
    // Set before the start, so that a failure in it reaches handle_failure under this step, which
    // resumes at the title without offering Esc.
    s.step = Step::StartLettrix;
    s.m.start_program("LETTRIX.BIN");
    return Stage::Start;
}

Stage start_hello(KeytourState& s) {
    s.step = Step::StartHello;
    s.m.start_program(hello_file);
    return Stage::Start;
}

}  // namespace clv::lessons::keytour
