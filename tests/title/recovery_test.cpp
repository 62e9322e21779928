// SPDX-License-Identifier: MIT
// The error handlers' decisions of TITLE and HELLO, a row for each kind of
// failure and step: the message, the general path, and where each goes on.
#include "hello/hello_recovery.h"
#include "tests/title/title_fixture.h"
#include "title/title_recovery.h"

namespace title_test {
namespace {

// Checks the two recovery_for functions, TITLE's and HELLO's, against tables of expected
// decisions. Each row builds a Failure, passes it in with a step, and compares the message,
// notice, Esc exit and resume stage that come back. No program is run on the simulated machine, so
// a mismatch points at the decision itself and not at a screen.
const char* const controls_link = "CONTROLS must be a regular file.  Ask your instructor.";
const char* const controls_damaged = "CONTROLS is damaged.  Ask your instructor.";

// Gives the trace plain numbers, so a failing row is found by matching them to the values of the
// fail code and the Step.
std::string row_name(int code, int step) {
    return "failure " + std::to_string(code) + " at step " + std::to_string(step);
}

TEST(TitleRecovery, DecisionByFailureAndStep) {
    using title::Stage;
    using title::Step;
    // Holds only what varies between rows. The notice and the resume stage are the same for all of
    // them and are checked as fixed values in the loop.
    struct Case {
        int code;
        Step step;
        const char* message;
        bool esc_to_drills;
    };
    // While CONTROLS is read, a failure that would come back at every start
    // offers Esc to DRILLS.
    const Case cases[] = {
        {fail::file_not_found, Step::ReadSettings, "", true},
        {fail::not_ready, Step::ReadSettings, "", true},
        {fail::input_past_end, Step::ReadSettings, controls_damaged, true},
        {fail::type_mismatch, Step::ReadSettings, controls_damaged, true},
        {fail::text_too_long, Step::ReadSettings, controls_damaged, true},
        {fail::not_regular_file, Step::ReadSettings, controls_link, true},
        {fail::file_not_found, Step::StartHello, "", false},
        {fail::file_not_found, Step::StartDrills, "", false},
        {fail::illegal_call, Step::SecondScreen, "", false},
        {fail::input_past_end, Step::FirstScreen, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(row_name(c.code, static_cast<int>(c.step)));
        // Each row passes the same "CONTROLS" argument, so outcomes differ by code and step alone:
        // input_past_end expects the damaged message and an Esc exit at ReadSettings, but neither
        // at FirstScreen.
        const title::Recovery r = title::recovery_for(Failure(c.code, "", "CONTROLS"), c.step);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.notice, Notice::Message);
        // Rows without Esc expect an empty optional, so offering an exit at one of those steps
        // fails the test too.
        EXPECT_EQ(r.on_escape,
                  c.esc_to_drills ? std::optional<GoOn<Stage>>(Exit::StartDrills) : std::nullopt);
        EXPECT_EQ(r.resume, Stage::Start);
    }
}

TEST(HelloRecovery, DecisionByFailureAndStep) {
    using title::hello::Stage;
    using title::hello::Step;
    // The two notice flags can't both be true, as they are compared with one value. When both are
    // false, the row only says that the notice is neither of those two.
    struct Case {
        int code;
        Step step;
        const char* message;
        bool not_on_diskette;
        bool bug_report;
        bool esc_to_quit;
        Stage resume;
    };
    const char* const not_ready = "Insert keyboarding disk and close flap on drive.";
    // The step matters as much as the code. file_not_found goes back to Start while settings are
    // read, but to Menu when a program can't be started, and not_ready at that same step resumes
    // at Launch. Esc is expected in the ReadSettings rows only.
    const Case cases[] = {
        {fail::not_ready, Step::ReadSettings, not_ready, false, false, true, Stage::Start},
        {fail::not_ready, Step::StartProgram, not_ready, false, false, false, Stage::Launch},
        {fail::file_not_found, Step::ReadSettings, "File not found.", false, true, true,
         Stage::Start},
        {fail::file_not_found, Step::StartProgram, "File not found.", true, false, false,
         Stage::Menu},
        {fail::not_regular_file, Step::ReadSettings, controls_link, false, false, true,
         Stage::Start},
        {fail::input_past_end, Step::ReadSettings, controls_damaged, false, false, true,
         Stage::Start},
        {fail::type_mismatch, Step::ReadSettings, controls_damaged, false, false, true,
         Stage::Start},
        {fail::text_too_long, Step::ReadSettings, controls_damaged, false, false, true,
         Stage::Start},
        {fail::input_past_end, Step::Menu, "", false, true, false, Stage::Start},
        {fail::illegal_call, Step::Menu, "", false, true, false, Stage::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(row_name(c.code, static_cast<int>(c.step)));
        const title::hello::Recovery r =
            title::hello::recovery_for(Failure(c.code, "", "CONTROLS"), c.step);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.notice == Notice::NotOnDisk, c.not_on_diskette);
        EXPECT_EQ(r.notice == Notice::ProgramBug, c.bug_report);
        EXPECT_EQ(r.on_escape,
                  c.esc_to_quit ? std::optional<GoOn<Stage>>(Exit::EndSuite) : std::nullopt);
        // Unlike in the TITLE test, the stage comes from the row, so a new case must state where
        // HELLO goes on.
        EXPECT_EQ(r.resume, c.resume);
    }
}

}  // namespace
}  // namespace title_test
