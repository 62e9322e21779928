// SPDX-License-Identifier: MIT
// The title, the passes of a key-by-key lesson and the questions between them.
#include "lessons/key_lesson_stages.h"

#include <string>

#include "classdir/settings.h"
#include "kit/box.h"
#include "kit/step_guard.h"
#include "lessons/key_lesson.h"
#include "lessons/text.h"
#include "lessons/waits.h"
#include "machine/machine.h"
#include "machine/screen.h"
#include "machine/video.h"

namespace clv::lessons::key_lesson {

namespace {

// The stages share one KeyLessonState: each draws its screen through the Machine and returns the
// stage to go on at. The design's keys are copied into key_list, ask_entry gathers the wrong ones
// in missed, and correction_question moves those into key_list for another pass. That circle ends
// when a pass has no miss or the student declines. The title has to come first, because the
// reminders and pauses take their length from the settings it reads.
constexpr std::string_view tune_request = "MF o3 g";
constexpr std::string_view tune_right = "MB MN T254 O2 F+";
constexpr std::string_view tune_wrong = "MB T250 o0 f f f d.";
constexpr std::string_view tune_correct_errors = "mb MNt165 o2 l4 f a a o3 c c f f.";

// Widened before multiplying, so a large delay cannot overflow an int. A drill_delay of 1000 gives
// 3000.
std::int64_t remind_at(const KeyLessonState& s) { return 3 * std::int64_t{s.settings.drill_delay}; }

// Multiplied before dividing: 1005 gives 402, where 4 / 10 on its own would be 0 in whole numbers.
std::int64_t short_pause_ms(const KeyLessonState& s) { return s.settings.drill_delay * 4 / 10; }

Key key_read(KeyLessonState& s) { return lesson_key_read(s.m, s.key_reads, remind_at(s)); }

// Every key of the design, pass 0, nothing missed.
void start_lesson(KeyLessonState& s) {
    // A copy, because correction_question later overwrites key_list while the design has to stay
    // whole for the next run.
    s.key_list = s.design.keys;
    s.missed.clear();
    s.pass_number = 0;
}

enum class Ask { WithTone, WithoutTone };

// Ask for one entry until it is typed right or put off after three misses.
void ask_entry(KeyLessonState& s, int entry, bool last) {
    Machine& m = s.m;
    Screen& screen = m.screen();
    const LessonDesign& design = s.design;
    // Entries count from 1, so entry 1 reads index 0. The reference holds through the call because
    // key_list is replaced only between passes.
    const LessonKey& asked = s.key_list[static_cast<std::size_t>(entry - 1)];
    const std::string label = design.label(asked);
    int attempts = 0;
    design.show_highlight(screen, asked.code);
    clear_text_area(s);
    Ask ask = Ask::WithTone;
    for (;;) {
        if (ask == Ask::WithTone) m.play(tune_request);
        write_text(screen, s.pass_number > 0 ? " Type " : design.first_request(entry, asked));
        write_text(screen, " " + label, Video::BlinkReverse);
        const Key typed = key_read(s);
        const Verdict verdict = judge(asked, typed);
        if (verdict == Verdict::Right) {
            screen.print(" " + std::string(s.phrases.next_praise()), End::NewLine);
            m.play(tune_right);
            // The last key of a pass keeps its highlight: the screen is cleared next.
            if (!last) {
                // Leaves the praise on the screen for a moment; the next entry's clear_text_area
                // wipes it.
                lesson_pause(m, short_pause_ms(s));
                design.remove_highlight(screen, asked.code);
            }
            return;
        }
        ++attempts;
        // Taken at every miss, although the third miss shows the put-off message in its place.
        const std::string_view rebuke = s.phrases.next_rebuke();
        m.play(tune_wrong);
        // One miss is enough: a key typed right at the second try still comes back in the
        // correction pass.
        s.missed.add(asked);
        if (attempts == 3) {
            clear_text_area(s);
            write_text(screen, "We'll type " + label + " later.  Let's try another key.");
            lesson_enter_wait(s);
            // This path does not call remove_highlight; the picture is drawn anew instead.
            design.draw_picture(screen);
            return;
        }
        screen.print(" " + std::string(rebuke), End::NewLine);
        // Correction passes repeat the request without tone or advice. On the first pass the
        // partner key brings the design's advice, and any other wrong key just brings the request
        // and its tone again.
        if (s.pass_number > 0) {
            ask = Ask::WithoutTone;
        } else if (verdict == Verdict::Partner) {
            const LessonDesign::Advice advice = design.advice(entry, asked);
            write_text(screen, advice.text);
            lesson_pause(m, s.settings.drill_delay);
            clear_text_area(s);
            ask = advice.tone_again ? Ask::WithTone : Ask::WithoutTone;
        } else {
            ask = Ask::WithTone;
        }
    }
}

}  // namespace

void clear_text_area(KeyLessonState& s) {
    clear_rows(s.m.screen(), text_area_first, text_area_last);
}

void lesson_enter_wait(KeyLessonState& s) {
    static constexpr EnterWaitStyle style{
        .prompt = "Press Enter key. ",
        .remind_at = 0,
        .remind_text = "Are you there?  Please press Enter! ",
        .auto_first_row = 22,
        .auto_line1 = "You still have not pressed Enter!",
        .auto_line2 = "I'll press it for you.",
        .auto_pause_ms = 0,
        .flush_after_auto = true,
    };
    // The texts are fixed, but both times depend on the settings, so they are filled into a copy
    // at each wait.
    EnterWaitStyle timed = style;
    timed.remind_at = remind_at(s);
    timed.auto_pause_ms = remind_at(s);
    int wrong_keys = 0;
    // Polls counted while keys were asked would otherwise bring the reminder too early.
    s.key_reads = 0;
    enter_wait(s.m, timed, wrong_keys, s.key_reads);
    Screen& screen = s.m.screen();
    if (!s.text_area_set) {
        screen.color(7, 0);
        screen.clear();
        screen.locate(2, 1);
    } else {
        clear_text_area(s);
    }
}

// Rows 18 to 24 hold seven lines; a longer list would run out of the text area.
void write_lines(KeyLessonState& s, const std::vector<std::string_view>& lines) {
    Screen& screen = s.m.screen();
    screen.locate(text_area_first, 1);
    for (std::string_view line : lines) screen.print(line, End::NewLine);
}

Stage title(KeyLessonState& s) {
    Machine& m = s.m;
    Screen& screen = m.screen();
    screen.color(7, 0);
    screen.clear();
    show(screen, 7, 29, "Clavitor");
    show(screen, 9, 28, s.design.heading, Video::Reverse);
    show(screen, 11, 39, "by");
    show(screen, 12, 34, "the Clavitor team");
    show(screen, 13, 30, "for every keyboarding class");
    frame(screen, 5, 22, 15, 59);
    {
        // The block keeps this step to the read alone, since handle_failure offers Esc to HELLO
        // only for ReadControls.
        const StepGuard reading(s.step, Step::ReadControls);
        s.settings = read_settings(m.disk());
    }
    m.play("MB ML O3 L16 C C#");
    lesson_enter_wait(s);
    return Stage::Opening;
}

Stage opening(KeyLessonState& s) {
    s.design.opening(s);
    s.design.draw_picture(s.m.screen());
    // From here lesson_enter_wait clears only the text area, so the waits within the instructions
    // leave the picture standing.
    s.text_area_set = true;
    s.m.screen().locate(text_area_first, 1);
    return Stage::Instructions;
}

Stage instructions(KeyLessonState& s) {
    s.design.instructions(s);
    start_lesson(s);
    return Stage::Pass;
}

Stage pass(KeyLessonState& s) {
    if (s.design.before_pass != nullptr) s.design.before_pass(s);
    const int count = static_cast<int>(s.key_list.size());
    for (int entry = 1; entry <= count; ++entry) ask_entry(s, entry, entry == count);
    // An empty key list also ends here, as nothing was asked and nothing missed.
    if (s.missed.empty()) return Stage::RepeatQuestion;
    // Any number above 0 switches ask_entry to the short request; start_lesson sets it back to 0.
    ++s.pass_number;
    return Stage::CorrectionQuestion;
}

Stage correction_question(KeyLessonState& s) {
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    s.m.play(tune_correct_errors);
    show(screen, 10, 10, "Correct those errors  Y/N?");
    if (!is_yes(key_read(s))) return Stage::RepeatQuestion;
    screen.newline();
    screen.print("Thanks for trying!   I like working with you.", End::Stay);
    // Copied before the clear; the other way round, the next pass would have no keys.
    s.key_list = s.missed.entries();
    s.missed.clear();
    lesson_enter_wait(s);
    // The wait cleared only the text area, so the question is still on the screen until the
    // picture is drawn.
    s.design.draw_picture(screen);
    return Stage::Pass;
}

Stage repeat_question(KeyLessonState& s) {
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    show(screen, 8, 10, " Re-run this program  Y/N?");
    if (!is_yes(key_read(s))) {
        s.step = Step::StartNext;
        s.m.start_program(s.design.next_program);
    }
    s.design.draw_picture(screen);
    // Back to the full key list and pass 0, without the title or instructions; the settings read
    // at the start stay in use.
    start_lesson(s);
    return Stage::Pass;
}

Stage start_hello(KeyLessonState& s) {
    s.step = Step::StartHello;
    s.m.start_program(hello_file);
    return Stage::Start;
}

}  // namespace clv::lessons::key_lesson
