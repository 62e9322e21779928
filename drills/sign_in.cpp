// SPDX-License-Identifier: MIT
// Student sign-in: "Name on disk?", the lettered name list, the typed name, the
// registration of a new student in memory, and the name-clash screen.
#include <string>

#include "drills/prompts.h"
#include "drills/stages.h"
#include "machine/keys.h"

namespace clv::drills {

namespace {

// Settles which register slot belongs to the student at this seat and leaves its number, counted
// from 1, in current_student. A student who is on the disk picks a letter or types the name, as
// the class settings decide; a new one types a name and takes the first free slot, in memory only.
// A slot is free when its name is shorter than two characters, and both the list and the
// registration go by that. Refusals mostly lead back to Stage::SignIn, which asks from the
// beginning.
bool is_free(const Student& student) { return student.name.size() < 2; }

Stage name_list(DrillsState& s) {
    // Only lower-case letters are accepted below, so Caps Lock must be off before a key is read.
    caps_lock_off(s);
    Screen& screen = s.m.screen();
    for (;;) {
        open_screen(s.m, {1, 3, 10, 70});
        s.m.flush_keys();
        show(s, 2, 25, "Clavitor");
        constexpr int columns[3] = {5, 25, 50};
        for (int n = 1; n <= student_count; ++n) {
            const std::string& name = s.students[n - 1].name;
            // A name that begins with two blanks is left off the list.
            if (name.rfind("  ", 0) == 0) continue;
            std::string entry(1, static_cast<char>(96 + n));
            entry += "  ";
            entry += name;
            // Five names to a column: slot 7 gets the letter g (96 + 7), row 5 and column 25.
            show(s, 4 + (n - 1) % 5, columns[(n - 1) / 5], entry);
        }
        show(s, 15, 5, "Select letter. ");
        screen.color(0, 7);
        screen.print("Esc", End::Stay);
        screen.color(7, 0);
        screen.print(" to back up.", End::NewLine);

        const Key key = s.m.get_key();
        if (key == keys::esc) return Stage::SignIn;
        const bool letter = key.size() == 1 && key[0] >= 'a' && key[0] <= 'o';
        if (!letter) {
            s.m.beep();
            show(s, 16, 1, "Type a - o!");
            drill_pause(s);
            continue;
        }
        // The test above leaves only a to o, so n is 1 to 15; c, code 99, gives slot 3.
        const int n = key[0] - 96;
        if (is_free(s.students[n - 1])) {
            s.m.beep();
            show(s, 16, 1, "Select letter next to name.");
            drill_pause(s);
            continue;
        }
        s.current_student = n;
        show(s, 18, 5, "Your selection was " + s.students[n - 1].name + " Y/N?");
        if (answer_of(s.m.get_key()) == Answer::Yes) return Stage::ReportCard;
        s.m.beep();
        show(s, 19, 1, "Try again!");
        drill_pause(s);
    }
}

void name_clash(DrillsState& s, const std::string& name) {
    chime(s, tune_name_clash);
    open_screen(s.m);
    show(s, 8, 10, "We have a problem!");
    show(s, 10, 10, "You said " + name + " is not on this disk.");
    show(s, 11, 10, "Yet this name is on the disk!");
    show(s, 13, 10, "When asked again, if you are sure your");
    show(s, 14, 10, "name is not on this disk, use a nick-name.");
    space_bar_prompt(s, screen_prompt);
}

// The typed name: with `on_disk` (the student answered "Name on disk?" with Y)
// it must be in the register, without it must not.
Stage typed_name(DrillsState& s, bool on_disk) {
    // Entry from row 14 puts the underscores on row 16 and leaves row 18 for the question that
    // follows.
    const std::optional<std::string> entered = name_entry(s, 14);
    if (!entered) {
        s.m.beep();
        return Stage::SignIn;
    }
    const std::string& name = *entered;
    show(s, 18, 15, "Your name is " + name + ".  Right Y/N?");
    if (answer_of(s.m.get_key()) != Answer::Yes) {
        s.m.beep();
        show(s, 19, 15, "Try again!");
        drill_pause(s);
        return Stage::SignIn;
    }
    // 0 stands for no match, as slots count from 1; the search stops at the first equal name.
    int found = 0;
    for (int n = 1; n <= student_count && found == 0; ++n) {
        if (s.students[n - 1].name == name) found = n;
    }
    if (on_disk) {
        if (found != 0) {
            s.current_student = found;
            return Stage::ReportCard;
        }
        show(s, 16, 15, "Not found!  Check spelling.");
        s.m.beep();
        space_bar_prompt(s, screen_prompt);
        return Stage::SignIn;
    }
    // A name must stay unique: the search above stops at the first match, so a second student of
    // that name could not be reached by typing it.
    if (found != 0) {
        name_clash(s, name);
        return Stage::SignIn;
    }
    for (int n = 1; n <= student_count; ++n) {
        if (is_free(s.students[n - 1])) {
            s.students[n - 1].name = name;
            // Queued as well as put in the slot, because the register file is not written here.
            s.new_names.push_back(name);
            s.current_student = n;
            return Stage::MainMenu;
        }
    }
    // Reached only when the name is new and no slot is free.
    s.m.beep();
    show(s, 19, 1, "**Disk full- See instructor **");
    return offer_room_in_lab(s);
}

}  // namespace

Stage sign_in(DrillsState& s) {
    s.step = Step::HubScreen;
    open_screen(s.m, {2, 9, 6, 45});
    for (;;) {
        s.m.flush_keys();
        chime(s, chime_sign_in);
        // An offer left from an earlier error analysis must not show on the report card of whoever
        // signs in next.
        s.rerun_offer = false;
        show(s, 4, 20, "Name on disk?  Y/N");
        show(s, 15, 15, "Esc", Video::Reverse);
        show(s, 15, 18, " to back up.");
        const Key key = s.m.get_key();
        if (key == keys::esc) return Stage::Options;
        if (answer_of(key) == Answer::Yes) {
            return s.settings.show_names_on == 0 ? typed_name(s, true) : name_list(s);
        }
        if (key == "N" || key == "n") return typed_name(s, false);
        // The loop asks again without redrawing the screen, so this hint stays in view.
        show(s, 16, 15, "Type Y or N");
    }
}

}  // namespace clv::drills
