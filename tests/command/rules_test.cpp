// QUORB's rules without screens: delay steps and bounds, report card lines,
// messages and where the error handler goes on.
// error handler goes on.
#include "command/rules.h"

#include <gtest/gtest.h>

#include "command/recovery.h"
#include "common/failure.h"

namespace clv::quorb {
namespace {

TEST(QuorbRules, DelayStepsStopAtTheBoundsWithTheirWarning) {
    struct Case {
        const char* what;
        int value;
        bool longer;
        DelayLimits limits;
        int expected;
        DelayWarning warning;
    };
    const Case cases[] = {
        {"a step inside the bounds", 8000, true, drill_delay_limits, 8200, DelayWarning::None},
        {"a step onto the highest", 29800, true, drill_delay_limits, 30000, DelayWarning::None},
        {"past the highest is clamped", 29900, true, drill_delay_limits, 30000,
         DelayWarning::Longest},
        {"at the lowest", 2000, false, drill_delay_limits, 2000, DelayWarning::Shortest},
        {"a remainder is kept", 2150, false, drill_delay_limits, 2000, DelayWarning::Shortest},
        {"a remainder kept inside", 2550, false, drill_delay_limits, 2350, DelayWarning::None},
        {"above the highest, L", 12000, true, game_delay_limits, 10000, DelayWarning::Longest},
        {"above the highest, S", 12000, false, game_delay_limits, 11800, DelayWarning::None},
        {"game lowest", 800, false, game_delay_limits, 800, DelayWarning::Shortest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DelayChange change =
            c.longer ? longer_delay(c.value, c.limits) : shorter_delay(c.value, c.limits);
        EXPECT_EQ(change.value, c.expected);
        EXPECT_EQ(change.warning, c.warning);
    }
    EXPECT_EQ(at_least_lowest(1000, drill_delay_limits), 2000);
    EXPECT_EQ(at_least_lowest(40000, drill_delay_limits), 40000);
    EXPECT_EQ(at_least_lowest(0, game_delay_limits), 800);
}

TEST(QuorbRules, ListingHasOneLinePerRecordedSlotAndEndsEmpty) {
    ExerciseTitles titles{};
    for (int n = 1; n <= exercise_title_count; ++n) titles[n] = "Title " + std::to_string(n);
    titles[7] = std::string(33, 'T');  // passes the speed column
    Student s{"JANE", {}};
    s.slots[0] = {9, 18, 3};
    s.slots[1] = {0, 5, 5};    // empty
    s.slots[2] = {50, 20, 1};  // not an exercise
    s.slots[3] = {49, 31, 0};
    s.slots[4] = {7, 12, 10};
    // Texts placed at their columns, as the screen would show them.
    auto at = [](std::initializer_list<std::pair<int, std::string>> parts) {
        std::string line;
        for (const auto& [col, text] : parts) {
            line.append(col - 1 - line.size(), ' ');
            line += text;
        }
        return line;
    };
    const std::vector<std::string> expected = {
        at({{5, "Title 9"}, {35, " 18 "}, {45, " 3 "}}),
        at({{5, "Title 49"}, {35, " 31 "}, {45, " 0 "}}),
        at({{5, std::string(33, 'T')}}),
        at({{35, " 12 "}, {45, " 10 "}}),
        "",
    };
    EXPECT_EQ(result_listing(s, titles), expected);
    EXPECT_EQ(result_listing(Student{"BERT", {}}, titles), std::vector<std::string>{""});
    EXPECT_EQ(report_columns_line(),
              at({{1, "Student Name"}, {15, "Exercise"}, {35, "Speed"}, {45, "Errors"}}));
}

TEST(QuorbRules, MessagesHoldAtMost50CharactersAndNoQuote) {
    EXPECT_EQ(judge_message(""), MessageVerdict::Accepted);
    EXPECT_EQ(judge_message(std::string(50, 'x')), MessageVerdict::Accepted);
    EXPECT_EQ(judge_message(std::string(51, 'x')), MessageVerdict::TooLong);
    EXPECT_EQ(judge_message("Say \"hi\""), MessageVerdict::HasQuote);
    EXPECT_EQ(judge_message("Commas, and 'apostrophes' are fine"), MessageVerdict::Accepted);
}

TEST(QuorbRules, DiskTroubleRetriesTheWritesAndOtherFailuresStartOver) {
    struct Case {
        int code;
        Step step;
        Stage resume;
        bool bug_line;
        std::optional<Stage> on_escape;
    };
    constexpr std::optional<Stage> none;
    const Case cases[] = {
        {fail::write_protected, Step::rewrite_register, Stage::RewriteRegister, false, Stage::Menu},
        {fail::not_ready, Step::rewrite_register, Stage::RewriteRegister, false, Stage::Menu},
        {fail::disk_full, Step::rewrite_register, Stage::RewriteRegister, false, Stage::Menu},
        {fail::write_protected, Step::save_for_drills, Stage::LeaveForDrills, false,
         Stage::DrillsUnsaved},
        {fail::not_ready, Step::save_for_drills, Stage::LeaveForDrills, false,
         Stage::DrillsUnsaved},
        {fail::not_ready, Step::start_drills, Stage::LeaveForDrills, false, none},
        {fail::disk_full, Step::save_for_drills, Stage::LeaveForDrills, false,
         Stage::DrillsUnsaved},
        {fail::write_protected, Step::save_for_exams, Stage::LeaveForExams, false,
         Stage::DrillsUnsaved},
        {fail::not_ready, Step::save_for_exams, Stage::LeaveForExams, false, Stage::DrillsUnsaved},
        {fail::not_ready, Step::start_exams, Stage::Start, false, none},
        {fail::not_ready, Step::read_register, Stage::Start, false, none},
        {fail::not_ready, Step::start_drills_from_gate, Stage::Start, false, none},
        {fail::write_protected, Step::menu, Stage::Start, false, none},
        {fail::file_not_found, Step::start_exams, Stage::Start, true, none},
        {fail::file_not_found, Step::read_settings, Stage::Start, true, none},
        {fail::file_not_found, Step::save_for_drills, Stage::Start, true, none},
        {fail::input_past_end, Step::read_register, Stage::Start, true, none},
        {fail::text_too_long, Step::read_titles, Stage::Start, true, none},
        {fail::disk_full, Step::read_register, Stage::Start, true, none},
        {fail::not_regular_file, Step::rewrite_register, Stage::RewriteRegister, false,
         Stage::Menu},
        {fail::not_regular_file, Step::read_settings, Stage::Start, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " at step " << static_cast<int>(c.step));
        Recovery r = recovery_for(Failure(c.code), c.step);
        EXPECT_EQ(r.resume, c.resume);
        EXPECT_EQ(r.message.empty(), c.bug_line);
        EXPECT_EQ(r.on_escape, c.on_escape);
    }
    EXPECT_EQ(recovery_for(Failure(fail::write_protected), Step::menu).message,
              "Remove write protect tab from disk.");
    EXPECT_EQ(recovery_for(Failure(fail::not_ready), Step::menu).message,
              "Re-insert disk in drive and close flap.");
    // The long disk-full message starts further left so that it fits its row.
    const Recovery full = recovery_for(Failure(fail::disk_full), Step::rewrite_register);
    EXPECT_LE(full.message_col - 1 + static_cast<int>(full.message.size()), 80);
    EXPECT_FALSE(full.press_any_key);
    // A class file that is not a regular file is named.
    const Recovery odd =
        recovery_for(Failure(fail::not_regular_file, "fifo", "REPORT.STU"), Step::read_register);
    EXPECT_EQ(odd.message, not_regular_file_message("REPORT.STU"));
    EXPECT_EQ(odd.resume, Stage::Start);
}

}  // namespace
}  // namespace clv::quorb
