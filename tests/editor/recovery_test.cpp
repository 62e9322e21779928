// SPDX-License-Identifier: MIT
// EXAMS' error handler as a decision: what the screen says and where it goes on.
#include "editor/recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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
        exams::Recovery want;
    };
    // The line under the step number, whether Esc starts DRILLS, whether the
    // general path is taken, the note, and where it goes on.
    const auto want = [](std::string message, bool offer_drills, bool general_path,
                         std::string note, Stage resume) {
        exams::Recovery r{.notice = general_path ? Notice::ProgramBug : Notice::Message,
                          .message = std::move(message),
                          .note = std::move(note),
                          .resume = resume};
        if (offer_drills) r.on_escape = Exit::StartDrills;
        return r;
    };
    const std::vector<Case> cases = {
        // Start-up: start over, whatever failed; a missing file is named.
        {Failure(fail::file_not_found), Step::ReadSettings,
         want("File not found: CONTROLS", true, false, "", Stage::Start)},
        {Failure(fail::file_not_found), Step::ReadWords,
         want("File not found: USERWORD", true, false, "", Stage::Start)},
        {Failure(fail::not_ready), Step::ReadExam, want(not_ready, false, false, "", Stage::Start)},
        {Failure(fail::type_mismatch), Step::ReadSettings,
         want("", false, false, "", Stage::Start)},
        {Failure(fail::not_regular_file, "fifo", "USEREXAM"), Step::ReadExam,
         want("USEREXAM must be a regular file.  Ask your instructor.", false, false, "",
              Stage::Start)},
        // The restore's openings are tried again.
        {Failure(fail::file_not_found), Step::OpenExamCopy,
         want("File not found: USEREXAM.BAC", true, false, "", Stage::RestoreRead)},
        {Failure(fail::not_ready), Step::OpenWordCopy,
         want(not_ready, false, false, "", Stage::RestoreRead)},
        {Failure(fail::write_protected), Step::WriteExam,
         want(protected_disk, false, false, "", Stage::RestoreWrite)},
        {Failure(fail::disk_full), Step::WriteWords,
         want(disk_full, false, false, "", Stage::RestoreWrite)},
        // A reference copy too short: start over.
        {Failure(fail::input_past_end), Step::ReadExamCopy,
         want("", false, true, "", Stage::Start)},
        // A save: a full disk writes again; anything else starts over, file kept.
        {Failure(fail::disk_full), Step::SaveExam, want(disk_full, false, false, "", Stage::Save)},
        {Failure(fail::write_protected), Step::SaveWords,
         want(protected_disk, false, true, "Your USERWORD file was left as it was.", Stage::Start)},
        {Failure(fail::not_ready), Step::SaveExam,
         want(not_ready, false, true, "Your USEREXAM file was left as it was.", Stage::Start)},
        // Elsewhere: the general path; a missing program is not a missing file.
        {Failure(fail::illegal_call), Step::Menus, want("", false, true, "", Stage::Start)},
        {Failure(fail::file_not_found), Step::StartQuorb, want("", false, true, "", Stage::Start)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.failure.code() << " step " << static_cast<int>(c.step));
        const exams::Recovery r = recovery_for(c.failure, c.step);
        EXPECT_EQ(r.message, c.want.message);
        EXPECT_EQ(r.on_escape, c.want.on_escape);
        EXPECT_EQ(r.notice, c.want.notice);
        EXPECT_EQ(r.note, c.want.note);
        EXPECT_EQ(r.resume, c.want.resume);
    }
}

TEST(ExamsRecovery, StepsNameTheirFiles) {
    EXPECT_EQ(file_of_step(Step::ReadSettings), "CONTROLS");
    EXPECT_EQ(file_of_step(Step::SaveWords), "USERWORD");
    EXPECT_EQ(file_of_step(Step::OpenExamCopy), "USEREXAM.BAC");
    EXPECT_EQ(file_of_step(Step::Menus), "");
}

}  // namespace
