// SPDX-License-Identifier: MIT
// The command line and the creation of a class directory.
#include "app/cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/class_init.h"
#include "app/suite.h"
#include "machine/failure.h"
#include "machine/programs.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// Tests the parsing of the command line, the creation of a class directory from a data folder and
// the check for files a program needs. Temporary directories of SimMachine objects serve as source
// and target, so nothing outside them is written. Failures are brought about by a fault injected
// into the simulated files or by a file layer that refuses certain renames; each time the same
// call is then repeated and must succeed. The registry built here has null makers, which is enough
// because its programs are looked up and never started.
ProgramRegistry two_programs() {
    ProgramRegistry r;
    r.add("drills", "DRILLS.EXE", nullptr);
    r.add("title", "", nullptr);
    return r;
}

TEST(CommandLine, ProgramsOptionsAndErrors) {
    ProgramRegistry r = two_programs();
    // The program name is given in capitals and must come back as the registry's short name,
    // "drills".
    CommandLine cl = parse_command_line({"DRILLS", "--sound=off", "--printer=file:/tmp/p.txt"}, r);
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(cl.program, "drills");
    EXPECT_EQ(cl.sound, CommandLine::Sound::Off);
    EXPECT_EQ(cl.printer, "file:/tmp/p.txt");
    EXPECT_EQ(parse_command_line({"--init", "/tmp/c"}, r).init_dir, "/tmp/c");
    EXPECT_EQ(parse_command_line({"--help"}, r).action, CommandLine::Action::Help);
    // In order: an unknown program, an unknown option, a sound value and a printer that are not
    // accepted, --init without its directory, and two programs at once.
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
    EXPECT_FALSE(std::filesystem::exists(dir + "/.LOCK"));  // left to the first write
    // Opening the stream empties the copied file, so the text marks it as changed by hand. The
    // second call must name this file in its refusal and leave the text alone.
    std::ofstream(dir + "/CONTROLS") << "the instructor's own";
    std::optional<std::string> refused = init_class_dir(dir, data.dir().string());
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("CONTROLS"), std::string::npos);
    std::ifstream in(dir + "/CONTROLS");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the instructor's own");
}

// A full disk part way through, with the class directory new or already there:
// nothing of the class is left, the message says what failed, and a second
// --init then works.
TEST(InitClassDir, AFailurePartWayLeavesNothing) {
    SimMachine data;
    data.install_data();
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "into an existing directory" : "a new directory");
        SimMachine target;
        // Neither "class" nor "2b" exists in the first round, so the cleanup has to remove the
        // parent it made as well as the directory itself.
        const std::filesystem::path dir = target.dir() / "class" / "2b";
        if (existed) {
            std::filesystem::create_directories(dir);
            // A file that was there before, which the cleanup must not take away with the class
            // files.
            target.put_file("class/2b/notes.txt", "the instructor's own");
        }
        // The fault is given under the name in capitals, while the message and the installed file
        // carry "BEGd".
        target.files().inject_fault(DiskOp::Write, "BEGD", fail::disk_full);
        std::optional<std::string> error =
            init_class_dir(dir.string(), data.dir().string(), target.files());
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("BEGd"), std::string::npos) << *error;
        EXPECT_NE(error->find("disk is full"), std::string::npos) << *error;
        EXPECT_NE(error->find("nothing was left"), std::string::npos) << *error;
        if (existed) {
            std::vector<std::string> left;
            // The iterator lists hidden names too, so a leftover temporary file or folder would
            // show up in the comparison.
            for (const auto& e : std::filesystem::directory_iterator(dir))
                left.push_back(e.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
        } else {
            EXPECT_FALSE(std::filesystem::exists(target.dir() / "class"));
        }
        // The same file layer is used again, so this also relies on the injected fault not
        // striking a second time.
        EXPECT_EQ(init_class_dir(dir.string(), data.dir().string(), target.files()), std::nullopt);
        EXPECT_TRUE(std::filesystem::exists(dir / "BEGd"));
    }
}

// The posix calls, with every move of a class file into the class directory
// failing as a disk that stops answering would make it.
class MovesFail final : public ForwardingFiles {
  public:
    int rename_at(int d, const char* from, const char* to) override {
        // True when `from` starts with the hidden folder's name, that is, for a move out of it.
        // Other renames go through to the real call, so the steps before the moves work as usual.
        if (std::string_view(from).rfind(".clavitor-move/", 0) == 0) {
            ++refused;
            // Fails as the system call does, with -1 and the reason in errno.
            errno = EIO;
            return -1;
        }
        return posix_files().rename_at(d, from, to);
    }
    int refused = 0;
};

// Into a folder that is there, the files wait whole in a hidden folder while
// they are moved in: a move that fails says so, and the same command again
// moves the rest in.
TEST(InitClassDir, AFailedMoveIsFinishedByTheSameCommandAgain) {
    SimMachine data;
    data.put_file("CONTROLS", "c\r\n");
    data.put_file("REPORT.STU", "r\r\n");
    SimMachine target;
    const std::filesystem::path dir = target.dir() / "class";
    std::filesystem::create_directory(dir);
    MovesFail files;
    const std::optional<std::string> error =
        init_class_dir(dir.string(), data.dir().string(), files);
    ASSERT_TRUE(error.has_value());
    // Two files wait to be moved but only one move is tried: the first failure stops the rest.
    EXPECT_EQ(files.refused, 1);
    EXPECT_NE(error->find("cannot move the class files into"), std::string::npos) << *error;
    EXPECT_NE(error->find("the same command again finishes it"), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::exists(dir / ".clavitor-move"));
    // This call uses the default file layer, so the moves succeed. It must pick up the files left
    // in the hidden folder, and the folder must be gone afterwards.
    EXPECT_EQ(init_class_dir(dir.string(), data.dir().string()), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(dir / "CONTROLS"));
    EXPECT_TRUE(std::filesystem::exists(dir / "REPORT.STU"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".clavitor-move"));
}

// A class shared by a group of accounts: every file group-writable in the
// directory's group.
TEST(InitClassDir, AGroupWritableDirectoryGetsGroupWritableFiles) {
    SimMachine data;
    data.put_file("CONTROLS", "c\r\n");
    data.put_file("REPORT.STU", "r\r\n");
    for (bool shared : {false, true}) {
        SimMachine target;
        std::filesystem::path dir = target.dir() / "class";
        std::filesystem::create_directory(dir);
        // Set with chmod so that the umask has no say in it. The leading 2 is the set-group-ID
        // bit, which makes new files take the directory's group.
        ASSERT_EQ(::chmod(dir.c_str(), shared ? 02775 : 0755), 0);
        // Root can give the directory another group, so 100 is used there to tell the directory's
        // group from the process's own. Other accounts keep their own group.
        const gid_t group = ::getegid() == 0 ? 100 : ::getegid();
        if (shared && ::getegid() == 0) {
            ASSERT_EQ(::chown(dir.c_str(), 0, group), 0);
        }
        ASSERT_EQ(init_class_dir(dir.string(), data.dir().string()), std::nullopt);
        for (const char* name : {"CONTROLS", "REPORT.STU"}) {
            struct stat st {};
            ASSERT_EQ(::stat((dir / name).c_str(), &st), 0) << name;
            // The files follow the directory: 0664 where the group may write to it, 0644 where it
            // may not.
            EXPECT_EQ(st.st_mode & 0777, shared ? 0664u : 0644u) << name;
            if (shared) {
                EXPECT_EQ(st.st_gid, group) << name;
            }
        }
    }
}

TEST(ClassFiles, AnInstalledClassHoldsWhatEveryProgramNeeds) {
    SimMachine sim;
    sim.install_data();
    const ProgramRegistry registry = suite_registry();
    // Without a lower bound an empty registry would pass the loop below with nothing checked.
    ASSERT_GE(registry.entries().size(), 9u);
    for (const ProgramRegistry::Entry& entry : registry.entries()) {
        EXPECT_EQ(missing_class_file(entry, sim.dir()), std::nullopt) << entry.short_name;
        // Each program needs at least its settings.
        SimMachine bare;
        // A directory with no files must be reported as lacking something, whichever program is
        // asked about.
        EXPECT_NE(missing_class_file(entry, bare.dir()), std::nullopt) << entry.short_name;
    }
}

TEST(ClassFiles, EachProgramNamesTheFirstFileItNeedsAndIsMissing) {
    const ProgramRegistry suite = suite_registry();
    const ProgramRegistry::Entry* drills = suite.by_name("drills");
    ASSERT_NE(drills, nullptr);
    SimMachine sim;
    sim.install_data();
    EXPECT_EQ(missing_class_file(*drills, sim.dir()), std::nullopt);
    for (const char* name : {"CONTROLS", "REPORT.STU", "MAINMENU", "SUBMENU"}) {
        // A fresh, complete class each time with one file taken out, so the message can only be
        // about that file.
        SimMachine partial;
        partial.install_data();
        std::filesystem::remove(partial.dir() / name);
        std::optional<std::string> message = missing_class_file(*drills, partial.dir());
        ASSERT_TRUE(message.has_value()) << name;
        EXPECT_NE(message->find(std::string("no ") + name + " file here"), std::string::npos)
            << *message;
        EXPECT_NE(message->find("clavitor --init DIR"), std::string::npos) << *message;
        // The directory stands on a line of its own after a colon, indented by two blanks.
        EXPECT_NE(message->find(":\n  " + partial.dir().string() + "\n"), std::string::npos)
            << *message;
    }

    // A program registered without a list needs the settings file alone, in
    // any letter case.
    ProgramRegistry r;
    r.add("title", "", nullptr);
    SimMachine empty;
    EXPECT_NE(
        missing_class_file(r.entries()[0], empty.dir()).value_or("").find("no CONTROLS file here"),
        std::string::npos);
    // An empty file under a lower-case name is enough: the check asks whether the file is there,
    // not what it holds.
    empty.put_file("controls", "");
    EXPECT_EQ(missing_class_file(r.entries()[0], empty.dir()), std::nullopt);
}

}  // namespace
}  // namespace clv
