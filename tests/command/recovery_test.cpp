// SPDX-License-Identifier: MIT
// Where QUORB's error handler goes on, as a table of failures and steps, and
// the messages it shows.
#include "command/recovery.h"

#include <gtest/gtest.h>

#include <optional>

#include "machine/failure.h"

namespace clv::quorb {
namespace {

// recovery_for is called directly with a failure and the step it happened in, so no simulated
// machine is needed. The same code can lead to different stages, which is why the table pairs
// codes with steps.
TEST(QuorbRecovery, DiskTroubleRetriesTheWritesAndOtherFailuresStartOver) {
    struct Case {
        int code;
        Step step;
        Stage resume;
        // True for failures reported as a program bug. These carry the ProgramBug notice and an
        // empty message; the others must have a message and a different notice.
        bool bug_line;
        // Where Esc leads instead of another try; empty when the failure offers no such way out.
        std::optional<GoOn<Stage>> on_escape;
    };
    const std::optional<GoOn<Stage>> none;
    // Compare disk_full in two steps: while the register is rewritten it resumes that same write,
    // and Esc goes to the menu; while the register is read it is a program bug and goes back to
    // Start. Saving for the exams shares the DrillsUnsaved way out with saving for the drills.
    const Case cases[] = {
        {fail::write_protected, Step::RewriteRegister, Stage::RewriteRegister, false, Stage::Menu},
        {fail::not_ready, Step::RewriteRegister, Stage::RewriteRegister, false, Stage::Menu},
        {fail::disk_full, Step::RewriteRegister, Stage::RewriteRegister, false, Stage::Menu},
        {fail::write_protected, Step::SaveForDrills, Stage::LeaveForDrills, false,
         Stage::DrillsUnsaved},
        {fail::not_ready, Step::SaveForDrills, Stage::LeaveForDrills, false, Stage::DrillsUnsaved},
        {fail::not_ready, Step::StartDrills, Stage::LeaveForDrills, false, none},
        {fail::disk_full, Step::SaveForDrills, Stage::LeaveForDrills, false, Stage::DrillsUnsaved},
        {fail::write_protected, Step::SaveForExams, Stage::LeaveForExams, false,
         Stage::DrillsUnsaved},
        {fail::not_ready, Step::SaveForExams, Stage::LeaveForExams, false, Stage::DrillsUnsaved},
        {fail::not_ready, Step::StartExams, Stage::Start, false, none},
        {fail::not_ready, Step::ReadRegister, Stage::Start, false, none},
        {fail::not_ready, Step::StartDrillsFromGate, Stage::Start, false, none},
        {fail::write_protected, Step::Menu, Stage::Start, false, none},
        {fail::file_not_found, Step::StartExams, Stage::Start, true, none},
        {fail::file_not_found, Step::ReadSettings, Stage::Start, true, none},
        {fail::file_not_found, Step::SaveForDrills, Stage::Start, true, none},
        {fail::input_past_end, Step::ReadRegister, Stage::Start, true, none},
        {fail::text_too_long, Step::ReadTitles, Stage::Start, true, none},
        {fail::disk_full, Step::ReadRegister, Stage::Start, true, none},
        {fail::not_regular_file, Step::RewriteRegister, Stage::RewriteRegister, false, Stage::Menu},
        {fail::not_regular_file, Step::ReadSettings, Stage::Start, false, none},
    };
    for (const Case& c : cases) {
        // Many rows share a code, so the trace gives the step too.
        SCOPED_TRACE(testing::Message() << c.code << " at step " << static_cast<int>(c.step));
        Recovery r = recovery_for(Failure(c.code), c.step);
        EXPECT_EQ(r.resume, c.resume);
        EXPECT_EQ(r.message.empty(), c.bug_line);
        EXPECT_EQ(r.notice == Notice::ProgramBug, c.bug_line);
        EXPECT_EQ(r.on_escape, c.on_escape);
    }
    // The table only checks whether a message is there; the wording is checked from here on.
    EXPECT_EQ(recovery_for(Failure(fail::write_protected), Step::Menu).message,
              "Remove write protect tab from disk.");
    EXPECT_EQ(recovery_for(Failure(fail::not_ready), Step::Menu).message,
              "Re-insert disk in drive and close flap.");
    // The disk-full message asks the instructor for the key itself.
    const Recovery full = recovery_for(Failure(fail::disk_full), Step::RewriteRegister);
    EXPECT_EQ(full.message, "The disk is full.  Make room on the disk, then press any key.");
    EXPECT_EQ(full.message_col, 10);
    // The table only tells ProgramBug from the rest, so this is where the Request notice itself is
    // checked.
    EXPECT_EQ(full.notice, Notice::Request);
    // A class file that is not a regular file is named.
    const Recovery odd =
        recovery_for(Failure(fail::not_regular_file, "fifo", "REPORT.STU"), Step::ReadRegister);
    // The name comes from the last argument of Failure; "fifo" does not appear in the text.
    EXPECT_EQ(odd.message, "REPORT.STU must be a regular file.  Ask your instructor.");
    EXPECT_EQ(odd.resume, Stage::Start);
}

}  // namespace
}  // namespace clv::quorb
