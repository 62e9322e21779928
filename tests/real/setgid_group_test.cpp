// SPDX-License-Identifier: MIT
// What a run that keeps its group takes from its environment: a few names,
// with values that cannot lead a library to a file of the user's choosing.
#include "real/setgid_group.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace clv::real {
namespace {

TEST(SetgidGroup, TheEnvironmentKeepsOnlyCheckedValuesOfAFewNames) {
    struct Case {
        const char* name;
        std::string value;
        bool kept;
    };
    const Case cases[] = {
        {"TERM", "xterm-256color", true},
        {"TERM", "../../tmp/evil", false},
        {"LANG", "en_US.UTF-8", true},
        {"LC_ALL", "C.UTF-8", true},
        {"LANG", "/tmp/locale", false},
        {"TZ", "Europe/Berlin", false},  // a path under the zone folder: not taken
        {"TZ", "CET-1CEST", true},
        {"TZ", ":/tmp/zone", false},
        {"COLUMNS", "80", true},
        {"USER", "anna", true},
        {"SSH_CONNECTION", "10.0.0.5 51234 10.0.0.1 22", true},
        {"DISPLAY", ":0", true},
        {"DISPLAY", "evil.example:0", false},
        {"XDG_RUNTIME_DIR", "/run/user/" + std::to_string(::getuid()), true},
        {"XDG_RUNTIME_DIR", "/tmp/mine", false},
        {"TERMINFO", "/tmp/terminfo", false},
        {"TERMINFO_DIRS", "/tmp", false},
        {"LD_LIBRARY_PATH", "/tmp", false},
        {"LD_PRELOAD", "/tmp/x.so", false},
        {"SDL_DYNAMIC_API", "/tmp/x.so", false},
        {"SDL_AUDIODRIVER", "alsa", false},
        {"ALSA_CONFIG_PATH", "/tmp/asound.conf", false},
        {"PULSE_SERVER", "tcp:evil", false},
        {"CUPS_SERVER", "evil", false},
        {"CUPS_SERVERROOT", "/tmp", false},
        {"HOME", "/home/anna", false},
        {"CLAVITOR_DATA_DIR", "/tmp/data", false},
        {"TERM", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        EXPECT_EQ(kept_variable(c.name, c.value), c.kept);
    }
}

}  // namespace
}  // namespace clv::real
