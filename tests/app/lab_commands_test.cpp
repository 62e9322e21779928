// SPDX-License-Identifier: MIT
// The set-up commands on a lab through the binary: the lab folder's group, a lab
// never made smaller, settings for every class, and what they say on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/class_init.h"
#include "app/cli.h"
#include "app/suite.h"
#include "classdir/class_options.h"
#include "classdir/history.h"
#include "classdir/lab.h"
#include "classdir/password.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "export/export_register.h"
#include "lab_fixture.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

namespace fs = std::filesystem;
using lab_test::full_register;

struct Ran {
    int status = -1;
    std::string out, err;
};

Ran run_clavitor(const fs::path& dir, const std::string& args, const std::string& input = "") {
    // The run's own files in a folder of its own: tests of this file run at once.
    std::string scratch_name = (fs::temp_directory_path() / "clv-lab-run.XXXXXX").string();
    const fs::path scratch = ::mkdtemp(scratch_name.data()) ? fs::path(scratch_name) : dir / "..";
    const fs::path out = scratch / "run.out", err = scratch / "run.err", in = scratch / "run.in";
    std::ofstream(in) << input;
    const std::string command = "cd '" + dir.string() + "' && CLAVITOR_DATA_DIR='" +
                                CLAVITOR_SOURCE_DATA_DIR + "' '" CLAVITOR_BINARY "' " + args +
                                " <'" + in.string() + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    Ran r;
    r.status = WEXITSTATUS(std::system(command.c_str()));
    auto text = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    r.out = text(out);
    r.err = text(err);
    std::error_code ec;
    if (scratch != dir / "..") fs::remove_all(scratch, ec);
    return r;
}

std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// In a lab folder a group shares, every class directory is group-writable and
// setgid in the folder's group and every file in it group-writable: for a new
// lab, a grown one, and one whose class directories were made without.
TEST(Lab, AGroupsLabFolderGivesTheGroupEveryClassDirectoryAndFile) {
    const gid_t group = ::getegid() == 0 ? 100 : ::getegid();
    struct Case {
        const char* what;
        int first;         // the lab made first, 0: none
        bool made_closed;  // its class directories made without group write
        int count;         // then --init-lab with this number
    } cases[] = {
        {"a new lab", 0, false, 3},
        {"a lab grown", 2, false, 3},
        {"a lab made without group write, grown", 2, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine sim;
        const fs::path lab = sim.dir() / "room12";
        fs::create_directory(lab);
        ASSERT_EQ(::chown(lab.c_str(), static_cast<uid_t>(-1), group), 0);
        ASSERT_EQ(::chmod(lab.c_str(), 02775), 0);
        if (c.first > 0) {
            ASSERT_EQ(init_lab(lab.string(), c.first, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
            if (c.made_closed) {
                for (const auto& e : fs::recursive_directory_iterator(lab))
                    ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
            }
        }
        ASSERT_EQ(init_lab(lab.string(), c.count, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
        // What a student's seat writes later is group-writable too.
        Disk seat(lab / "2");
        write_progress(seat, full_register());
        int files = 0;
        for (int k = 1; k <= c.count; ++k) {
            const fs::path dir = lab / std::to_string(k);
            struct stat st {};
            ASSERT_EQ(::stat(dir.c_str(), &st), 0) << k;
            EXPECT_EQ(st.st_mode & 02070, 02070u) << dir;
            EXPECT_EQ(st.st_gid, group) << dir;
            for (const auto& e : fs::directory_iterator(dir)) {
                ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 0060, 0060u) << e.path();
                EXPECT_EQ(st.st_gid, group) << e.path();
                ++files;
            }
        }
        EXPECT_GT(files, 60 * c.count);
    }
    // A folder nobody shares keeps the account's own modes.
    SimMachine sim;
    const fs::path lab = sim.dir() / "mine";
    fs::create_directory(lab);
    ASSERT_EQ(::chmod(lab.c_str(), 0755), 0);
    ASSERT_EQ(init_lab(lab.string(), 1, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat((lab / "1" / "LAB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0022, 0u);
}

// A smaller number, or a LAB naming a class the new list leaves out, is refused
// with a sentence saying how to retire a class, and no LAB changes.
TEST(Lab, ALabIsNeverMadeSmaller) {
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 4, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    auto lab_files = [&] {
        std::map<std::string, std::string> now;
        for (const auto& e : fs::directory_iterator(lab))
            if (fs::exists(e.path() / "LAB"))
                now[e.path().filename()] = file_text(e.path() / "LAB");
        return now;
    };
    const std::map<std::string, std::string> before = lab_files();
    ASSERT_EQ(before.size(), 4u);
    struct Case {
        int count;
        const char* extra_line;  // added to 1/LAB by hand first, or null
        const char* names;       // the class the refusal names
    } cases[] = {
        {1, nullptr, "names the class directory 2,"},
        {3, nullptr, "names the class directory 4,"},
        {5, "/srv/typing/other\r\n", "names the class directory /srv/typing/other,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        if (c.extra_line) std::ofstream(lab / "1" / "LAB", std::ios::app) << c.extra_line;
        const std::map<std::string, std::string> now = lab_files();
        const std::optional<std::string> refused =
            init_lab(lab.string(), c.count, CLAVITOR_SOURCE_DATA_DIR);
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->find(c.names), std::string::npos) << *refused;
        EXPECT_NE(refused->find("never makes a lab smaller"), std::string::npos) << *refused;
        EXPECT_NE(refused->find("To retire a class directory, take its line out of the LAB file"),
                  std::string::npos)
            << *refused;
        EXPECT_EQ(lab_files(), now);
        EXPECT_FALSE(fs::exists(lab / "5"));
    }
    // The command: status 1, the sentence, nothing changed; the same number
    // again changes nothing either.
    std::ofstream(lab / "1" / "LAB") << before.at("1");
    const Ran r = run_clavitor(sim.dir(), "--init-lab lab 2");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("never makes a lab smaller"), std::string::npos) << r.err;
    EXPECT_EQ(lab_files(), before);
    ASSERT_EQ(init_lab(lab.string(), 4, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    EXPECT_EQ(lab_files(), before);
}

// In a class directory of a lab, --set-password and --set change every class
// directory of the lab and name them; one that cannot be changed is named with
// the reason, the others are changed, and the status is 1.
TEST(Lab, SettingsSetInOneClassDirectoryOfALabHoldInEveryOne) {
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 3, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    auto password_is = [&](int k, const char* password) {
        const Settings s = parse_settings(file_text(lab / std::to_string(k) / "CONTROLS"));
        return check_password(sim.passwords(), s, password);
    };

    Ran r = run_clavitor(lab / "1", "--set-password", "mrsgrey\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "The command module's password is changed in every class directory of the lab: "
              "1, 2, 3.\n");
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(password_is(k, "MRSGREY")) << k;

    r = run_clavitor(lab / "1", "--set lines-on-screen=on");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "lines-on-screen is now on in every class directory of the lab: 1, 2, 3.\n");
    for (int k = 1; k <= 3; ++k) {
        Disk disk(lab / std::to_string(k));
        EXPECT_TRUE(read_class_options(disk).lines_on_screen) << k;
    }

    // Class 2 write-protected: 1 and 3 changed, 2 named with why.
    ASSERT_EQ(::chmod((lab / "2" / "CONTROLS").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((lab / "2" / "OPTIONS").c_str(), 0444), 0);
    r = run_clavitor(lab / "3", "--set-password", "newday\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("class directory 2: CONTROLS could not be written: no permission"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("in class directories 1, 3 of the lab, not in 2"), std::string::npos)
        << r.err;
    EXPECT_TRUE(password_is(1, "NEWDAY"));
    EXPECT_TRUE(password_is(2, "MRSGREY"));
    EXPECT_TRUE(password_is(3, "NEWDAY"));
    r = run_clavitor(lab / "3", "--set lines-on-screen=off");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("class directory 2: OPTIONS could not be written: no permission"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("lines-on-screen is now off in class directories 1, 3 of the lab, not "
                         "in 2"),
              std::string::npos)
        << r.err;
}

// A LAB holding terminal control sequences: what the commands say of it on
// standard error shows them as characters, never as the codes themselves.
TEST(Lab, ALabFilesControlCodesReachStandardErrorAsCharacters) {
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    const std::string hostile =
        "\x1b]0;owned\x07\x1b[2J\x9b"
        "1m";
    // ESC, BEL and a stray byte as the PC character set shows them.
    const std::string shown = "\u2190]0;owned\u2022\u2190[2J\u00a21m";
    std::ofstream(lab / "1" / "LAB") << "1\r\n2\r\n" << hostile << "\r\n";
    struct Case {
        const char* args;
        const char* input;
    } cases[] = {
        {"--set lines-on-screen=on", ""},
        {"--set-password", "mrsgrey\n"},
        {"--init-lab .. 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Ran r = run_clavitor(lab / "1", c.args, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(shown), std::string::npos) << r.err;
        for (char ch : r.err) {
            const auto u = static_cast<unsigned char>(ch);
            EXPECT_TRUE(u >= 0x20 || ch == '\n') << static_cast<int>(u) << " in " << r.err;
        }
        EXPECT_EQ(r.err.find('\x9b'), std::string::npos);
    }
}

// The messages of the set-up commands say what is wrong in words: no failure
// numbers, and a path said once.
TEST(Lab, SetUpFailuresAreSaidInWords) {
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    SimMachine alone;
    alone.install_data();
    alone.put_file("OPTIONS", "lines-on-screen=off\r\n");
    ASSERT_EQ(::chmod((alone.dir() / "OPTIONS").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((alone.dir() / "CONTROLS").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((lab / "2" / "LAB").c_str(), 0444), 0);
    struct Case {
        fs::path dir;
        const char* args;
        const char* input;
        const char* says;
        int status;
    } cases[] = {
        {alone.dir(), "--set lines-on-screen=on", "", "OPTIONS could not be written: no permission",
         1},
        {alone.dir(), "--set-password", "mrsgrey\n", "CONTROLS could not be written: no permission",
         1},
        {sim.dir(), "--init-lab lab 2", "", "LAB could not be written: no permission", 1},
        {sim.dir(), "--set lines-on-screen=on", "", "not a class directory", 2},
        {sim.dir(), "--set-password", "mrsgrey\n", "not a class directory", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Ran r = run_clavitor(c.dir, c.args, c.input);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("failure"), std::string::npos) << r.err;
        const std::string path = c.dir.string();
        const std::size_t first = r.err.find(path);
        EXPECT_TRUE(first == std::string::npos || r.err.find(path, first + 1) == std::string::npos)
            << r.err;
    }
}

}  // namespace
}  // namespace clv
