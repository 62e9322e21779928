// SPDX-License-Identifier: MIT
// The error handlers' decisions as tables of (failure, step): KEYTOUR's, and
// the one LETTRIX and NUMERIC share.
#include <gtest/gtest.h>

#include <string>

#include "common/failure.h"
#include "lessons/key_lesson_recovery.h"
#include "lessons/keytour_recovery.h"

namespace lessons_test {
namespace {

using clv::Failure;

struct Case {
    int code;
    const char* file;
    int step;
    std::string message;
};

const std::string controls_not_regular = "CONTROLS must be a regular file.  Ask your instructor.";

const Case cases[] = {
    {53, "", 5, ""},  {71, "", 5, ""},  {62, "", 5, ""},
    {13, "", 5, ""},  {15, "", 5, ""},  {75, "CONTROLS", 5, controls_not_regular},
    {53, "", 45, ""}, {53, "", 50, ""}, {75, "CONTROLS", 50, controls_not_regular},
};

TEST(Recovery, KeytourNamesOnlyAClassFileThatIsNotARegularFile) {
    namespace kt = clv::lessons::keytour;
    for (const Case& c : cases) {
        const kt::Recovery got =
            kt::recovery_for(Failure(c.code, "", c.file), static_cast<kt::Step>(c.step));
        EXPECT_EQ(got.message, c.message) << c.code << " at " << c.step;
        EXPECT_EQ(got.resume, kt::Stage::Start) << c.code << " at " << c.step;
    }
}

TEST(Recovery, KeyLessonNamesOnlyAClassFileThatIsNotARegularFile) {
    namespace kl = clv::lessons::key_lesson;
    for (const Case& c : cases) {
        const kl::Recovery got =
            kl::recovery_for(Failure(c.code, "", c.file), static_cast<kl::Step>(c.step));
        EXPECT_EQ(got.message, c.message) << c.code << " at " << c.step;
        EXPECT_EQ(got.resume, kl::Stage::Start) << c.code << " at " << c.step;
    }
}

}  // namespace
}  // namespace lessons_test
