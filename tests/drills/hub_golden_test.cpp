// SPDX-License-Identifier: MIT
// DRILLS' first screen, the title screen with the bulletin board, cell by cell.
#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

TEST(HubGolden, TitleScreenWithTheBulletinBoard) {
    Hub hub;
    ASSERT_EQ(hub.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_TRUE(test::matches_golden(hub.screen(), "drills/golden/title_screen.txt"));
}

}  // namespace
}  // namespace hub_test
