// The passes of a key-by-key lesson and the questions between them.
#include "lessons/key_lesson.h"

#include "common/box.h"
#include "common/failure.h"
#include "common/machine.h"
#include "common/screen.h"
#include "common/settings.h"
#include "common/video.h"
#include "lessons/text.h"
#include "lessons/waits.h"

namespace clv::lessons {

namespace {

std::int64_t remind_at(const LessonRun& run) { return 3 * std::int64_t{run.settings.drill_delay}; }

std::int64_t short_pause_ms(const LessonRun& run) { return run.settings.drill_delay * 4 / 10; }

Key key_read(LessonRun& run) { return lesson_key_read(run.m, run.key_reads, remind_at(run)); }

enum class Ask { WithTone, WithoutTone };

// Ask for one entry until it is typed right or put off after three misses.
void ask_entry(LessonRun& run, const LessonDesign& design, int entry, bool last) {
    Machine& m = run.m;
    Screen& screen = m.screen();
    const LessonKey& asked = run.key_list[static_cast<std::size_t>(entry - 1)];
    const std::string label = design.label(asked);
    int attempts = 0;
    design.show_highlight(screen, asked.code);
    clear_text_area(run);
    Ask ask = Ask::WithTone;
    for (;;) {
        if (ask == Ask::WithTone) m.play(tune_request);
        write_text(screen, run.pass_number > 0 ? " Type " : design.first_request(entry, asked));
        write_text(screen, " " + label, Video::BlinkReverse);
        const Key typed = key_read(run);
        const Verdict verdict = judge(asked, typed);
        if (verdict == Verdict::Right) {
            screen.print(" " + std::string(run.phrases.next_praise()), End::NewLine);
            m.play(tune_right);
            // The last key of a pass keeps its highlight: the screen is cleared next.
            if (!last) {
                lesson_pause(m, short_pause_ms(run));
                design.remove_highlight(screen, asked.code);
            }
            return;
        }
        ++attempts;
        const std::string_view rebuke = run.phrases.next_rebuke();
        m.play(tune_wrong);
        run.missed.add(asked);
        if (attempts == 3) {
            clear_text_area(run);
            write_text(screen, "We'll type " + label + " later.  Let's try another key.");
            lesson_enter_wait(run);
            design.draw_picture(screen);
            return;
        }
        screen.print(" " + std::string(rebuke), End::NewLine);
        if (run.pass_number > 0) {
            ask = Ask::WithoutTone;
        } else if (verdict == Verdict::Partner) {
            const LessonDesign::Advice advice = design.advice(entry, asked);
            write_text(screen, advice.text);
            lesson_pause(m, run.settings.drill_delay);
            clear_text_area(run);
            ask = advice.tone_again ? Ask::WithTone : Ask::WithoutTone;
        } else {
            ask = Ask::WithTone;
        }
    }
}

}  // namespace

void clear_text_area(LessonRun& run) {
    clear_rows(run.m.screen(), text_area_first, text_area_last);
}

void lesson_enter_wait(LessonRun& run) {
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
    EnterWaitStyle timed = style;
    timed.remind_at = remind_at(run);
    timed.auto_pause_ms = remind_at(run);
    int wrong_keys = 0;
    run.key_reads = 0;
    enter_wait(run.m, timed, wrong_keys, run.key_reads);
    Screen& screen = run.m.screen();
    if (!run.text_area_set) {
        screen.color(7, 0);
        screen.clear();
        screen.locate(2, 1);
    } else {
        clear_text_area(run);
    }
}

void write_lines(LessonRun& run, const std::vector<std::string_view>& lines) {
    Screen& screen = run.m.screen();
    screen.locate(text_area_first, 1);
    for (std::string_view line : lines) screen.print(line, End::NewLine);
}

void start_lesson(LessonRun& run, const LessonDesign& design) {
    run.key_list = design.keys;
    run.missed.clear();
    run.pass_number = 0;
}

LessonStep run_pass(LessonRun& run, const LessonDesign& design) {
    const int count = static_cast<int>(run.key_list.size());
    for (int entry = 1; entry <= count; ++entry) ask_entry(run, design, entry, entry == count);
    if (run.missed.empty()) return LessonStep::RepeatQuestion;
    ++run.pass_number;
    return LessonStep::CorrectionQuestion;
}

LessonStep correction_question(LessonRun& run, const LessonDesign& design) {
    Screen& screen = run.m.screen();
    screen.color(7, 0);
    screen.clear();
    run.m.play(tune_correct_errors);
    show(screen, 10, 10, "Correct those errors  Y/N?");
    if (!is_yes(key_read(run))) return LessonStep::RepeatQuestion;
    screen.newline();
    screen.print("Thanks for trying!   I like working with you.", End::Stay);
    run.key_list = run.missed.entries();
    run.missed.clear();
    lesson_enter_wait(run);
    design.draw_picture(screen);
    return LessonStep::Pass;
}

LessonStep repeat_question(LessonRun& run, const LessonDesign& design) {
    Screen& screen = run.m.screen();
    screen.color(7, 0);
    screen.clear();
    show(screen, 8, 10, " Re-run this program  Y/N?");
    if (!is_yes(key_read(run))) run.m.start_program(design.next_program);
    design.draw_picture(screen);
    start_lesson(run, design);
    return LessonStep::Pass;
}

void lesson_title(LessonRun& run, std::string_view heading) {
    Machine& m = run.m;
    Screen& screen = m.screen();
    screen.color(7, 0);
    screen.clear();
    show(screen, 7, 29, "Clavitor");
    show(screen, 9, 28, heading, Video::Reverse);
    show(screen, 11, 39, "by");
    show(screen, 12, 34, "the Clavitor team");
    show(screen, 13, 30, "for every keyboarding class");
    frame(screen, 5, 22, 15, 59);
    run.settings = read_settings(m.disk());
    m.play("MB ML O3 L16 C C#");
    lesson_enter_wait(run);
}

void show_lesson_failure(Machine& m, const Failure& failure) {
    Screen& screen = m.screen();
    m.beep();
    screen.color(7, 0);
    screen.clear();
    show(screen, 9, 10, "A computer error has just occurred.");
    // A link or a FIFO in the place of a class file is named.
    if (failure.code() == fail::not_regular_file) {
        show(screen, 11, 10, not_regular_file_message(failure.file()));
    }
    m.flush_keys();
    show(screen, 15, 10, "Press any key.");
    m.get_key();
}

}  // namespace clv::lessons
