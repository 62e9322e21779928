// SPDX-License-Identifier: MIT
// Look at: the exam portion or the words listed on the screen or printed as one
// printer job.
#include <string>

#include "editor/prompts.h"
#include "editor/stages.h"
#include "kit/step_guard.h"

namespace clv::exams {

namespace {

struct Range {
    std::size_t first = 0;  // 0-based, inclusive
    std::size_t end = 0;    // 0-based, exclusive
    int portion = 0;        // 1-3 for the exam, 0 for the words
};

Range portion_range(int portion) {
    const std::size_t first = static_cast<std::size_t>(portion - 1) * portion_line_count;
    return {first, first + portion_line_count, portion};
}

std::string heading(const Range& range) {
    switch (range.portion) {
        case 1:
            return " Exam lines 1 - 8  ";
        case 2:
            return " Exam lines 9 - 16 ";
        case 3:
            return " Exam lines 17 - 24 ";
        default:
            return " Word Zinger ";
    }
}

// Ready: the status port reads exactly DF hex. Not ready: the instructor turns
// it on and presses a key, or gives up with Esc; whether it became ready.
bool wait_for_printer(ExamsState& s) {
    while (s.m.printer_status() != printer_ready) {
        show(s.m.screen(), 18, 15, "Printer is not ready!");
        s.m.beep();
        show(s.m.screen(), 19, 15, "Turn on and press any key.");
        if (s.m.get_key() == keys::esc) return false;
    }
    return true;
}

void print_range(ExamsState& s, const Range& range) {
    const StepGuard printing(s.step, Step::Print);
    const std::vector<std::string>& entries = s.entries();
    s.m.lprint(s.kind == Kind::Exams ? "Progress Test Exam" : "Wacko Words");
    s.m.lprint("");
    s.m.lprint("");
    for (std::size_t n = range.first; n < range.end; ++n) s.m.lprint(entries[n]);
    s.m.end_print_run();
}

void list_range(ExamsState& s, const Range& range) {
    open_screen(s.m);
    Screen& screen = s.m.screen();
    screen.print(heading(range));
    const std::vector<std::string>& entries = s.entries();
    int shown = 0;
    for (std::size_t n = range.first; n < range.end; ++n) {
        screen.print(entries[n]);
        ++shown;
        if (shown == 20 || shown == 40) press_any_key(s, 23);
    }
    press_any_key(s);
}

}  // namespace

Stage look_at(ExamsState& s) {
    s.step = Step::LookAt;
    const std::string kind(kind_name(s.kind));
    open_screen(s.m, Box{2, 8, 6, 55});
    show(s.m.screen(), 4, 15, "Option L     Look at " + kind);
    show(s.m.screen(), 5, 28, "Esc for " + kind + " Submenu");

    Range range{0, word_count, 0};
    if (s.kind == Kind::Exams) {
        std::optional<int> portion = portion_prompt(s);
        if (!portion) return Stage::SubMenu;
        range = portion_range(*portion);
    }
    show(s.m.screen(), 15, 15, "Hard copy  Y/N?");
    Key key = s.m.get_key();
    if (key == keys::esc) return Stage::SubMenu;
    if (answer_of(key) == Answer::Yes) {
        if (wait_for_printer(s)) print_range(s, range);
        return Stage::SubMenu;
    }
    list_range(s, range);
    return Stage::SubMenu;
}

}  // namespace clv::exams
