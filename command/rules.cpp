// SPDX-License-Identifier: MIT
// QUORB's rules without screens.
#include "command/rules.h"

#include "machine/screen.h"

namespace clv::quorb {

GateVerdict judge_attempt(bool matches, int& wrong_attempts) {
    if (matches) return GateVerdict::Admitted;
    ++wrong_attempts;
    // The counter is raised before this test, so with three attempts allowed the first and second
    // wrong ones give TryAgain and the third gives Locked. It belongs to the caller, and a match
    // leaves it as it is.
    return wrong_attempts < gate_attempts ? GateVerdict::TryAgain : GateVerdict::Locked;
}

bool is_menu_option(const Key& key) { return key.size() == 1 && key[0] >= 'a' && key[0] <= 'j'; }

DelayChange longer_delay(int value, DelayLimits limits) {
    int next = value + delay_step;
    // Landing exactly on the bound brings no warning: 29800 steps to 30000 quietly, while 29900
    // would reach 30100 and is held at 30000 with Longest.
    if (next > limits.highest) return {limits.highest, DelayWarning::Longest};
    return {next, DelayWarning::None};
}

DelayChange shorter_delay(int value, DelayLimits limits) {
    int next = value - delay_step;
    // Only the lower bound is tested, so a stored 30500 steps to 30300 although that is still
    // above the highest.
    if (next < limits.lowest) return {limits.lowest, DelayWarning::Shortest};
    return {next, DelayWarning::None};
}

int at_least_lowest(int value, DelayLimits limits) {
    return value < limits.lowest ? limits.lowest : value;
}

void ReportLines::text(std::string_view text) {
    m_line += text;
    m_open = true;
}

void ReportLines::tab(int column) {
    // Columns count from 1, so text of 14 characters ends just before column 15 and needs no
    // blanks; with 15 characters the column is taken and a new line starts.
    if (static_cast<int>(m_line.size()) >= column) end_line();
    m_line.resize(static_cast<std::size_t>(column - 1), ' ');
    m_open = true;
}

void ReportLines::number(int value) { text(format_number(value) + " "); }

void ReportLines::end_line() {
    m_lines.push_back(std::move(m_line));
    // A moved-from string has unspecified contents, so it is emptied before the next line is
    // built.
    m_line.clear();
    m_open = false;
}

std::vector<std::string> ReportLines::take() {
    if (m_open) end_line();
    return std::move(m_lines);
}

std::string report_columns_line() {
    ReportLines lines;
    lines.text("Student Name");
    lines.tab(15);
    lines.text("Exercise");
    lines.tab(speed_column);
    lines.text("Speed");
    lines.tab(errors_column);
    lines.text("Errors");
    return lines.take().front();
}

std::vector<std::string> result_listing(const Student& student, const ExerciseTitles& titles) {
    ReportLines lines;
    for (const Slot& slot : student.slots) {
        // The exercise number indexes the titles directly, so a slot outside the range must be
        // skipped before the lookup below.
        if (slot.exercise < 1 || slot.exercise > exercise_title_count) continue;
        lines.tab(title_column);
        lines.text(titles[static_cast<std::size_t>(slot.exercise)]);
        lines.tab(speed_column);
        lines.number(slot.speed);
        lines.tab(errors_column);
        lines.number(slot.errors);
        lines.end_line();
    }
    // The last line is already closed, so this adds the empty one; a student without valid slots
    // gets just that.
    lines.end_line();
    return lines.take();
}

MessageVerdict judge_message(std::string_view entry) {
    if (entry.size() > message_length) return MessageVerdict::TooLong;
    if (entry.find('"') != std::string_view::npos) return MessageVerdict::HasQuote;
    return MessageVerdict::Accepted;
}

}  // namespace clv::quorb
