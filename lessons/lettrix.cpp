// LETTRIX, the main keyboard lesson: its title, the instruction blocks and the
// lesson of 34 keys on the keyboard picture; it leaves for NUMERIC at its end.
#include <memory>
#include <string>

#include "common/box.h"
#include "common/failure.h"
#include "common/keys.h"
#include "common/machine.h"
#include "common/prompts.h"
#include "common/stage_loop.h"
#include "lessons/key_lesson.h"
#include "lessons/keyboard_picture.h"
#include "lessons/programs.h"
#include "lessons/text.h"
#include "lessons/waits.h"

namespace clv::lessons {

namespace {

enum class Stage { Start, Opening, Instructions, Pass, CorrectionQuestion, RepeatQuestion };

// The 34 keys in the order they are asked: entries 1-20 in upper case (entry 10
// the semicolon), 21-34 in lower case.
std::vector<LessonKey> lettrix_keys() {
    struct Row {
        char key, partner;
        int code;
    };
    static constexpr Row rows[] = {
        {'A', 'a', 49}, {'S', 's', 50}, {'D', 'd', 51}, {'F', 'f', 52}, {'G', 'g', 53},
        {'H', 'h', 54}, {'J', 'j', 55}, {'K', 'k', 56}, {'L', 'l', 57}, {';', 0, 70},
        {'F', 'f', 52}, {'K', 'k', 56}, {'E', 'e', 27}, {'U', 'u', 31}, {'C', 'c', 76},
        {'A', 'a', 49}, {'J', 'j', 55}, {'O', 'o', 33}, {'G', 'g', 53}, {'I', 'i', 32},
        {'d', 'D', 63}, {'p', 'P', 46}, {'b', 'B', 89}, {'e', 'E', 39}, {'o', 'O', 45},
        {'a', 'A', 61}, {'c', 'C', 87}, {'/', '?', 94}, {'r', 'R', 40}, {'s', 'S', 62},
        {'.', '>', 93}, {'2', '@', 14}, {'5', '%', 17}, {'8', '*', 20},
    };
    std::vector<LessonKey> keys;
    for (const Row& r : rows) {
        keys.push_back(
            LessonKey{Key(1, r.key), r.partner != 0 ? Key(1, r.partner) : Key(), r.code});
    }
    return keys;
}

std::string key_label(const LessonKey& key) { return key.key; }

std::string first_request(int entry, const LessonKey&) {
    if (entry == 10) return "Type the semicolon.  Do not press shift key.";
    return entry <= 20 ? " Type the upper case " : " Type the lower case ";
}

LessonDesign::Advice shift_advice(int entry, const LessonKey& key) {
    if (entry <= 20) return {" Hold shift key down while typing " + key.key + ".", true};
    return {" Do not shift while typing " + key.key + " .", false};
}

const LessonDesign& design() {
    static const LessonDesign d{
        .keys = lettrix_keys(),
        .draw_picture = draw_keyboard_picture,
        .show_highlight = show_key_highlight,
        .remove_highlight = remove_key_highlight,
        .label = key_label,
        .first_request = first_request,
        .advice = shift_advice,
        .next_program = "NUMERIC.BIN",
    };
    return d;
}

Stage title(LessonRun& run) {
    lesson_title(run, " Main Character Keyboard ");
    return Stage::Opening;
}

Stage opening(LessonRun& run) {
    Machine& m = run.m;
    // The mark goes to the monochrome screen's memory: on this display nothing shows.
    caps_lock_off(m, 25);
    m.play("mb MN t185 O2 l4 F A A O3 C C F F. O3 G+ A F F C C O2 A A.");
    draw_keyboard_picture(m.screen());
    run.phrases = Phrases{};
    run.text_area_set = true;
    m.screen().locate(text_area_first, 1);
    return Stage::Instructions;
}

Stage instructions(LessonRun& run) {
    Machine& m = run.m;
    Screen& screen = m.screen();
    write_lines(run, {"The computer will be analyzing what is typed, so please do not",
                      "attempt to correct a mis-typed key.  Simply type the requested key,",
                      "and let the computer \"do its thing.\""});
    lesson_enter_wait(run);
    write_lines(run, {"When typing, press the key with a quick, \"striking\" motion.",
                      "Do NOT hold the key down as the key will automatically be repeated.",
                      "This will result in numerous errors."});
    lesson_enter_wait(run);
    write_lines(run, {"Re-run any program in this series by pressing the Esc (Escape) key."});
    lesson_enter_wait(run);
    write_lines(run, {"Also, please just type the letter asked for",
                      "and only press the Enter key when requested."});
    lesson_enter_wait(run);
    write_lines(run, {"Capital letters are typed by pressing the shift key while typing",
                      "the desired letter.  The shift keys are shown by the small",
                      "arrows inside the \"boxes\" on the screen."});
    draw_shift_key_frames(screen);
    lesson_enter_wait(run);
    write_lines(run, {"In a moment you will be asked to type a key.",
                      "The following message and sound will guide you.",
                      "Don't type anything right now, other than pressing Enter."});
    lesson_pause(m, run.settings.drill_delay);
    screen.newline();
    m.play("MB o3 g");
    screen.print("Type the upper case \xdb   <-- This is what you can expect to see!", End::Stay);
    lesson_enter_wait(run);
    write_lines(run, {"From now on type the key requested."});
    lesson_enter_wait(run);
    start_lesson(run, design());
    return Stage::Pass;
}

Stage from_step(LessonStep step) {
    switch (step) {
        case LessonStep::Pass:
            return Stage::Pass;
        case LessonStep::CorrectionQuestion:
            return Stage::CorrectionQuestion;
        case LessonStep::RepeatQuestion:
            break;
    }
    return Stage::RepeatQuestion;
}

Stage run_stage(LessonRun& run, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return title(run);
        case Stage::Opening:
            return opening(run);
        case Stage::Instructions:
            return instructions(run);
        case Stage::Pass:
            return from_step(run_pass(run, design()));
        case Stage::CorrectionQuestion:
            return from_step(correction_question(run, design()));
        case Stage::RepeatQuestion:
            return from_step(repeat_question(run, design()));
    }
    return Stage::Start;
}

// Whatever failed, the message, a key, and the lesson again from its title.
Stage handle_failure(LessonRun& run, const Failure& failure) {
    show_lesson_failure(run.m, failure);
    return Stage::Start;
}

}  // namespace

std::unique_ptr<Program> make_lettrix(Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

}  // namespace clv::lessons
