// SPDX-License-Identifier: MIT
// In a lab, a full class directory names the one where a new student has room,
// and at sign-in offers to go on there.
#include <string>

#include "classdir/lab.h"
#include "drills/prompts.h"
#include "drills/stages.h"
#include "machine/failure.h"

namespace clv::drills {

std::optional<std::filesystem::path> show_room_in_lab(DrillsState& s) {
    std::string text;
    std::optional<std::filesystem::path> room;
    try {
        const std::optional<Lab> lab = read_lab(s.m.disk());
        if (!lab) return std::nullopt;
        room = class_with_room(*lab);
        text = room ? "Room in class directory " + class_name(*room) + " of the lab."
                    : "No class directory of the lab has room.";
    } catch (const Failure&) {
        return std::nullopt;  // a LAB that cannot be read is no lab
    }
    if (text.size() > static_cast<std::size_t>(Screen::cols)) text.resize(Screen::cols);
    show(s, 20, 1, text);
    return room;
}

Stage offer_room_in_lab(DrillsState& s) {
    const std::optional<std::filesystem::path> room = show_room_in_lab(s);
    if (!room) {
        space_bar_prompt(s, screen_prompt);
        return Stage::SignIn;
    }
    s.m.flush_keys();
    show(s, 21, 1, "Sign in there");
    if (yes_no_prompt(s, screen_prompt) != Answer::Yes) return Stage::SignIn;
    // The seat goes on in that class directory, the other programs too, as if
    // it had started there: its settings, register and menus.
    s.m.disk().change_dir(*room);
    s.new_names.clear();
    s.current_student = 0;
    read_class_settings(s);
    read_class_data(s);
    return Stage::SignIn;
}

}  // namespace clv::drills
