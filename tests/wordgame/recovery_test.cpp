// SPDX-License-Identifier: MIT
// ZINGER's error handler decision, a row for each kind of failure and step:
// what it shows, whether Esc leads back to DRILLS, and where it goes on.
#include "tests/wordgame/zinger_fixture.h"

namespace zinger_test {
namespace {

// Calls recovery_for directly, with no simulated machine, so a row tests the decision alone and
// not the drawing or the key wait.
TEST(Recovery, DecisionByFailureAndStep) {
    struct Case {
        int code;
        Step step;
        Notice notice;
        bool esc_to_drills;
        Stage resume;
    };
    // The step matters as much as the code: not_ready is a disk notice at ReadSettings but a
    // program bug at WordLoop. A failed StartDrills resumes at StartDrills, so the hand-over is
    // tried again, and offers no Esc. With not_regular_file the notice stays Message and the step
    // settles only the way out.
    const Case cases[] = {
        {fail::file_not_found, Step::ReadWords3, Notice::Disk, true, Stage::Start},
        {fail::input_past_end, Step::ReadWords6, Notice::Disk, true, Stage::Start},
        {fail::not_ready, Step::ReadSettings, Notice::Disk, true, Stage::Start},
        {fail::type_mismatch, Step::ReadSettings, Notice::Disk, true, Stage::Start},
        {fail::illegal_call, Step::Seed, Notice::Disk, true, Stage::Start},
        // USERWORD is read after the start-up proper: the bug line, but still a way out.
        {fail::input_past_end, Step::ReadUserWords, Notice::ProgramBug, true, Stage::Start},
        {fail::file_not_found, Step::ReadUserWords, Notice::ProgramBug, true, Stage::Start},
        {fail::not_ready, Step::StartDrills, Notice::Disk, false, Stage::StartDrills},
        {fail::file_not_found, Step::StartDrills, Notice::Disk, false, Stage::StartDrills},
        {fail::illegal_call, Step::GameStart, Notice::ProgramBug, false, Stage::Start},
        {fail::not_ready, Step::WordLoop, Notice::ProgramBug, false, Stage::Start},
        {fail::text_too_long, Step::Retype, Notice::ProgramBug, false, Stage::Start},
        {fail::not_regular_file, Step::ReadWords4, Notice::Message, true, Stage::Start},
        {fail::not_regular_file, Step::ReadUserWords, Notice::Message, true, Stage::Start},
        {fail::not_regular_file, Step::Title, Notice::Message, false, Stage::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("failure " + std::to_string(c.code) + " at step " +
                     std::to_string(static_cast<int>(c.step)));
        // The failure names WORDS4 whatever the step, so the Message rows at ReadUserWords and
        // Title show that the name comes from the failure, not from the step.
        const zinger::Recovery r = recovery_for(Failure(c.code, "", "WORDS4"), c.step);
        EXPECT_EQ(r.notice, c.notice);
        // An empty optional means that Esc has no special meaning.
        EXPECT_EQ(r.on_escape,
                  c.esc_to_drills ? std::optional<GoOn<Stage>>(Exit::StartDrills) : std::nullopt);
        EXPECT_EQ(r.resume, c.resume);
        EXPECT_EQ(r.message, c.notice == Notice::Message
                                 ? "WORDS4 must be a regular file.  Ask your instructor."
                                 : "");
    }
}

TEST(Recovery, NamedFileShownWithTheWayOut) {
    const Failure link(fail::not_regular_file, "", "WORDS4");
    Zinger shown;
    ZingerState s = shown.started();
    // handle_failure takes no step argument; the state has to carry it.
    s.step = Step::ReadWords4;
    // No key is scripted, so the handler is still waiting and its screen stays up for the checks
    // below.
    EXPECT_FALSE(clv::test::returns([&] { handle_failure(s, link); }));
    EXPECT_EQ(shown.at(8, 20, 35), "A computer error has just occurred.");
    EXPECT_EQ(shown.row(10), "         WORDS4 must be a regular file.  Ask your instructor.");
    EXPECT_EQ(shown.at(15, 20, 22), "Esc for Bulletin Board");

    // Esc overrides the resume stage; the blank takes it, Start, as in the table's ReadWords4 row.
    for (const auto& [key, resume] :
         {std::pair{Key(keys::esc), Stage::StartDrills}, std::pair{Key(" "), Stage::Start}}) {
        SCOPED_TRACE(key);
        Zinger z;
        ZingerState t = z.started();
        t.step = Step::ReadWords4;
        // Queued before the call, which would otherwise not return, as above.
        z.key(key);
        EXPECT_EQ(handle_failure(t, link), resume);
    }
}

}  // namespace
}  // namespace zinger_test
