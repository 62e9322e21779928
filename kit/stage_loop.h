// SPDX-License-Identifier: MIT
// The loop every program of the suite runs: one stage after another, each a
// function of the program's state returning the stage to go on at. A failure
// goes to the program's one error handler, which names the stage to go on at;
// the start stage always begins from fresh state, so a restart keeps nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "machine/failure.h"
#include "machine/machine.h"
#include "machine/programs.h"

namespace clv {

template <class State, class Stage>
class StageProgram final : public Program {
  public:
    using RunStage = Stage (*)(State&, Stage);
    using HandleFailure = Stage (*)(State&, const Failure&);
    using MakeState = std::function<std::unique_ptr<State>()>;

    StageProgram(MakeState make_state, Stage start, RunStage run_stage,
                 HandleFailure handle_failure)
        : m_make_state(std::move(make_state)),
          m_start(start),
          m_run(run_stage),
          m_handle(handle_failure) {}

    void run() override {
        std::unique_ptr<State> state;
        Stage stage = m_start;
        for (;;) {
            if (stage == m_start || !state) state = m_make_state();
            try {
                stage = m_run(*state, stage);
            } catch (const Failure& failure) {
                stage = m_handle(*state, failure);
            }
        }
    }

  private:
    MakeState m_make_state;
    Stage m_start;
    RunStage m_run;
    HandleFailure m_handle;
};

// The program as the registry makes it.
template <class State, class Stage>
std::unique_ptr<Program> make_stage_program(Machine& machine, Stage start,
                                            Stage (*run_stage)(State&, Stage),
                                            Stage (*handle_failure)(State&, const Failure&)) {
    return std::make_unique<StageProgram<State, Stage>>(
        [&machine] { return std::make_unique<State>(machine); }, start, run_stage, handle_failure);
}

// The same for a state made from more than the machine: each fresh state is
// `State(machine, with)`, and `with` must outlive the program.
template <class State, class Stage, class With>
std::unique_ptr<Program> make_stage_program(Machine& machine, const With& with, Stage start,
                                            Stage (*run_stage)(State&, Stage),
                                            Stage (*handle_failure)(State&, const Failure&)) {
    return std::make_unique<StageProgram<State, Stage>>(
        [&machine, &with] { return std::make_unique<State>(machine, with); }, start, run_stage,
        handle_failure);
}

}  // namespace clv
