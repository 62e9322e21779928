// The command line and the creation of a class directory.
#include "app/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/programs.h"
#include "common/sim/sim_machine.h"

namespace clv {
namespace {

// Checks how arguments become a CommandLine and how a class directory is filled from a data
// folder. Parsing is judged against a small registry of two programs, with mistakes reported in
// the error text of the result. Creating the directory returns nothing on success and a message on
// refusal, and the second attempt must leave an edited file untouched.
ProgramRegistry two_programs() {
    ProgramRegistry r;
    r.add("drills", "DRILLS.EXE", nullptr);
    r.add("title", "", nullptr);
    return r;
}

TEST(CommandLine, ProgramsOptionsAndErrors) {
    ProgramRegistry r = two_programs();
    CommandLine cl = parse_command_line({"DRILLS", "--sound=off", "--printer=file:/tmp/p.txt"}, r);
    EXPECT_TRUE(cl.error.empty());
    // The argument was in upper case; the result carries the name as registered.
    EXPECT_EQ(cl.program, "drills");
    EXPECT_EQ(cl.sound, CommandLine::Sound::Off);
    EXPECT_EQ(cl.printer, "file:/tmp/p.txt");
    EXPECT_EQ(parse_command_line({"--init", "/tmp/c"}, r).init_dir, "/tmp/c");
    EXPECT_EQ(parse_command_line({"--help"}, r).action, CommandLine::Action::Help);
    // In order: unknown program, unknown option, bad value, unsupported printer, option without
    // its directory, and two programs at once.
    for (std::vector<std::string> bad : {std::vector<std::string>{"zorg"},
                                         {"--frobnicate"},
                                         {"--sound=loud"},
                                         {"--printer=lpt1"},
                                         {"--init"},
                                         {"drills", "title"}}) {
        EXPECT_FALSE(parse_command_line(bad, r).error.empty()) << bad[0];
    }
}

TEST(InitClassDir, CopiesTheClassFilesAndNeverOverwrites) {
    SimMachine data;  // a temporary folder standing in for data/
    data.put_file("CONTROLS", "c\r\n");
    data.put_file("REPORT.STU", "r\r\n");
    SimMachine target;
    std::string dir = (target.dir() / "class").string();
    EXPECT_EQ(init_class_dir(dir, data.dir().string()), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(dir + "/REPORT.STU"));
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the second call looks.
    std::ofstream(dir + "/CONTROLS") << "the instructor's own";
    std::optional<std::string> refused = init_class_dir(dir, data.dir().string());
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("CONTROLS"), std::string::npos);
    std::ifstream in(dir + "/CONTROLS");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the instructor's own");
}

}  // namespace
}  // namespace clv
