// SPDX-License-Identifier: MIT
// LETTRIX's opening and its instruction blocks on the keyboard picture.
#include "lessons/lettrix_stages.h"

#include "kit/prompts.h"
#include "lessons/key_lesson_stages.h"
#include "lessons/keyboard_picture.h"
#include "lessons/waits.h"
#include "machine/machine.h"
#include "machine/screen.h"

namespace clv::lessons::lettrix {

using key_lesson::KeyLessonState;
using key_lesson::lesson_enter_wait;
using key_lesson::write_lines;

// Runs the LETTRIX steps that come before the first request, on the lesson state they share: a
// melody with Caps Lock off, then seven text blocks. Each block is written and then held by an
// Enter wait, so call order is reading order. The Shift key frames need the keyboard picture
// already on the screen.
void opening(KeyLessonState& s) {
    Machine& m = s.m;
    // The mark goes to the monochrome screen's memory: on this display nothing shows.
    caps_lock_off(m, 25);
    // MB plays in the background, so the lesson goes on while the melody sounds.
    m.play("mb MN t185 O2 l4 F A A O3 C C F F. O3 G+ A F F C C O2 A A.");
}

void instructions(KeyLessonState& s) {
    Machine& m = s.m;
    Screen& screen = m.screen();
    write_lines(s, {"The computer will be analyzing what is typed, so please do not",
                    "attempt to correct a mis-typed key.  Simply type the requested key,",
                    "and let the computer \"do its thing.\""});
    lesson_enter_wait(s);
    write_lines(s, {"When typing, press the key with a quick, \"striking\" motion.",
                    "Do NOT hold the key down as the key will automatically be repeated.",
                    "This will result in numerous errors."});
    lesson_enter_wait(s);
    write_lines(s, {"Re-run any program in this series by pressing the Esc (Escape) key."});
    lesson_enter_wait(s);
    write_lines(s, {"Also, please just type the letter asked for",
                    "and only press the Enter key when requested."});
    lesson_enter_wait(s);
    write_lines(s, {"Capital letters are typed by pressing the shift key while typing",
                    "the desired letter.  The shift keys are shown by the small",
                    "arrows inside the \"boxes\" on the screen."});
    // Drawn before the wait, so the boxes are on the screen while the student reads about them.
    draw_shift_key_frames(screen);
    lesson_enter_wait(s);
    write_lines(s, {"In a moment you will be asked to type a key.",
                    "The following message and sound will guide you.",
                    "Don't type anything right now, other than pressing Enter."});
    // The pause also discards keys typed during it, so they cannot reach the Enter wait below as
    // wrong keys.
    lesson_pause(m, s.settings.drill_delay);
    screen.newline();
    m.play("MB o3 g");
    // \xdb is the full block of code page 437. The blank after it also ends the hex escape: a hex
    // digit there would be read as part of it.
    screen.print("Type the upper case \xdb   <-- This is what you can expect to see!", End::Stay);
    lesson_enter_wait(s);
    write_lines(s, {"From now on type the key requested."});
    lesson_enter_wait(s);
}

}  // namespace clv::lessons::lettrix
