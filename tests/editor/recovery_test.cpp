// EXAMS' error handler as a decision: what the screen says and where it goes on.
#include "editor/recovery.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/failure.h"

namespace {

using namespace clv;
using namespace clv::exams;

TEST(ExamsRecovery, DecisionForEachFailureAndStep) {
    struct Case {
        int code;
        Step step;
        std::string_view advice;
        bool missing_file;
        bool general_path;
        bool file_kept;
        Stage next;
    };
    const std::vector<Case> cases = {
        // Start-up: start over, whatever failed.
        {fail::file_not_found, Step::ReadSettings, "", true, false, false, Stage::Start},
        {fail::file_not_found, Step::ReadWords, "", true, false, false, Stage::Start},
        {fail::not_ready, Step::ReadExam, advice_not_ready, false, false, false, Stage::Start},
        {fail::type_mismatch, Step::ReadSettings, "", false, false, false, Stage::Start},
        // The restore's openings are tried again.
        {fail::file_not_found, Step::OpenExamCopy, "", true, false, false, Stage::RestoreRead},
        {fail::not_ready, Step::OpenWordCopy, advice_not_ready, false, false, false,
         Stage::RestoreRead},
        {fail::write_protected, Step::WriteExam, advice_write_protected, false, false, false,
         Stage::RestoreWrite},
        {fail::disk_full, Step::WriteWords, advice_disk_full, false, false, false,
         Stage::RestoreWrite},
        // A reference copy too short: start over.
        {fail::input_past_end, Step::ReadExamCopy, "", false, true, false, Stage::Start},
        // A save: a full disk writes again; anything else starts over, file kept.
        {fail::disk_full, Step::SaveExam, advice_disk_full, false, false, false, Stage::Save},
        {fail::write_protected, Step::SaveWords, advice_write_protected, false, true, true,
         Stage::Start},
        {fail::not_ready, Step::SaveExam, advice_not_ready, false, true, true, Stage::Start},
        // Elsewhere: the general path.
        {fail::illegal_call, Step::Menus, "", false, true, false, Stage::Start},
        {fail::file_not_found, Step::StartQuorb, "", false, true, false, Stage::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << " step " << static_cast<int>(c.step));
        Recovery r = decide_recovery(c.code, c.step);
        EXPECT_EQ(r.advice, c.advice);
        EXPECT_EQ(r.missing_file, c.missing_file);
        EXPECT_EQ(r.general_path, c.general_path);
        EXPECT_EQ(r.file_kept, c.file_kept);
        EXPECT_EQ(r.next, c.next);
    }
}

TEST(ExamsRecovery, StepsNameTheirFiles) {
    EXPECT_EQ(file_of_step(Step::ReadSettings), "CONTROLS");
    EXPECT_EQ(file_of_step(Step::SaveWords), "USERWORD");
    EXPECT_EQ(file_of_step(Step::OpenExamCopy), "USEREXAM.BAC");
    EXPECT_EQ(file_of_step(Step::Menus), "");
}

}  // namespace
