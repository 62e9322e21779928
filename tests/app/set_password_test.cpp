// SPDX-License-Identifier: MIT
// clavitor --set-password: a new password for the command module from the
// command line, stored as a fresh hash; a bad one changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "classdir/password.h"
#include "classdir/settings.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

int run_with_input(const SimMachine& sim, const std::string& input) {
    const std::string command = "cd '" + sim.dir().string() + "' && printf '" + input +
                                "' | '" CLAVITOR_BINARY "' --set-password >/dev/null 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
}

// What the command says on standard error for one line of input.
std::string message_for(const SimMachine& sim, const std::string& input) {
    const std::string command = "cd '" + sim.dir().string() + "' && printf '" + input +
                                "' | '" CLAVITOR_BINARY "' --set-password 2>&1 >/dev/null";
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        ::pclose(pipe);
    }
    return out;
}

TEST(SetPassword, EachRefusalSaysWhy) {
    SimMachine sim;
    sim.install_data();
    struct Case {
        std::string input;
        const char* says;
    } cases[] = {
        {"", "no password given"},
        {std::string(300, 'a') + "\\n", "the password is too long"},
        {std::string(100000, 'a'), "the password is too long"},
        {"thirteenchars\\n", "a password is 2 to 12 letters"},
    };
    for (const Case& c : cases) {
        const std::string said = message_for(sim, c.input);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("nothing changed"), std::string::npos) << said;
    }
}

TEST(SetPassword, StoresAFreshHashAndRefusesWhatTheGateCouldNotTake) {
    SimMachine sim;
    sim.install_data();
    const std::string before = sim.file("CONTROLS");

    for (const char* bad : {"", "x\\n", "two words\\n", "abc1\\n", "thirteenchars\\n"}) {
        EXPECT_EQ(run_with_input(sim, bad), 1) << bad;
        EXPECT_EQ(sim.file("CONTROLS"), before) << bad;
    }

    ASSERT_EQ(run_with_input(sim, "mrsgrey\\n"), 0);
    const Settings after = parse_settings(sim.file("CONTROLS"));
    EXPECT_TRUE(password_is_hashed(after));
    EXPECT_TRUE(check_password(sim.passwords(), after, "MRSGREY"));
    EXPECT_FALSE(check_password(sim.passwords(), after, "CLAVITOR"));
    EXPECT_EQ(sim.file("CONTROLS").find("MRSGREY"), std::string::npos);
    // Only the password changed.
    Settings expected = parse_settings(before);
    expected.password_scrambled = after.password_scrambled;
    EXPECT_EQ(format_settings(expected), sim.file("CONTROLS"));

    // Outside a class directory it says so and writes nothing.
    SimMachine empty;
    EXPECT_EQ(run_with_input(empty, "mrsgrey\\n"), 2);
    EXPECT_FALSE(empty.has_file("CONTROLS"));
}

}  // namespace
}  // namespace clv
