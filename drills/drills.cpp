// The program loop of DRILLS: runs one stage after another and hands every
// failure to the error handler, which names the stage to go on at.
#include "drills/drills.h"

#include "common/failure.h"
#include "drills/engine.h"

namespace clv::drills {

namespace {

Stage run_stage(DrillsState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return start_up(s);
        case Stage::TitleScreen:
            return title_screen(s);
        case Stage::BulletinBoard:
            return bulletin_board(s);
        case Stage::Options:
            return options_screen(s);
        case Stage::SignIn:
            return sign_in(s);
        case Stage::ReportCard:
            return report_card(s);
        case Stage::MainMenu:
            return main_menu(s);
        case Stage::SubMenu:
            return sub_menu(s);
        case Stage::LoadExercise:
            return load_exercise(s);
        case Stage::Exercise:
            return run_exercise(s);
        case Stage::ProgressCheck:
            return progress_check(s);
        case Stage::RecordResult:
            return record_result(s);
        case Stage::ErrorAnalysis:
            return error_analysis(s);
        case Stage::StartZinger:
            s.step = steps::start_zinger;
            s.m.start_program("ZINGER.EXE");
        case Stage::StartQuorb:
            s.step = steps::start_quorb;
            s.m.start_program("QUORB.BIN");
    }
    return Stage::Start;
}

class Drills final : public Program {
  public:
    explicit Drills(Machine& machine) : m_machine(machine) {}

    void run() override {
        auto state = std::make_unique<DrillsState>(m_machine);
        Stage stage = Stage::Start;
        for (;;) {
            // A restart begins from nothing: every value is set anew.
            if (stage == Stage::Start) state = std::make_unique<DrillsState>(m_machine);
            try {
                stage = run_stage(*state, stage);
            } catch (const Failure& failure) {
                stage = handle_failure(*state, failure);
            }
        }
    }

  private:
    Machine& m_machine;
};

}  // namespace

std::unique_ptr<clv::Program> make_drills(clv::Machine& machine) {
    return std::make_unique<Drills>(machine);
}

void register_program(clv::ProgramRegistry& registry) {
    registry.add("drills", "DRILLS.EXE", make_drills);
}

}  // namespace clv::drills
