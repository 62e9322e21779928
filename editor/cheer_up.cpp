// SPDX-License-Identifier: MIT
// "Nothing, I'm bored": a tune to cheer the instructor up, whatever the settings say.
#include <array>
#include <string>

#include "editor/prompts.h"
#include "editor/stages.h"

namespace clv::exams {

namespace {

// Played in this order; the first sets the tempo, the length and foreground
// mode for the rest.
constexpr std::array<std::string_view, 7> cheer_up_tune = {
    "MFt175o3l4c 8 C8e8g8g  o4 g8g  e8e ",
    "o3 c8c8 e8g8g  o4g8g  f8f ",
    "o2 b8B8o3d8 a8a   o4 a8a   o4 f8f ",
    "o2 b8b8o3 d8a8a  o4 a8a  e8e ",
    "o3 c8c8e8g8o4 c  o5 c8c o4 g8g ",
    "o3 c8c8e8g8o4 c  o5 c8c  o4 a8a ",
    "o2 b8b8o3 d8a8a2 f+8g8o4 e2 o3 c8 e8e d8a g8 c2",
};

}  // namespace

Stage cheer_up(ExamsState& s) {
    s.step = Step::CheerUp;
    open_screen(s.m, Box{2, 10, 6, 55});
    show(s.m.screen(), 4, 15, "Option n     Nothing, I'm Bored.");
    show(s.m.screen(), 5, 28, "Esc for " + std::string(kind_name(s.kind)) + " Submenu");
    show(s.m.screen(), 8, 15, "Do you want a tune to cheer you up  Y/N?");
    if (answer_of(s.m.get_key()) == Answer::Yes) {
        for (std::string_view part : cheer_up_tune) s.m.play(part);
    }
    return Stage::SubMenu;
}

}  // namespace clv::exams
