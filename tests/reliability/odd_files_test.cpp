// Every program of the suite started with a FIFO or a symbolic link in the
// place of CONTROLS: it does not hang on it, and its error screen names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/suite.h"
#include "tests/support/suite_sim.h"

namespace clv::reliability {
namespace {

TEST(OddFiles, EveryProgramNamesAControlsFileThatIsNotARegularFile) {
    const ProgramRegistry suite = suite_registry();
    for (const auto& entry : suite.entries()) {
        for (bool fifo : {true, false}) {
            test::SuiteSim t(suite_registry());
            t.sim.install_data();
            const std::filesystem::path controls = t.sim.dir() / "CONTROLS";
            std::filesystem::remove(controls);
            if (fifo) {
                ASSERT_EQ(::mkfifo(controls.c_str(), 0644), 0);
            } else {
                std::filesystem::create_symlink("USERWORD", controls);
            }
            t.run(entry.short_name);
            const char* what = fifo ? "FIFO" : "link";
            EXPECT_TRUE(t.waiting()) << entry.short_name << ", " << what;
            EXPECT_TRUE(t.has("CONTROLS must be a regular file."))
                << entry.short_name << ", " << what;
        }
    }
}

}  // namespace
}  // namespace clv::reliability
