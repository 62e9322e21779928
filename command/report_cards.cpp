// SPDX-License-Identifier: MIT
// Option a: the results of one student or of all, on the screen or on the
// printer, and for a class kept on several disks the same for each further disk.
#include <optional>
#include <string>
#include <vector>

#include "command/lab_class.h"
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"
#include "kit/step_guard.h"

namespace clv::quorb {

namespace {

struct Choices {
    bool multiple_disks = false;
    int student = 0;  // 1-15; 0: all students
    bool hard_copy = false;
};

enum class Chosen { Report, OptionScreen, Menu };

void start_line(Screen& screen) {
    if (screen.col() != 1) screen.newline();
}

// In a lab, the line that names the class directory of a part of the report,
// the register held; nothing for a class on its own.
std::optional<std::string> part_label(QuorbState& s) {
    if (!in_lab(s)) return std::nullopt;
    return held_class_text(s, "Class directory ", " of the lab", Screen::cols - 1);
}

// The screen report, a page at a time: the heading on rows 1-2 of every page
// and whole students on rows 3-22 under it, above the prompt row. A student
// that does not fit on the rest of a page starts the next, after a key when
// the page holds lines the instructor has not seen yet.
class ScreenListing {
  public:
    explicit ScreenListing(QuorbState& s) : m_s(s) {}

    void heading() {
        m_s.m.screen().clear();
        show(m_s, 1, 12, " - - - - Progress Report Card - - - -");
        show(m_s, 2, 1, report_columns_line());
    }
    // A part begins: the students of the register held. In a lab its class
    // directory's line goes in front of its first student, and in front of
    // the first on each further page of the part.
    void start_part() {
        m_label = part_label(m_s);
        m_label_due = m_label.has_value();
    }
    void show_student(const Student& student) {
        std::vector<std::string> lines = result_listing(student, m_s.exercise_titles);
        lines.insert(lines.begin(), student.name);
        show_block(std::move(lines));
    }
    // The part is over: a class directory without students still has its line.
    void end_part() {
        if (m_label_due) show_block({});
    }
    // A key was pressed: everything on the screen has been seen.
    void seen() { m_unseen = 0; }

  private:
    static constexpr int first_row = 3;
    static constexpr int last_row = 22;

    void show_block(std::vector<std::string> lines) {
        Screen& screen = m_s.m.screen();
        const bool labelled = m_label_due;
        if (m_label_due) lines.insert(lines.begin(), *m_label);
        m_label_due = false;
        start_line(screen);
        if (screen.row() + static_cast<int>(lines.size()) - 1 > last_row) {
            new_page();
            if (m_label && !labelled) lines.insert(lines.begin(), *m_label);
        }
        for (const std::string& line : lines) {
            screen.print(line, End::NewLine);
            ++m_unseen;
        }
    }

    void new_page() {
        if (m_unseen > 0) press_key(m_s.m, {.row = 23, .col = 2, .text = "Press any key  "});
        heading();
        m_s.m.screen().locate(first_row, 1);
        seen();
    }

    QuorbState& m_s;
    std::optional<std::string> m_label;
    bool m_label_due = false;
    int m_unseen = 0;
};

void print_student(QuorbState& s, const Student& student) {
    s.m.lprint(student.name);
    for (const std::string& line : result_listing(student, s.exercise_titles)) s.m.lprint(line);
}

// The option screen and its questions, up to the choice of screen or printer.
Chosen ask(QuorbState& s, Choices& c) {
    Screen& screen = s.m.screen();
    option_screen(s, {.title = "Option a    Progress Report Card"});
    show(s, 9, 4, "Current names on disk:");
    // In a lab, the class directory whose register is held.
    if (in_lab(s)) show(s, 9, 27, held_class_text(s, "(class directory ", " of the lab)", 54));
    names_grid(s, 11);
    show(s, 15, 4, "Progress report  Y/N?");
    s.clear_from_row = 20;
    Answer answer = answer_key(s).answer;
    if (answer == Answer::Escape) return Chosen::Menu;
    if (answer != Answer::Yes) {
        s.m.beep();
        return Chosen::OptionScreen;
    }
    next_row(s, 4);
    screen.print("Multiple disk check  Y/N?", End::Stay);
    answer = answer_key(s).answer;
    if (answer == Answer::Escape) return Chosen::OptionScreen;
    c.multiple_disks = answer == Answer::Yes;
    next_row(s, 4);
    screen.print("Check all students  Y/N?", End::Stay);
    answer = answer_key(s).answer;
    if (answer == Answer::Escape) return Chosen::OptionScreen;
    c.student = 0;
    while (answer != Answer::Yes && c.student == 0) {
        EnteredName who = name_prompt(s, 17, Echo::Plain);
        if (who.how != EnteredName::How::Name) return Chosen::OptionScreen;
        c.student = find_student(s.students, who.name);
        if (c.student == 0) {
            s.m.beep();
            next_row(s, 15);
            screen.print("Name not found", End::Stay);
            pause(s);
        }
    }
    next_row(s, 4);
    screen.print("Hard copy  Y/N?", End::Stay);
    c.hard_copy = answer_key(s).answer == Answer::Yes;
    return Chosen::Report;
}

// The class directories a multiple disk check goes through: in a lab, those
// after the one held, in turn; elsewhere the one "drive", read again.
struct DiskRound {
    std::vector<std::size_t> classes;  // empty outside a lab
    std::size_t next = 0;              // the next one a key reads
};

// "Insert next disk": false on Esc; otherwise the register of the disk now in
// the drive replaces the one held. In a lab the next class directory's
// register is read, and is held from then on; after the last, a key only beeps.
bool next_disk(QuorbState& s, DiskRound& round) {
    Screen& screen = s.m.screen();
    next_row(s, 4);
    screen.print("Insert next disk and press any key.", End::Stay);
    next_row(s, 4);
    screen.print("Or, press Esc.", End::Stay);
    if (answer_key(s).answer == Answer::Escape) return false;
    if (in_lab(s) && round.next >= round.classes.size()) {
        do {
            s.m.beep();
        } while (answer_key(s).answer != Answer::Escape);
        return false;
    }
    for (Student& student : s.students) student.name.clear();
    const StepGuard reading(s.step, Step::ReadNextDisk);
    if (in_lab(s)) {
        read_lab_class(s, round.classes[round.next++]);
    } else {
        s.students = read_progress(s.m.disk());
    }
    return true;
}

void screen_report(QuorbState& s, const Choices& c) {
    ScreenListing listing(s);
    listing.heading();
    listing.start_part();
    if (c.student != 0) {
        listing.show_student(s.students[c.student - 1]);
        continue_prompt(s);
        return;
    }
    DiskRound round{classes_after_held(s)};
    for (;;) {
        for (const Student& student : s.students) {
            if (student.name.empty()) break;
            listing.show_student(student);
        }
        listing.end_part();
        continue_prompt(s);
        listing.seen();
        if (!c.multiple_disks || !next_disk(s, round)) return;
        listing.start_part();
    }
}

void print_part_label(QuorbState& s) {
    if (const std::optional<std::string> label = part_label(s)) s.m.lprint(*label);
}

// Every named student of the register held, while the screen asks to wait.
void print_all(QuorbState& s) {
    s.m.screen().clear();
    show(s, 10, 10, "Just a moment please.");
    print_part_label(s);
    for (const Student& student : s.students) {
        if (!student.name.empty()) print_student(s, student);
    }
}

void printed_report(QuorbState& s, const Choices& c) {
    Screen& screen = s.m.screen();
    s.step = Step::Printer;
    while (s.m.printer_status() != printer_ready) {
        screen.clear();
        s.m.beep();
        show(s, 2, 1, "Turn on printer and press any key.");
        if (answer_key(s).answer == Answer::Escape) return;
    }
    s.m.lprint("");
    s.m.lprint(std::string(11, ' ') + " - - - -  Progress Report Card   - - - -");
    // In a lab the paper says when it was printed: the classes' registers change.
    if (in_lab(s)) s.m.lprint(std::string(11, ' ') + "Printed on " + report_date(s.m.local_time()));
    s.m.lprint(report_columns_line());
    if (c.student != 0) {
        print_part_label(s);
        print_student(s, s.students[c.student - 1]);
    } else {
        print_all(s);
    }
    {
        // The other disks are asked for and read as the report's own.
        const StepGuard asking(s.step, Step::Report);
        DiskRound round{classes_after_held(s)};
        while (c.multiple_disks && next_disk(s, round)) print_all(s);
    }
    s.m.end_print_run();
}

}  // namespace

Stage report_cards(QuorbState& s) {
    for (;;) {
        s.step = Step::Report;
        Choices choices;
        switch (ask(s, choices)) {
            case Chosen::Menu:
                return Stage::Menu;
            case Chosen::OptionScreen:
                continue;
            case Chosen::Report:
                break;
        }
        if (choices.hard_copy) {
            printed_report(s, choices);
        } else {
            screen_report(s, choices);
        }
    }
}

}  // namespace clv::quorb
