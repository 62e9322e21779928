// SPDX-License-Identifier: MIT
// EXAMS' error handler as a decision: what the screen says and where it goes on.
#include "editor/recovery.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/failure.h"

namespace {

using namespace clv;
using namespace clv::exams;

constexpr const char* not_ready = "Close disk door.";
constexpr const char* protected_disk = "Remove write protect tab from disk.";
constexpr const char* disk_full = "The disk is full.  Make room on the disk, then press any key.";

TEST(ExamsRecovery, DecisionForEachFailureAndStep) {
    struct Case {
        Failure failure;
        Step step;
        Recovery want;
    };
    const std::vector<Case> cases = {
        // Start-up: start over, whatever failed; a missing file is named.
        {Failure(fail::file_not_found),
         Step::ReadSettings,
         {"File not found: CONTROLS", true, false, "", Stage::Start}},
        {Failure(fail::file_not_found),
         Step::ReadWords,
         {"File not found: USERWORD", true, false, "", Stage::Start}},
        {Failure(fail::not_ready), Step::ReadExam, {not_ready, false, false, "", Stage::Start}},
        {Failure(fail::type_mismatch), Step::ReadSettings, {"", false, false, "", Stage::Start}},
        {Failure(fail::not_regular_file, "fifo", "USEREXAM"),
         Step::ReadExam,
         {"USEREXAM must be a regular file.  Ask your instructor.", false, false, "",
          Stage::Start}},
        // The restore's openings are tried again.
        {Failure(fail::file_not_found),
         Step::OpenExamCopy,
         {"File not found: USEREXAM.BAC", true, false, "", Stage::RestoreRead}},
        {Failure(fail::not_ready),
         Step::OpenWordCopy,
         {not_ready, false, false, "", Stage::RestoreRead}},
        {Failure(fail::write_protected),
         Step::WriteExam,
         {protected_disk, false, false, "", Stage::RestoreWrite}},
        {Failure(fail::disk_full),
         Step::WriteWords,
         {disk_full, false, false, "", Stage::RestoreWrite}},
        // A reference copy too short: start over.
        {Failure(fail::input_past_end), Step::ReadExamCopy, {"", false, true, "", Stage::Start}},
        // A save: a full disk writes again; anything else starts over, file kept.
        {Failure(fail::disk_full), Step::SaveExam, {disk_full, false, false, "", Stage::Save}},
        {Failure(fail::write_protected),
         Step::SaveWords,
         {protected_disk, false, true, "Your USERWORD file was left as it was.", Stage::Start}},
        {Failure(fail::not_ready),
         Step::SaveExam,
         {not_ready, false, true, "Your USEREXAM file was left as it was.", Stage::Start}},
        // Elsewhere: the general path; a missing program is not a missing file.
        {Failure(fail::illegal_call), Step::Menus, {"", false, true, "", Stage::Start}},
        {Failure(fail::file_not_found), Step::StartQuorb, {"", false, true, "", Stage::Start}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.failure.code() << " step " << static_cast<int>(c.step));
        const Recovery r = recovery_for(c.failure, c.step);
        EXPECT_EQ(r.advice, c.want.advice);
        EXPECT_EQ(r.offer_drills, c.want.offer_drills);
        EXPECT_EQ(r.general_path, c.want.general_path);
        EXPECT_EQ(r.file_kept, c.want.file_kept);
        EXPECT_EQ(r.next, c.want.next);
    }
}

TEST(ExamsRecovery, StepsNameTheirFiles) {
    EXPECT_EQ(file_of_step(Step::ReadSettings), "CONTROLS");
    EXPECT_EQ(file_of_step(Step::SaveWords), "USERWORD");
    EXPECT_EQ(file_of_step(Step::OpenExamCopy), "USEREXAM.BAC");
    EXPECT_EQ(file_of_step(Step::Menus), "");
}

}  // namespace
