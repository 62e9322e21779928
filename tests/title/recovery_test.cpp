// SPDX-License-Identifier: MIT
// The error handlers' decisions of TITLE and HELLO, a row for each kind of
// failure and step: the message, the general path, and where each goes on.
#include "tests/title/title_fixture.h"
#include "title/hello_recovery.h"
#include "title/title_recovery.h"

namespace title_test {
namespace {

const char* const controls_link = "CONTROLS must be a regular file.  Ask your instructor.";

std::string row_name(int code, int step) {
    return "failure " + std::to_string(code) + " at step " + std::to_string(step);
}

TEST(TitleRecovery, DecisionByFailureAndStep) {
    using title::Stage;
    using title::Step;
    struct Case {
        int code;
        Step step;
        const char* message;
        Stage resume;
    };
    const Case cases[] = {
        {fail::file_not_found, Step::ReadSettings, "", Stage::Start},
        {fail::not_ready, Step::ReadSettings, "", Stage::Start},
        {fail::not_regular_file, Step::ReadSettings, controls_link, Stage::Start},
        {fail::file_not_found, Step::StartHello, "", Stage::Start},
        {fail::file_not_found, Step::StartDrills, "", Stage::Start},
        {fail::illegal_call, Step::SecondScreen, "", Stage::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(row_name(c.code, static_cast<int>(c.step)));
        const title::Recovery r = title::recovery_for(Failure(c.code, "", "CONTROLS"), c.step);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.resume, c.resume);
    }
}

TEST(HelloRecovery, DecisionByFailureAndStep) {
    using title::hello::Stage;
    using title::hello::Step;
    struct Case {
        int code;
        Step step;
        const char* message;
        bool not_on_diskette;
        bool bug_report;
        Stage resume;
    };
    const char* const not_ready = "Insert keyboarding disk and close flap on drive.";
    const Case cases[] = {
        {fail::not_ready, Step::ReadSettings, not_ready, false, false, Stage::Start},
        {fail::not_ready, Step::StartProgram, not_ready, false, false, Stage::Launch},
        {fail::file_not_found, Step::ReadSettings, "File not found.", false, true, Stage::Start},
        {fail::file_not_found, Step::StartProgram, "File not found.", true, false, Stage::Menu},
        {fail::not_regular_file, Step::ReadSettings, controls_link, false, false, Stage::Start},
        {fail::input_past_end, Step::ReadSettings, "", false, true, Stage::Start},
        {fail::illegal_call, Step::Menu, "", false, true, Stage::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(row_name(c.code, static_cast<int>(c.step)));
        const title::hello::Recovery r =
            title::hello::recovery_for(Failure(c.code, "", "CONTROLS"), c.step);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.not_on_diskette, c.not_on_diskette);
        EXPECT_EQ(r.bug_report, c.bug_report);
        EXPECT_EQ(r.resume, c.resume);
    }
}

}  // namespace
}  // namespace title_test
