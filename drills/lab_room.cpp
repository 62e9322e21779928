// SPDX-License-Identifier: MIT
// In a lab, a full class directory names the one where a new student has room.
#include <string>

#include "classdir/lab.h"
#include "drills/prompts.h"
#include "drills/stages.h"
#include "machine/failure.h"

namespace clv::drills {

void show_room_in_lab(DrillsState& s) {
    std::string text;
    try {
        const std::optional<Lab> lab = read_lab(s.m.disk());
        if (!lab) return;
        const std::optional<std::filesystem::path> room = class_with_room(*lab);
        text = room ? "Room in class directory " + class_name(*room) + " of the lab."
                    : "No class directory of the lab has room.";
    } catch (const Failure&) {
        return;  // a LAB that cannot be read is no lab
    }
    if (text.size() > static_cast<std::size_t>(Screen::cols)) text.resize(Screen::cols);
    show(s, 20, 1, text);
}

}  // namespace clv::drills
