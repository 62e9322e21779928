// SPDX-License-Identifier: MIT
// QUORB's rules without screens: the gate's count of attempts, the delay steps
// and their bounds, the lines of a report card and what a message may hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classdir/menu_files.h"
#include "classdir/progress.h"
#include "machine/keys.h"

namespace clv::quorb {

// The gate: three wrong attempts end the module.
inline constexpr int gate_attempts = 3;
enum class GateVerdict { Admitted, TryAgain, Locked };
// The verdict on one attempt; a refusal adds one to `wrong_attempts`.
GateVerdict judge_attempt(bool matches, int& wrong_attempts);

// Only the small letters a-j choose an option of the command menu.
bool is_menu_option(const Key& key);

// The two time delays, in thousandths of a second, changed in steps of 200.
struct DelayLimits {
    int lowest;
    int highest;
};
inline constexpr DelayLimits drill_delay_limits{2000, 30000};
inline constexpr DelayLimits game_delay_limits{800, 10000};
inline constexpr int delay_step = 200;

enum class DelayWarning { None, Longest, Shortest };
struct DelayChange {
    int value;
    DelayWarning warning;
};
// One step up or down from the current value; a step past a bound stops at the
// bound with its warning. A value above the highest is kept until it is stepped.
DelayChange longer_delay(int value, DelayLimits limits);
DelayChange shorter_delay(int value, DelayLimits limits);
// A stored value below the lowest counts as the lowest.
int at_least_lowest(int value, DelayLimits limits);

// The columns of a report card line.
inline constexpr int title_column = 5;
inline constexpr int speed_column = 35;
inline constexpr int errors_column = 45;

// Builds printed or shown lines the way the screen writes them: a tab to a
// column the text has already passed continues on a new line.
class ReportLines {
  public:
    void text(std::string_view text);
    void tab(int column);
    // A number with its sign position and one trailing blank.
    void number(int value);
    void end_line();
    // The finished lines; a line still open is ended first.
    std::vector<std::string> take();

  private:
    std::vector<std::string> m_lines;
    std::string m_line;
    bool m_open = false;
};

// "Student Name", "Exercise", "Speed", "Errors" at columns 1, 15, 35, 45.
std::string report_columns_line();
// A student's recorded slots (exercise 1-49; others skipped), one line each with
// the title, speed and errors, then one empty line. The name is not included.
std::vector<std::string> result_listing(const Student& student, const ExerciseTitles& titles);

// What an instructor's message may hold: at most 50 characters, and no double
// quote, which the settings file cannot carry inside a text.
inline constexpr std::size_t message_length = 50;
enum class MessageVerdict { Accepted, TooLong, HasQuote };
MessageVerdict judge_message(std::string_view entry);

}  // namespace clv::quorb
