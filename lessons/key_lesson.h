// The key-by-key lesson LETTRIX and NUMERIC share: a pass over a list of keys,
// each shown on the program's picture and judged at once with praise or rebuke,
// correction passes over the missed keys and the question to run it again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "lessons/lesson_rules.h"

namespace clv {
class Failure;
class Machine;
class Screen;
}  // namespace clv

namespace clv::lessons {

// The rows under the picture where instructions, requests and answers go.
inline constexpr int text_area_first = 18;
inline constexpr int text_area_last = 24;

inline constexpr std::string_view tune_request = "MF o3 g";
inline constexpr std::string_view tune_right = "MB MN T254 O2 F+";
inline constexpr std::string_view tune_wrong = "MB T250 o0 f f f d.";
inline constexpr std::string_view tune_correct_errors = "mb MNt165 o2 l4 f a a o3 c c f f.";

// What one program's lesson is made of.
struct LessonDesign {
    // Told on the first pass when the partner of the key was typed.
    struct Advice {
        std::string text;
        bool tone_again = true;  // the request comes with its tone again
    };

    std::vector<LessonKey> keys;
    void (*draw_picture)(Screen&) = nullptr;
    void (*show_highlight)(Screen&, int code) = nullptr;
    void (*remove_highlight)(Screen&, int code) = nullptr;
    // The key as the request and the messages name it.
    std::string (*label)(const LessonKey&) = nullptr;
    // The first pass's request before the blinking key, for entry `entry` (from 1).
    std::string (*first_request)(int entry, const LessonKey&) = nullptr;
    Advice (*advice)(int entry, const LessonKey&) = nullptr;
    // Started when the student does not run the lesson again.
    std::string_view next_program;
};

// What the lesson's screens share for one run of the program.
struct LessonRun {
    explicit LessonRun(Machine& machine) : m(machine) {}

    Machine& m;
    Settings settings;
    // Keyboard polls (milliseconds) since the last Enter wait began.
    std::int64_t key_reads = 0;
    // Whether the picture has been drawn and the text area is in use.
    bool text_area_set = false;
    Phrases phrases;
    std::vector<LessonKey> key_list;
    MissedList missed;
    int pass_number = 0;
};

enum class LessonStep { Pass, CorrectionQuestion, RepeatQuestion };

// The Enter wait of the lessons and its accept: the screen cleared before the
// picture is first drawn, the text area after.
void lesson_enter_wait(LessonRun& run);
void clear_text_area(LessonRun& run);
// Write `lines` one per row from the first row of the text area.
void write_lines(LessonRun& run, const std::vector<std::string_view>& lines);

// The title screen of a key-by-key lesson under its `heading` (reverse video):
// the settings are read, the chime plays and the Enter wait follows.
void lesson_title(LessonRun& run, std::string_view heading);

// A fresh lesson: every key of the design, pass 0, nothing missed.
void start_lesson(LessonRun& run, const LessonDesign& design);
// One pass over the key list.
LessonStep run_pass(LessonRun& run, const LessonDesign& design);
LessonStep correction_question(LessonRun& run, const LessonDesign& design);
// Y starts a new lesson on a fresh picture; any other key starts the design's
// next program.
LessonStep repeat_question(LessonRun& run, const LessonDesign& design);

// The error screen of the key-by-key lessons: whatever failed, the message and
// a key; the lesson then starts again from its title.
void show_lesson_failure(Machine& m, const Failure& failure);

}  // namespace clv::lessons
