// SPDX-License-Identifier: MIT
// The error handler of DRILLS: its messages, the press-any-key step, and the
// stage it goes on at for each failure and step.
#include "tests/drills/engine_fixture.h"

namespace {

using namespace engine_test;

// Run the failing stage, hand its failure to the handler, and return where it goes on.
template <typename F>
Stage fail_and_handle(Engine& e, F&& stage, int expected_code) {
    // The failure is handed on inside the catch, with the state just as the failing stage left it.
    // The code is checked with EXPECT because gtest's ASSERT macros return without a value and
    // cannot be used in a function that returns a Stage.
    try {
        stage();
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), expected_code);
        return handle_failure(e.s, f);
    }
    // Reached only when the stage returns normally. The failure has to be recorded here, because a
    // test that expects Stage::Start would otherwise accept the value below as the handler's
    // answer.
    ADD_FAILURE() << "no failure";
    return Stage::Start;
}

// Topic and letter together name the file that load_exercise reads: topic 2 with "c" reads ADVc,
// topic 1 with "a" reads BEGa.
void choose(Engine& e, int topic, const char* letter) {
    e.s.topic_number = topic;
    e.s.exercise_letter = letter;
}

TEST(EngineRecovery, DiskNotReadyWhileReadingALessonRetriesTheSameFile) {
    Engine e;
    e.sim.put_file("ADVc", numbered_file(24));
    // The fault hits one read only, so the second load_exercise at the end of the test finds the
    // same file readable.
    e.sim.files().inject_fault(DiskOp::Read, "ADVc", fail::not_ready);
    choose(e, 2, "c");
    // Keys are queued before the stage runs, since the handler asks for its key within the same
    // call. This one answers "Press any key."
    e.sim.type("k");
    EXPECT_EQ(fail_and_handle(
                  e, [&] { load_exercise(e.s); }, fail::not_ready),
              Stage::LoadExercise);
    // Row 5 from column 10, 30 characters wide, which is exactly the length of the message.
    EXPECT_EQ(e.at(5, 10, 30), "A computer error has occurred.");
    EXPECT_EQ(e.row(8), "         Insert keyboarding disk and close flap on drive.");
    EXPECT_EQ(e.row(16), "         Press any key.");
    EXPECT_EQ(e.row(17), "         Thanks, sorry about that little problem.");
    EXPECT_EQ(e.row(12), "") << "no general path";
    EXPECT_EQ(e.sounds(SoundEvent::Kind::Beep).size(), 1u);
    // Nothing is chosen again before this call: the topic and letter must outlive the handler for
    // the retry to reach the same file.
    EXPECT_EQ(load_exercise(e.s), Stage::Exercise);
    EXPECT_EQ(e.s.exercise_lines[24], "line 24");
}

TEST(EngineRecovery, MissingUserExamGoesBackToTheMainMenu) {
    Engine e;
    choose(e, 8, "a");
    // The exam is switched on but no file is put on the disk, so the load gets as far as the read
    // and fails there.
    e.s.settings.user_exams_on = 1;
    e.sim.type("k");
    EXPECT_EQ(fail_and_handle(
                  e, [&] { load_exercise(e.s); }, fail::file_not_found),
              Stage::MainMenu);
    EXPECT_EQ(e.row(8), "         File not found.");
    EXPECT_EQ(e.row(9), "");
    EXPECT_EQ(e.row(10), "User created exam not on diskette.");
    // Row 12 is where the general path reports a bug. It stays empty because a missing user exam
    // has its own message and its own way back.
    EXPECT_EQ(e.row(12), "");
    EXPECT_EQ(e.row(16), "         Press any key.");
}

TEST(EngineRecovery, MissingOrShortLessonTakesTheGeneralPathAndRestarts) {
    struct Case {
        const char* name;
        // A lesson takes 24 lines. With 23 the file opens but ends too early, giving
        // input_past_end; with 0 no file is made, giving file_not_found. Both must end on the same
        // general path.
        int lines;  // 0: no file
        const char* message;
    } cases[] = {{"missing", 0, "File not found."}, {"23 lines", 23, ""}};
    for (const Case& c : cases) {
        Engine e;
        if (c.lines != 0) e.sim.put_file("BEGa", numbered_file(c.lines));
        choose(e, 1, "a");
        e.sim.type("k");
        const int code = c.lines != 0 ? fail::input_past_end : fail::file_not_found;
        EXPECT_EQ(fail_and_handle(
                      e, [&] { load_exercise(e.s); }, code),
                  Stage::Start)
            << c.name;
        // The field read is 40 characters wide, so it is cut to the length of the expected text
        // before comparing: 15 characters for "File not found."
        EXPECT_EQ(e.at(8, 10, 40).substr(0, std::string(c.message).size()), c.message) << c.name;
        EXPECT_EQ(e.row(10), "") << c.name;
        EXPECT_EQ(e.row(12), "         You found a bug in the program in line 500") << c.name;
        EXPECT_EQ(e.row(13), "         Please write down exactly what keystrokes") << c.name;
        EXPECT_EQ(e.row(14), "         you made, and tell your instructor.") << c.name;
        EXPECT_EQ(e.row(15), "         Then we'll re-run the program.") << c.name;
        EXPECT_EQ(e.row(17), "         Thanks, sorry about that little problem.") << c.name;
    }
}

TEST(EngineRecovery, The256thErrorRestartsTheExerciseWithEmptyRecords) {
    Engine e;
    script_too_many_errors(e);
    // Queued after the script, so that the opening key, the 16 Enters and the 256 wrong keys are
    // used up by the exercise and this key is left for the handler.
    e.sim.type("k");  // the handler's key
    EXPECT_EQ(fail_and_handle(
                  e, [&] { run_exercise(e.s); }, fail::text_too_long),
              Stage::Exercise);
    EXPECT_EQ(e.row(8), "         Too many errors.  Please re-key exercise.");
    EXPECT_EQ(e.row(12), "");
    // Both records are emptied together, as they pair up by position. Keys kept from the
    // broken-off attempt would count against the new one.
    EXPECT_EQ(e.s.last_exercise.error_keys, "");
    EXPECT_EQ(e.s.last_exercise.typed_keys, "");
    // The opening screen again, with the lines already loaded.
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    // No keys are left, so the stage stops at its opening prompt, which shows that the exercise
    // starts from the beginning and not at the line where it failed.
    EXPECT_EQ(e.at(11, 20, 13), "Press any key");
    EXPECT_EQ(e.s.exercise_lines[17], "a");
}

TEST(EngineRecovery, WriteProtectedWhileRecordingShowsTheMessageAndWritesOnce) {
    Engine e;
    e.s.last_exercise = {.average_speed = 20, .error_total = 2};
    // An earlier result fills the first slot, so the new one has to go into the second. It is set
    // before the register is written to disk because the file is made from the students in memory
    // at that moment.
    e.s.students[0].slots[0] = Slot{3, 12, 1};
    e.register_on_disk();
    e.sim.files().inject_fault(DiskOp::Write, "REPORT.STU", fail::write_protected);
    // The y answers the progress check and the k is the handler's key. Nothing is left for the
    // second recording, which therefore ends up waiting for input.
    e.sim.type("yk");
    EXPECT_EQ(progress_check(e.s), Stage::RecordResult);
    EXPECT_EQ(fail_and_handle(
                  e, [&] { record_result(e.s); }, fail::write_protected),
              Stage::RecordResult);
    EXPECT_EQ(e.row(8), "         Remove write protect tab from disk.");
    EXPECT_EQ(e.row(12), "");
    // The refused write is not counted, so the count of 1 after the retry belongs to the retry
    // alone.
    EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 0);
    EXPECT_FALSE(run_until_waiting([&] { return record_result(e.s); }));
    EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 1);
    const StudentTable on_disk = parse_progress(e.sim.file("REPORT.STU"));
    EXPECT_EQ(on_disk[0].slots[0], (Slot{3, 12, 1}));
    // Exercise 9 comes from the fixture, speed 20 and 2 errors from the result set above. The
    // empty third slot proves that two attempts at recording added the result only once.
    EXPECT_EQ(on_disk[0].slots[1], (Slot{9, 20, 2}));
    EXPECT_EQ(on_disk[0].slots[2], Slot{});
}

TEST(EngineRecovery, ResumePointsByCodeAndStep) {
    struct Case {
        const char* name;
        int code;
        Step step;
        Stage stage;
        const char* bug_line;  // row 12, empty for none
        // How many prompts the handler put up: 1 for a message or a bug report alone, 2 when a bug
        // report or the space-bar prompt follows the message.
        std::size_t keys_read;
    } cases[] = {
        {"not ready starting ZINGER", fail::not_ready, Step::StartZinger, Stage::StartZinger, "",
         1},
        {"not ready starting QUORB", fail::not_ready, Step::StartQuorb, Stage::StartQuorb, "", 1},
        {"not ready writing progress", fail::not_ready, Step::WriteProgress, Stage::RecordResult,
         "", 1},
        {"not ready reading settings", fail::not_ready, Step::ReadSettings, Stage::Start, "", 1},
        {"write-protected starting ZINGER", fail::write_protected, Step::StartZinger, Stage::Start,
         "         You found a bug in the program in line 42", 2},
        {"disk full writing progress", fail::disk_full, Step::WriteProgress, Stage::RecordResult,
         "", 1},
        {"disk full elsewhere", fail::disk_full, Step::ReadProgress, Stage::Start,
         "         You found a bug in the program in line 81", 2},
        {"missing menu file", fail::file_not_found, Step::ReadSubMenu, Stage::Start,
         "         You found a bug in the program in line 83", 1},
        {"text too long elsewhere", fail::text_too_long, Step::ReadLesson, Stage::Start, "", 2},
    };
    for (const Case& c : cases) {
        Engine e;
        e.s.step = c.step;
        e.s.last_exercise.error_keys = "abc";
        // One key more than the longest case needs. A handler that asked once too often would
        // still return, and the count below would show it.
        e.sim.type("kkk");
        // The step is set by hand and the failure built on the spot, so no stage runs and code and
        // step can be paired freely.
        EXPECT_EQ(handle_failure(e.s, Failure(c.code)), c.stage) << c.name;
        EXPECT_EQ(e.row(12), c.bug_line) << c.name;
        EXPECT_EQ(3 - e.sim.keys_left(), c.keys_read)
            << c.name << ": the keys the handler waited for";
    }
}

// After too many characters in a file the space-bar prompt stands where the
// failing step's screen has it: under the bulletin board's messages while the
// title screen reads the register, at the foot of the screen before it.
TEST(EngineRecovery, TheSpaceBarPromptAfterAnOverlongLineIsWhereTheScreenHadIt) {
    struct Case {
        Step step;
        int row;
        int col;
    } cases[] = {{Step::ReadProgress, 19, 13}, {Step::ReadLesson, 22, 2}};
    for (const Case& c : cases) {
        Engine e;
        e.s.step = c.step;
        // With a single key the handler gets past its first prompt and stays at the second,
        // leaving that prompt on the screen to be read.
        e.sim.type("k");  // the press-any-key step; the space bar never comes
        EXPECT_FALSE(
            run_until_waiting([&] { return handle_failure(e.s, Failure(fail::text_too_long)); }));
        // Columns count from 1, so a prompt at column 13 has 12 blanks before it and one at column
        // 2 has a single blank.
        EXPECT_EQ(e.row(c.row), std::string(c.col - 1, ' ') + "Press space bar to continue.")
            << c.row;
    }
}

}  // namespace

namespace {

using namespace engine_test;

// The handler's decision alone, row by row: failure code, failing step and
// whether the exercise is the user-made exam give what is shown and where the
// program goes on.
TEST(EngineRecovery, DecisionByCodeAndStep) {
    const std::string not_ready = "Insert keyboarding disk and close flap on drive.";
    const std::string protect = "Remove write protect tab from disk.";
    // This text is 72 characters long. From column 5 it ends at column 76, while from column 10,
    // where the other messages start, it would run to 81. That is why the rows using it set
    // message_col.
    const std::string full =
        "The disk is full.  Ask your instructor to make room, then press any key.";
    const std::string too_many = "Too many errors.  Please re-key exercise.";
    const std::string missing = "File not found.";
    // Too many characters outside the error records: the message, the space-bar
    // prompt where the failing screen has it, and a restart.
    const auto too_many_then_restart = [&](At at) {
        // Only the prompt's position differs between the steps that end this way, so it is the one
        // parameter.
        return clv::drills::Recovery{.notice = Notice::ThenSpaceBar,
                                     .message = too_many,
                                     .prompt = at,
                                     .resume = Stage::Start};
    };
    struct Row {
        const char* name;
        int code;
        Step step;
        // The flag does not decide alone: with file_not_found, reading the exam gives NotOnDisk,
        // but reading a menu file is still a program bug although the flag is set.
        bool user_exam;
        clv::drills::Recovery want;
    };
    // The same code can lead to different ends depending on the step. Code 15 resumes the exercise
    // while recording an error, restarts after a space-bar prompt while reading a lesson or the
    // register, and reports a damaged file while reading the settings. The settings rows also set
    // on_escape, since a restart reads the same file again and could fail each time. Fields a row
    // leaves out keep their defaults and take part in the comparison.
    const Row rows[] = {
        {"71 starting ZINGER",
         fail::not_ready,
         Step::StartZinger,
         false,
         {.message = not_ready, .resume = Stage::StartZinger}},
        {"71 starting QUORB",
         fail::not_ready,
         Step::StartQuorb,
         false,
         {.message = not_ready, .resume = Stage::StartQuorb}},
        {"71 starting HELLO",
         fail::not_ready,
         Step::StartHello,
         false,
         {.message = not_ready, .resume = Stage::Start}},
        {"71 reading a lesson",
         fail::not_ready,
         Step::ReadLesson,
         false,
         {.message = not_ready, .resume = Stage::LoadExercise}},
        {"71 reading USEREXAM",
         fail::not_ready,
         Step::ReadUserExam,
         true,
         {.message = not_ready, .resume = Stage::LoadExercise}},
        {"71 writing progress",
         fail::not_ready,
         Step::WriteProgress,
         false,
         {.message = not_ready, .resume = Stage::RecordResult}},
        {"71 reading the register",
         fail::not_ready,
         Step::ReadProgress,
         false,
         {.message = not_ready, .resume = Stage::Start}},
        {"70 writing progress",
         fail::write_protected,
         Step::WriteProgress,
         false,
         {.message = protect, .resume = Stage::RecordResult}},
        {"70 starting ZINGER",
         fail::write_protected,
         Step::StartZinger,
         false,
         {.notice = Notice::ThenBug, .message = protect, .resume = Stage::Start}},
        {"61 writing progress",
         fail::disk_full,
         Step::WriteProgress,
         false,
         {.message = full, .message_col = 5, .resume = Stage::RecordResult}},
        {"61 elsewhere",
         fail::disk_full,
         Step::StartZinger,
         false,
         {.notice = Notice::ThenBug, .message = full, .message_col = 5, .resume = Stage::Start}},
        {"61 reading the settings: Esc offers a way out of the restarts",
         fail::disk_full,
         Step::ReadSettings,
         false,
         {.notice = Notice::ThenBug,
          .message = full,
          .message_col = 5,
          .resume = Stage::Start,
          .on_escape = Exit::EndSuite}},
        {"15 recording an error",
         fail::text_too_long,
         Step::RecordError,
         false,
         {.message = too_many, .resume = Stage::Exercise}},
        {"15 reading a lesson", fail::text_too_long, Step::ReadLesson, false,
         too_many_then_restart({22, 2})},
        {"15 reading the register on the title screen", fail::text_too_long, Step::ReadProgress,
         false, too_many_then_restart({19, 13})},
        {"15 reading the settings: the file is damaged",
         fail::text_too_long,
         Step::ReadSettings,
         false,
         {.message = "CONTROLS is damaged.  Ask your instructor.",
          .resume = Stage::Start,
          .on_escape = Exit::EndSuite}},
        {"62 reading the settings: the file is damaged",
         fail::input_past_end,
         Step::ReadSettings,
         false,
         {.message = "CONTROLS is damaged.  Ask your instructor.",
          .resume = Stage::Start,
          .on_escape = Exit::EndSuite}},
        {"53 the user-made exam",
         fail::file_not_found,
         Step::ReadUserExam,
         true,
         {.notice = Notice::NotOnDisk, .message = missing, .resume = Stage::MainMenu}},
        {"53 a lesson of topics 1-8",
         fail::file_not_found,
         Step::ReadLesson,
         false,
         {.notice = Notice::ProgramBug, .message = missing, .resume = Stage::Start}},
        {"53 a menu file",
         fail::file_not_found,
         Step::ReadSubMenu,
         true,
         {.notice = Notice::ProgramBug, .message = missing, .resume = Stage::Start}},
        {"53 a program",
         fail::file_not_found,
         Step::StartZinger,
         false,
         {.notice = Notice::ProgramBug, .message = missing, .resume = Stage::Start}},
        {"62 short file",
         fail::input_past_end,
         Step::ReadMainMenu,
         false,
         {.notice = Notice::ProgramBug, .resume = Stage::Start}},
        {"5 screen fault",
         fail::illegal_call,
         Step::HubScreen,
         false,
         {.notice = Notice::ProgramBug, .resume = Stage::Start}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const clv::drills::Recovery got = recovery_for(Failure(r.code), r.step, r.user_exam);
        // The message is compared by itself first, so that a wrong text is reported as readable
        // strings before the whole decision is compared.
        EXPECT_EQ(got.message, r.want.message);
        EXPECT_EQ(got, r.want);
    }
}

TEST(EngineRecovery, NotARegularFileIsNamedAndNeverRetried) {
    struct Row {
        Step step;
        Stage resume;
    };
    // A lesson or exam goes back to the main menu here, where a drive that is not ready would lead
    // to LoadExercise again: another try would meet the same file. Writing progress still resumes
    // at RecordResult, and reading the settings at Start.
    for (const Row& r :
         {Row{Step::WriteProgress, Stage::RecordResult}, Row{Step::ReadLesson, Stage::MainMenu},
          Row{Step::ReadUserExam, Stage::MainMenu}, Row{Step::ReadSettings, Stage::Start}}) {
        SCOPED_TRACE(step_number(r.step));
        const clv::drills::Recovery got =
            recovery_for(Failure(fail::not_regular_file, "", "CONTROLS"), r.step, false);
        EXPECT_EQ(got.message, not_regular_file_message("CONTROLS"));
        // A plain message, with no bug report and no second prompt after it, whatever the step.
        EXPECT_EQ(got.notice, Notice::Message);
        EXPECT_EQ(got.resume, r.resume);
    }
}

}  // namespace
