// SPDX-License-Identifier: MIT
// NUMERIC's opening, its instruction blocks and the Num Lock reminder.
#include "lessons/numeric_stages.h"

#include "lessons/key_lesson_stages.h"
#include "lessons/waits.h"
#include "machine/keys.h"
#include "machine/machine.h"

namespace clv::lessons::numeric {

using key_lesson::clear_text_area;
using key_lesson::KeyLessonState;
using key_lesson::lesson_enter_wait;
using key_lesson::write_lines;

// Introduces the numeric pad with a melody and four text blocks, and checks Num Lock ahead of a
// pass. The check loops until the lock reads as on or the student presses Insert; that answer is
// kept in the lesson state, so later checks let the pass begin at once.
void opening(KeyLessonState& s) {
    // l8 makes eighth notes the default; a number after a note, as in C4, overrides it for that
    // note alone.
    if (s.settings.tunes_on != 0) s.m.play("mb MN t185 O2 l8 C E G O3 C4 O2 G E C4.");
}

void instructions(KeyLessonState& s) {
    write_lines(s, {"The numeric pad is the group of keys on the right-hand side.",
                    "It types numbers quickly with one hand, like an adding machine."});
    lesson_enter_wait(s);
    write_lines(s, {"Rest the first three fingers of your right hand on 4 5 6.",
                    "The middle finger rests on the 5.  Reach up for 7 8 9",
                    "and down for 1 2 3.  The thumb types the 0."});
    lesson_enter_wait(s);
    write_lines(s, {"The pad types numbers only while the Num Lock key is on.",
                    "Re-run any program in this series by pressing the Esc (Escape) key."});
    lesson_enter_wait(s);
    write_lines(s, {"From now on type the key requested."});
    lesson_enter_wait(s);
}

void num_lock_reminder(KeyLessonState& s) {
    Machine& m = s.m;
    // After Insert the lock bit is no longer looked at, even if it still reads as off.
    if (s.num_lock_taken_as_on || (m.keyboard_status() & kbd::num_lock) != 0) return;
    clear_text_area(s);
    m.play(tune_are_you_there);
    if (m.lock_states_known()) {
        write_lines(s, {"Num Lock is off, so the pad types arrows instead of numbers.",
                        "Please press the Num Lock key to turn it on.",
                        "If your keyboard shows no Num Lock light, press Insert instead."});
    } else {
        // The terminal tells no lock state: the light may be on already.
        write_lines(s, {"Please make sure the Num Lock light is on, so the pad types numbers.",
                        "If it is off, press the Num Lock key to turn it on.",
                        "Then press Insert to begin."});
    }
    // An Insert typed before the message appeared must not count as its answer.
    m.flush_keys();
    // Num Lock coming on is a change of state, not a key to read, so a plain wait for a key could
    // miss it. Each round therefore looks at the state first and then at one key.
    for (;;) {
        if ((m.keyboard_status() & kbd::num_lock) != 0) break;
        // A deadline of now looks for a key without waiting for one.
        const Key key = m.get_key_until(m.now_ms());
        if (key == keys::esc) m.start_program(hello_file);
        if (key == keys::insert) {
            s.num_lock_taken_as_on = true;
            break;
        }
        // Wait only when no key was found: after another key the next may already be waiting.
        // Without this wait the loop would spin.
        if (key.empty()) m.wait_for_change();
    }
    clear_text_area(s);
}

}  // namespace clv::lessons::numeric
