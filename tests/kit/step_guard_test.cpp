// SPDX-License-Identifier: MIT
// The scoped step: restored on return, kept when a failure unwinds through it.
#include "kit/step_guard.h"

#include <gtest/gtest.h>

#include "machine/failure.h"

namespace clv {
namespace {

enum class Step { None = 0, Outer = 10, Inner = 20 };

TEST(StepGuard, SetsTheStepAndRestoresItOnReturn) {
    Step step = Step::Outer;
    {
        StepGuard guard(step, Step::Inner);
        EXPECT_EQ(step, Step::Inner);
    }
    EXPECT_EQ(step, Step::Outer);
}

TEST(StepGuard, KeepsTheFailingStepWhenAFailureUnwinds) {
    Step step = Step::Outer;
    try {
        StepGuard guard(step, Step::Inner);
        throw Failure(fail::text_too_long, "records full");
    } catch (const Failure&) {
        EXPECT_EQ(step, Step::Inner);
    }
}

// A guard that lives and ends inside a destructor run by the unwinding of
// another failure restores the step as on any return.
TEST(StepGuard, RestoresOnItsOwnReturnWhileAFailureUnwindsElsewhere) {
    struct Cleanup {
        Step& step;
        Step& seen;
        ~Cleanup() {
            { StepGuard guard(step, Step::Inner); }
            seen = step;
        }
    };
    Step step = Step::Outer;
    Step seen = Step::None;
    try {
        Cleanup cleanup{step, seen};
        throw Failure(fail::text_too_long, "records full");
    } catch (const Failure&) {
    }
    EXPECT_EQ(seen, Step::Outer);
}

}  // namespace
}  // namespace clv
