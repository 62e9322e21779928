// The loop every program of the suite runs: one stage after another, each a
// function of the program's state returning the stage to go on at. A failure
// goes to the program's one error handler, which names the stage to go on at;
// the start stage always begins from fresh state, so a restart keeps nothing.
#pragma once

#include <memory>

#include "common/failure.h"
#include "common/machine.h"
#include "common/programs.h"

namespace clv {

template <class State, class Stage>
class StageProgram final : public Program {
  public:
    using RunStage = Stage (*)(State&, Stage);
    using HandleFailure = Stage (*)(State&, const Failure&);

    StageProgram(Machine& machine, Stage start, RunStage run_stage, HandleFailure handle_failure)
        : m_machine(machine), m_start(start), m_run(run_stage), m_handle(handle_failure) {}

    void run() override {
        std::unique_ptr<State> state;
        Stage stage = m_start;
        for (;;) {
            if (stage == m_start || !state) state = std::make_unique<State>(m_machine);
            try {
                stage = m_run(*state, stage);
            } catch (const Failure& failure) {
                stage = m_handle(*state, failure);
            }
        }
    }

  private:
    Machine& m_machine;
    Stage m_start;
    RunStage m_run;
    HandleFailure m_handle;
};

// The program as the registry makes it.
template <class State, class Stage>
std::unique_ptr<Program> make_stage_program(Machine& machine, Stage start,
                                            Stage (*run_stage)(State&, Stage),
                                            Stage (*handle_failure)(State&, const Failure&)) {
    return std::make_unique<StageProgram<State, Stage>>(machine, start, run_stage, handle_failure);
}

}  // namespace clv
