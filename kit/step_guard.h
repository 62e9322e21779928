// SPDX-License-Identifier: MIT
// A scoped step: a routine that can fail sets its own step number for the
// error handler and gives the caller's back when it returns.
#pragma once

#include <exception>

namespace clv {

// Sets `step` to `now` for the guard's scope and restores the step it found on
// a normal return. Left by an exception, it keeps the failing step, so the
// error handler still sees where the failure happened.
template <class Step>
class StepGuard {
  public:
    StepGuard(Step& step, Step now)
        : m_step(step), m_before(step), m_exceptions(std::uncaught_exceptions()) {
        m_step = now;
    }
    ~StepGuard() {
        if (std::uncaught_exceptions() == m_exceptions) m_step = m_before;
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

  private:
    Step& m_step;
    Step m_before;
    int m_exceptions;
};

}  // namespace clv
