// SPDX-License-Identifier: MIT
// clavitor --init-lab, and --init into a folder that is there, killed with
// SIGKILL at random moments: the same command run again finishes the lab, and
// every class directory of it then holds exactly the installed class files
// and its LAB, with nothing of the stopped run left over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/class_init.h"
#include "app/cli.h"
#include "classdir/progress.h"
#include "machine/disk.h"
#include "tests/reliability/class_dir.h"

namespace clv::reliability {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> installed_files() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(CLAVITOR_SOURCE_DATA_DIR))
        if (e.is_regular_file()) files[e.path().filename().string()] = bytes_of(e.path());
    return files;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// What is wrong with the class directory `dir`, or "" when it holds exactly
// the installed files (and `extra`, and the lock file a write may have made).
std::string fault_of_class(const fs::path& dir, const std::map<std::string, std::string>& files,
                           const std::map<std::string, std::string>& extra) {
    if (!fs::is_directory(dir)) return dir.string() + " is not there";
    std::set<std::string> expected{lock_file_name};
    for (const auto& [name, bytes] : files) expected.insert(name);
    for (const auto& [name, bytes] : extra) expected.insert(name);
    for (const std::string& name : names_in(dir)) {
        if (!expected.contains(name)) return dir.string() + " holds " + name;
    }
    auto check = [&](const std::map<std::string, std::string>& want) -> std::string {
        for (const auto& [name, bytes] : want) {
            if (!fs::exists(dir / name)) return dir.string() + " lacks " + name;
            if (bytes_of(dir / name) != bytes) return dir.string() + "/" + name + " differs";
        }
        return "";
    };
    std::string fault = check(files);
    return fault.empty() ? check(extra) : fault;
}

struct Case {
    const char* what;
    int count;  // class directories made by the killed run
    // Made before the killed run (a smaller lab, a folder).
    std::function<void(const fs::path& lab)> before;
    // The command killed and run again: an error message or nothing.
    std::function<std::optional<std::string>(const fs::path& lab)> run;
    // What the folder must hold once the command has run whole.
    std::function<std::string(const fs::path& lab)> fault;
    // Whether the command, run again on a class it made whole, refuses it
    // (--init never overwrites a class) rather than finding nothing to do.
    bool refuses_whole = false;
};

TEST(InitLabCrash, AKilledRunIsFinishedByTheNextAndLeavesAWholeLab) {
    const std::map<std::string, std::string> files = installed_files();
    ASSERT_GT(files.size(), 50u);
    auto lab_of = [](int count) {
        std::string text;
        for (int k = 1; k <= count; ++k) text += std::to_string(k) + "\r\n";
        return text;
    };
    // A whole lab of `count`: the class directories 1..count and nothing else.
    auto lab_fault = [&](int count) {
        return [&, count](const fs::path& lab) -> std::string {
            std::set<std::string> expected;
            for (int k = 1; k <= count; ++k) expected.insert(std::to_string(k));
            if (names_in(lab) != expected) return "the lab folder holds other names";
            for (int k = 1; k <= count; ++k) {
                std::string fault =
                    fault_of_class(lab / std::to_string(k), files, {{"LAB", lab_of(count)}});
                if (!fault.empty()) return fault;
            }
            return "";
        };
    };
    const std::string data = CLAVITOR_SOURCE_DATA_DIR;
    const Case cases[] = {
        {"a new lab of 3", 3, [](const fs::path&) {},
         [&](const fs::path& lab) { return init_lab(lab.string(), 3, data); }, lab_fault(3)},
        {"a lab of 1 grown to 3", 3,
         [&](const fs::path& lab) { ASSERT_EQ(init_lab(lab.string(), 1, data), std::nullopt); },
         [&](const fs::path& lab) { return init_lab(lab.string(), 3, data); }, lab_fault(3)},
        {"--init into a folder that is there", 1,
         [](const fs::path& lab) {
             fs::create_directory(lab / "room");
             std::ofstream(lab / "room" / "notes.txt") << "mine";
         },
         [&](const fs::path& lab) { return init_class_dir((lab / "room").string(), data); },
         [&](const fs::path& lab) -> std::string {
             if (names_in(lab) != std::set<std::string>{"room"}) return "other names beside room";
             return fault_of_class(lab / "room", files, {{"notes.txt", "mine"}});
         },
         true},
    };
    std::mt19937 rng(28);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // How long a whole run takes, so that the kills fall across all of it.
        std::chrono::microseconds whole{};
        {
            ClassDir dir;
            c.before(dir.path());
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(c.run(dir.path()), std::nullopt);
            whole = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            ASSERT_EQ(c.fault(dir.path()), "");
        }
        std::uniform_int_distribution<long> delay_us(0, 2 * whole.count() + 200);
        int kills = 0, stopped_part_way = 0;
        for (int k = 0; k < 40; ++k) {
            ClassDir dir;
            c.before(dir.path());
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) ::_exit(c.run(dir.path()) ? 3 : 0);
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << "status " << status;
            if (!WIFSIGNALED(status)) continue;
            ++kills;
            const bool part_way = !c.fault(dir.path()).empty();
            if (part_way) ++stopped_part_way;
            const std::optional<std::string> again = c.run(dir.path());
            if (c.refuses_whole && !part_way) {
                ASSERT_TRUE(again && again->find("already exists") != std::string::npos)
                    << "kill " << k;
            } else {
                ASSERT_EQ(again, std::nullopt) << "kill " << k;
            }
            ASSERT_EQ(c.fault(dir.path()), "") << "kill " << k;
        }
        std::cout << "init-lab crash, " << c.what << ": " << kills << " kills, " << stopped_part_way
                  << " part way\n";
        // The kills did stop runs part way, or the test would show nothing.
        EXPECT_GT(stopped_part_way, 5);
    }
}

}  // namespace
}  // namespace clv::reliability
