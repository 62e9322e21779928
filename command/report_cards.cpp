// SPDX-License-Identifier: MIT
// Option a: the results of one student or of all, on the screen or on the
// printer, and for a class kept on several disks the same for each further disk.
#include <filesystem>
#include <optional>
#include <vector>

#include "classdir/lab.h"
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"
#include "machine/disk.h"
#include "machine/failure.h"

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

// The continue prompt stands on row 23: a listing that reached it scrolls up so
// that no result is hidden under the prompt.
void scroll_above_prompt(Screen& screen) {
    const int extra = screen.row() - 23;
    if (extra > 0) {
        screen.locate(Screen::rows, 1);
        for (int i = 0; i < extra; ++i) screen.newline();
    }
}

// The screen report's lines, one after another as the screen scrolls. Once a
// screen full of lines the instructor has not seen yet stands above the prompt
// row, the next waits for a key.
class ScreenListing {
  public:
    explicit ScreenListing(QuorbState& s) : m_s(s) {}

    void show_student(const Student& student) {
        show_lines({student.name});
        show_lines(result_listing(student, m_s.exercise_titles));
    }
    // A key was pressed: everything on the screen has been seen.
    void seen() { m_unseen = 0; }

  private:
    // Rows 3-22, under the heading and above the prompt.
    static constexpr int screen_full = 20;

    void show_lines(const std::vector<std::string>& lines) {
        Screen& screen = m_s.m.screen();
        start_line(screen);
        for (const std::string& line : lines) {
            if (m_unseen == screen_full) wait_for_key();
            screen.print(line, End::NewLine);
            ++m_unseen;
        }
    }

    void wait_for_key() {
        scroll_above_prompt(m_s.m.screen());
        press_key(m_s.m, {.row = 23,
                          .col = 2,
                          .text = "Press any key  ",
                          .erase = Erase::Rows,
                          .erase_width = 79,
                          .erase_from = 23});
        seen();
    }

    QuorbState& m_s;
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

// The class directories a multiple disk check goes through: in a lab, this
// one and then the others in turn; elsewhere the one "drive", read again.
struct DiskRound {
    std::vector<std::filesystem::path> classes;  // empty outside a lab
    std::size_t next = 1;                        // the next one a key reads
    bool read_other = false;                     // another class's register is held
};

DiskRound disk_round(QuorbState& s) {
    DiskRound round;
    try {
        if (const std::optional<Lab> lab = read_lab(s.m.disk())) {
            round.classes = round_from_here(*lab);
            // The register held is this class's; a LAB that leaves it out has
            // all of its classes still to come.
            round.next = lab->current < lab->classes.size() ? 1 : 0;
        }
    } catch (const Failure&) {
        // A LAB that cannot be read is no lab.
    }
    return round;
}

// "Insert next disk": false on Esc; otherwise the register of the disk now in
// the drive replaces the one held. In a lab the next class directory's
// register is read; after the last, a key only beeps.
bool next_disk(QuorbState& s, DiskRound& round) {
    Screen& screen = s.m.screen();
    next_row(s, 4);
    screen.print("Insert next disk and press any key.", End::Stay);
    next_row(s, 4);
    screen.print("Or, press Esc.", End::Stay);
    if (answer_key(s).answer == Answer::Escape) return false;
    if (!round.classes.empty() && round.next >= round.classes.size()) {
        do {
            s.m.beep();
        } while (answer_key(s).answer != Answer::Escape);
        return false;
    }
    for (Student& student : s.students) student.name.clear();
    s.step = Step::ReadNextDisk;
    if (round.classes.empty()) {
        s.students = read_progress(s.m.disk());
    } else {
        Disk other(round.classes[round.next++]);
        s.students = read_progress(other);
        round.read_other = true;
    }
    s.step = Step::Report;
    return true;
}

// After a round of a lab the module's own register is held again, so the
// names option c shows are those of the class it deletes in.
void back_to_own_class(QuorbState& s, const DiskRound& round) {
    if (!round.read_other) return;
    s.step = Step::ReadNextDisk;
    s.students = read_progress(s.m.disk());
    s.step = Step::Report;
}

void continue_below_listing(QuorbState& s) {
    scroll_above_prompt(s.m.screen());
    continue_prompt(s);
}

void screen_report(QuorbState& s, const Choices& c) {
    Screen& screen = s.m.screen();
    screen.clear();
    show(s, 1, 12, " - - - - Progress Report Card - - - -");
    show(s, 2, 1, report_columns_line());
    ScreenListing listing(s);
    DiskRound round = disk_round(s);
    if (c.student != 0) {
        listing.show_student(s.students[c.student - 1]);
        continue_prompt(s);
        return;
    }
    do {
        for (const Student& student : s.students) {
            if (student.name.empty()) break;
            listing.show_student(student);
        }
        continue_below_listing(s);
        listing.seen();
    } while (c.multiple_disks && next_disk(s, round));
    back_to_own_class(s, round);
}

// Every named student of the register held, while the screen asks to wait.
void print_all(QuorbState& s) {
    s.m.screen().clear();
    show(s, 10, 10, "Just a moment please.");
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
    s.m.lprint(report_columns_line());
    if (c.student != 0) {
        print_student(s, s.students[c.student - 1]);
    } else {
        print_all(s);
    }
    s.step = Step::Report;
    DiskRound round = disk_round(s);
    while (c.multiple_disks && next_disk(s, round)) print_all(s);
    back_to_own_class(s, round);
    s.step = Step::Printer;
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
