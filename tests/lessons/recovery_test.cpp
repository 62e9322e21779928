// SPDX-License-Identifier: MIT
// The error handlers' decisions as tables of (failure, step): KEYTOUR's, and
// the one LETTRIX and NUMERIC share.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lessons/key_lesson_recovery.h"
#include "lessons/keytour_recovery.h"
#include "lessons_fixture.h"
#include "machine/failure.h"

namespace lessons_test {
namespace {

using clv::Failure;

struct Case {
    int code;
    const char* file;
    int step;
    std::string message;
    bool esc_to_hello;
};

const std::string not_regular = "CONTROLS must be a regular file.  Ask your instructor.";
const std::string damaged = "CONTROLS is damaged.  Ask your instructor.";

// Reading CONTROLS (step 5) fails the same way at every start, so there Esc
// leaves; a failure elsewhere is not CONTROLS's, whatever its code.
const Case cases[] = {
    {53, "", 5, "", true},      {71, "", 5, "", true},
    {62, "", 5, damaged, true}, {13, "", 5, damaged, true},
    {15, "", 5, damaged, true}, {75, "CONTROLS", 5, not_regular, true},
    {53, "", 41, "", false},    {53, "", 45, "", false},
    {62, "", 50, "", false},    {75, "CONTROLS", 50, not_regular, false},
};

TEST(Recovery, KeytourNamesTheClassFileAndLeavesWhereCONTROLSCannotBeRead) {
    namespace kt = clv::lessons::keytour;
    for (const Case& c : cases) {
        const kt::Recovery got =
            kt::recovery_for(Failure(c.code, "", c.file), static_cast<kt::Step>(c.step));
        EXPECT_EQ(got.message, c.message) << c.code << " at " << c.step;
        const std::optional<clv::GoOn<kt::Stage>> esc =
            c.esc_to_hello ? std::optional(clv::GoOn<kt::Stage>(clv::Exit::StartHello))
                           : std::nullopt;
        EXPECT_EQ(got.on_escape, esc) << c.code << " at " << c.step;
        EXPECT_EQ(got.notice, clv::Notice::Message) << c.code << " at " << c.step;
        EXPECT_EQ(got.resume, kt::Stage::Start) << c.code << " at " << c.step;
    }
}

TEST(Recovery, KeyLessonNamesTheClassFileAndLeavesWhereCONTROLSCannotBeRead) {
    namespace kl = clv::lessons::key_lesson;
    for (const Case& c : cases) {
        const kl::Recovery got =
            kl::recovery_for(Failure(c.code, "", c.file), static_cast<kl::Step>(c.step));
        EXPECT_EQ(got.message, c.message) << c.code << " at " << c.step;
        const std::optional<clv::GoOn<kl::Stage>> esc =
            c.esc_to_hello ? std::optional(clv::GoOn<kl::Stage>(clv::Exit::StartHello))
                           : std::nullopt;
        EXPECT_EQ(got.on_escape, esc) << c.code << " at " << c.step;
        EXPECT_EQ(got.notice, clv::Notice::Message) << c.code << " at " << c.step;
        EXPECT_EQ(got.resume, kl::Stage::Start) << c.code << " at " << c.step;
    }
}

// A damaged CONTROLS fails every start the same way: the file is named, and Esc
// leaves for the introduction menu, where any other key tries again.
TEST(Recovery, ADamagedControlsIsNamedAndEscLeavesForHello) {
    struct Case {
        const char* program;
        int esc_row;
    };
    const Case cases[] = {{"keytour", 13}, {"lettrix", 16}, {"numeric", 16}};
    for (const Case& c : cases) {
        Lessons t;
        t.write_settings = false;
        t.put_file("CONTROLS", "1,1,0\r\n");
        t.sim.key("x");
        t.sim.key(keys::esc);
        const RunOutcome out = t.run(c.program);
        EXPECT_EQ(out.how, RunOutcome::How::Switched) << c.program;
        EXPECT_EQ(out.next, "hello") << c.program;
        EXPECT_EQ(t.row(11), "         CONTROLS is damaged.  Ask your instructor.") << c.program;
        EXPECT_EQ(t.row(c.esc_row), "         Esc for the main program selection menu.")
            << c.program;
        std::size_t beeps = 0;
        for (const SoundEvent& e : t.sim.sounds())
            beeps += e.kind == SoundEvent::Kind::Beep ? 1 : 0;
        EXPECT_EQ(beeps, 2u) << c.program;
    }
}

}  // namespace
}  // namespace lessons_test
