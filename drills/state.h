// Program-wide state of DRILLS: everything its screens share for one run.
// Each screen is a function that takes the state and returns the next stage.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/machine.h"
#include "common/progress.h"
#include "common/settings.h"
#include "drills/steps.h"

namespace clv::drills {

// Where the program goes on: each screen or step returns the next one.
enum class Stage {
    Start,        // start-up from the beginning (also the restart)
    TitleScreen,  // title screen entry: nothing is read again
    BulletinBoard,
    Options,
    SignIn,
    ReportCard,
    MainMenu,
    SubMenu,
    LoadExercise,  // read the lesson file of the chosen exercise
    Exercise,      // the exercise's opening screen with its lines loaded
    ProgressCheck,
    RecordResult,  // write the progress file (retried from its opening)
    ErrorAnalysis,
    StartZinger,  // start the word game (retried after a disk failure)
    StartQuorb,   // start the command module (retried after a disk failure)
};

struct DrillsState {
    explicit DrillsState(Machine& machine) : m(machine) {}

    Machine& m;
    // The current step number: set before each step that can fail, shown by the
    // error handler's general path.
    Step step = Step::None;

    Settings settings;
    bool data_loaded = false;  // the register and the menus have been read
    StudentTable students{};
    std::array<std::string, 9> topic_titles{};      // 1-8
    std::array<std::string, 50> exercise_titles{};  // 1-49
    std::array<std::string, 17> key_rows{};         // 1-16
    std::array<std::string, 19> lesson_keys{};      // 1-18

    // Where the space-bar prompt and "Just a moment please" show.
    int prompt_row = 0;
    int prompt_col = 0;

    int current_student = 0;  // 1-15
    // Names registered in this run and not yet in REPORT.STU, in order: they go
    // into it with the next recorded result.
    std::vector<std::string> new_names;
    bool name_on_disk = false;  // the student answered "Name on disk?" with Y

    int topic_number = 0;
    std::string exercise_letter;
    int first_exercise = 0;
    int exercise_number = 0;  // 1-48, 49 the user-made exam

    int target_speed = 0;
    std::array<std::string, 25> exercise_lines{};  // 1-24
    int average_speed = 0;
    int error_total = 0;
    std::string error_keys;
    std::string typed_keys;
    bool rerun_offer = false;
    int recommended_exercise = 0;  // 1-18, set with rerun_offer by the error analysis

    long start_seconds = 0;
    long elapsed_seconds = 0;

    // The exercise engine's own working values go below this line.
    int speed_sum = 0;  // the scored lines' speeds of the current exercise
};

}  // namespace clv::drills
