// SPDX-License-Identifier: MIT
// The board on the simulated machine: one row a seat of every class of a lab,
// who needs help first with the reason, seats gone last; a change told by the
// watch shown at once, the classes read every two seconds where changes are
// not told; hostile files passed over and named while the other seats show;
// Enter opens a student's page and Esc goes back and quits. A change read
// again only in the class whose folder was told, a burst of them in one
// reading.
#include "board/board.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "classdir/history.h"
#include "classdir/presence.h"
#include "machine/file_system.h"
#include "machine/seat_folder.h"
#include "sim/sim_folder_watch.h"
#include "tests/support/suite_sim.h"

namespace clv {
namespace {

namespace fs = std::filesystem;

bool running(long pid) { return pid != 666; }

struct BoardSim : test::SuiteSim {
    SimFolderWatch watch{sim.machine()};
    fs::path lab = sim.dir() / "lab";
    board::BoardSetup setup{watch, {(lab / "1").string(), (lab / "2").string()}, running, "here"};

    BoardSim() {
        for (const char* c : {"1", "2"}) fs::create_directories(lab / c / seats_folder);
        sim.set_idle_cap_ms(1000);
    }
    void put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // As a seat writes it: a new file renamed into place.
    void seat(const char* cls, const std::string& file, const Presence& p) {
        ASSERT_EQ(SeatFolder(lab / cls, seats_folder).write(file, format_presence(p)), 0);
    }
    std::optional<int> run_board() {
        return test::until_waiting([&] {
            board::run_board(sim.machine(), setup);
            return 0;
        });
    }
};

Presence at(std::string student, std::optional<int> exercise, const std::string& last_key) {
    Presence p;
    p.student = std::move(student);
    p.program = "DRILLS";
    p.exercise = exercise;
    p.line = exercise ? 5 : 0;
    p.lines = exercise ? 24 : 0;
    p.speed = 18;
    p.errors = 1;
    p.last_key = "2026-03-02T" + last_key + ":00+00:00";
    p.node = "here";
    p.pid = 100;
    return p;
}

std::string history_line(const char* student, int exercise, int speed, const char* time) {
    return format_history_line(HistoryEntry{std::string("2026-03-02T") + time + "+00:00", student,
                                            exercise, speed, 3, 200, "", "", MissedKeys{{'q', 3}}});
}

TEST(Board, EverySeatOneRowWhoNeedsHelpFirstAndTheGoneLast) {
    BoardSim b;
    b.seat("1", "a.1", at("ANNA", 9, "09:59"));
    b.seat("1", "b.2", at("BOB", 9, "09:50"));              // idle 10 minutes in an exercise
    b.seat("1", "c.3", at("CARL", std::nullopt, "09:30"));  // idle at a menu: no mark
    Presence gone = at("GUS", 9, "09:59");
    gone.pid = 666;
    b.seat("1", "g.666", gone);
    b.seat("2", "d.4", at("DORA", 9, "09:59"));
    b.put(b.lab / "2" / history_file, history_line("DORA", 9, 12, "09:10:00") +
                                          history_line("DORA", 9, 14, "09:30:00") +
                                          history_line("ANNA", 9, 10, "09:40:00"));
    Presence eve = at("EVE", 0, "09:59");
    eve.recent_errors = 12;
    eve.recent_characters = 60;
    b.seat("2", "e.5", eve);

    b.run_board();
    EXPECT_EQ(b.row(1).substr(0, 40), " Clavitor board   6 seats, 3 need help  ");
    EXPECT_EQ(b.row(2), "Class  Student      Program Exercise Line   Wpm  Err Idle Help");
    EXPECT_EQ(b.row(3), "1      BOB          DRILLS  Ex 9     5/24   18   1   10   * idle 10 min");
    EXPECT_EQ(b.row(4),
              "2      DORA         DRILLS  Ex 9     5/24   18   1   1    * Ex 9 below target x2");
    EXPECT_EQ(b.row(5),
              "2      EVE          DRILLS  practice 5/24   18   1   1    * 20 errors per 100");
    EXPECT_EQ(b.row(6), "1      ANNA         DRILLS  Ex 9     5/24   18   1   1");
    EXPECT_EQ(b.row(7), "1      CARL         DRILLS                  18   1   30");
    EXPECT_EQ(b.row(8), "1      GUS          DRILLS  Ex 9     5/24   18   1   1    gone");
    EXPECT_EQ(b.video(3, 1), Video::Reverse);  // the selection
    EXPECT_EQ(b.video(4, 1), Video::Bright);   // needs help

    // A class's own limits: BOB may be idle 15 minutes in class 1.
    BoardSim lenient;
    lenient.seat("1", "b.2", at("BOB", 9, "09:50"));
    lenient.put(lenient.lab / "1" / options_file, "help-idle=15\r\n");
    lenient.run_board();
    EXPECT_EQ(lenient.row(3), "1      BOB          DRILLS  Ex 9     5/24   18   1   10");
}

TEST(Board, AChangeToldIsShownAtOnceAndUntoldReadEveryTwoSeconds) {
    for (const bool notifying : {true, false}) {
        BoardSim b;
        b.watch.set_notifying(notifying);
        b.sim.set_idle_cap_ms(3000);  // past the next reading
        b.seat("1", "a.1", at("ANNA", 9, "09:59"));
        // At 5 s a second seat signs in and the first ends a line.
        b.sim.key("x", 5000);
        b.sim.on_read([&] {
            b.seat("2", "z.9", at("ZED", 1, "10:00"));
            Presence next = at("ANNA", 9, "10:00");
            next.line = 6;
            b.seat("1", "a.1", next);
            b.watch.tell();
        });
        std::int64_t shown_at = -1;
        b.sim.on_present([&](const Screen& screen, std::int64_t t) {
            if (shown_at < 0 && screen.text(4, 1, 12) == "2      ZED  ") shown_at = t;
        });
        b.run_board();
        EXPECT_EQ(b.row(3).substr(0, 42), "1      ANNA         DRILLS  Ex 9     6/24 ")
            << notifying;
        ASSERT_GE(shown_at, 5000) << notifying;
        // Told: at once (the few milliseconds a read takes on the simulated
        // clock); untold: at the next reading, two seconds on.
        EXPECT_LE(shown_at, notifying ? 5010 : 7100) << notifying;
        if (!notifying) {
            EXPECT_EQ(b.row(24), "Read every 2 seconds (changes here are not told).");
        }
    }
}

// The calls that name a path in a class of the lab, counted by class ("2") and
// by the file they name ("2/OPTIONS").
class CountingFiles final : public ForwardingFiles {
  public:
    explicit CountingFiles(const fs::path& lab) : m_lab(lab.string() + "/") {}
    int open_at(int d, const char* n, int f, mode_t m) override {
        note(n);
        return ForwardingFiles::open_at(d, n, f, m);
    }
    int stat_at(int d, const char* n, struct stat* st) override {
        note(n);
        return ForwardingFiles::stat_at(d, n, st);
    }
    std::map<std::string, int> calls;

  private:
    void note(std::string_view name) {
        if (name.substr(0, m_lab.size()) != m_lab) return;
        const std::string_view rest = name.substr(m_lab.size());
        ++calls[std::string(rest.substr(0, rest.find('/')))];
        ++calls[std::string(rest)];
    }
    std::string m_lab;
};

// The board on a machine whose class files are counted.
struct CountedBoard : BoardSim {
    CountingFiles files{lab};
    Machine m{Edges{sim, sim, sim, sim, sim, files, sim.passwords(), sim.seat()}, sim.dir(),
              no_programs()};
    SimFolderWatch counted_watch{m};
    board::BoardSetup counted{counted_watch, {}, running, "here"};

    CountedBoard() {
        fs::create_directories(lab / "3" / seats_folder);
        for (const char* c : {"1", "2", "3"}) counted.dirs.push_back((lab / c).string());
    }
    void run() {
        test::until_waiting([&] {
            board::run_board(m, counted);
            return 0;
        });
    }
    std::string row(int r) { return row_trimmed(m.screen(), r); }
};

Presence on_line(const char* student, int line) {
    Presence p = at(student, 9, "10:00");
    p.line = line;
    return p;
}

// One seat's line end is read again in its own class alone, and shown at once;
// a class whose changes cannot be told is still read every two seconds.
TEST(Board, OnlyTheClassToldIsReadAgainAndOneUntoldIsStillFollowed) {
    CountedBoard b;
    b.counted_watch.refuse(b.lab / "1");  // as a folder on a network share
    b.sim.set_idle_cap_ms(3000);
    b.seat("1", "a.1", on_line("ANNA", 5));
    b.seat("2", "b.2", on_line("BOB", 5));
    b.seat("3", "c.3", on_line("CARL", 5));
    b.sim.key("x", 5000);
    b.sim.on_read([&] {
        b.files.calls.clear();
        b.seat("1", "a.1", on_line("ANNA", 6));  // not told
        b.seat("2", "b.2", on_line("BOB", 6));
        b.counted_watch.tell(b.lab / "2" / seats_folder);
    });
    std::map<std::string, std::int64_t> shown_at;
    b.sim.on_present([&](const Screen& screen, std::int64_t t) {
        for (int r = 3; r <= 5; ++r) {
            const std::string row = screen.text(r, 1, 42);
            if (row.find("6/24") != std::string::npos) shown_at.emplace(row.substr(0, 1), t);
        }
    });
    b.run();
    EXPECT_EQ(b.row(3).substr(0, 41), "1      ANNA         DRILLS  Ex 9     6/24");
    EXPECT_EQ(b.row(4).substr(0, 41), "2      BOB          DRILLS  Ex 9     6/24");
    EXPECT_EQ(b.row(5).substr(0, 41), "3      CARL         DRILLS  Ex 9     5/24");
    EXPECT_EQ(b.row(24), "Read every 2 seconds (changes here are not told).");
    ASSERT_EQ(shown_at.count("2"), 1u);
    EXPECT_LE(shown_at["2"], 5010);
    ASSERT_EQ(shown_at.count("1"), 1u);
    EXPECT_LE(shown_at["1"], 7100);
    EXPECT_GT(b.files.calls["2"], 0);
    EXPECT_GT(b.files.calls["1"], 0);
    EXPECT_EQ(b.files.calls["3"], 0) << "class 3 changed nothing and was told nothing";
}

// Line ends told 10 ms apart are read in one reading, not one each: the first
// at once, those told within the gap after it at its end.
TEST(Board, ABurstOfLineEndsIsOneReadingAndEachShowsWithinTheGap) {
    CountedBoard b;
    b.seat("2", "b.2", on_line("BOB", 1));
    constexpr int burst = 10;
    for (int i = 0; i < burst; ++i) {
        b.sim.key("x", 5000 + 10 * i);
        b.sim.on_read([&b, i] {
            if (i == 0) b.files.calls.clear();
            b.seat("2", "b.2", on_line("BOB", 2 + i));
            b.counted_watch.tell(b.lab / "2" / seats_folder);
        });
    }
    std::int64_t last_shown = -1;
    const std::string last = std::to_string(1 + burst) + "/24";
    b.sim.on_present([&](const Screen& screen, std::int64_t t) {
        if (last_shown < 0 && screen.text(3, 38, 5) == last) last_shown = t;
    });
    b.run();
    EXPECT_EQ(b.row(3).substr(37, 5), last);
    // The first line end read at once, the other nine together at the gap's end.
    EXPECT_EQ(b.files.calls["2/OPTIONS"], 2);
    ASSERT_GE(last_shown, 5000 + 10 * (burst - 1));
    EXPECT_LE(last_shown, 5000 + board::read_gap_ms + 10);
}

TEST(Board, HostileFilesArePassedOverAndNamedAndTheOtherSeatsShow) {
    BoardSim b;
    const fs::path seats = b.lab / "1" / seats_folder;
    b.seat("1", "a.1", at("ANNA", 9, "09:59"));
    ASSERT_EQ(::mkfifo((seats / "fifo").c_str(), 0644), 0);
    fs::create_directory_symlink("/", seats / "link");
    fs::create_symlink("/dev/zero", seats / "zero");
    fs::create_directory(seats / "folder");
    b.put(seats / "huge", "clavitor-seat\r\n" + std::string(10 << 20, 'x'));
    b.put(seats / "binary", std::string("\x7f"
                                        "ELF\x02\x01\x01\0\0\x1b[2J",
                                        13));
    b.put(seats / "torn", "clavitor-se");
    // A history that is a FIFO, in the other class.
    ASSERT_EQ(::mkfifo((b.lab / "2" / history_file).c_str(), 0644), 0);
    b.run_board();
    EXPECT_EQ(b.row(1).substr(0, 40), " Clavitor board   1 seats, 0 need help  ");
    EXPECT_EQ(b.row(3).substr(0, 11), "1      ANNA");
    EXPECT_EQ(b.row(24), "Passed over: 1/SEATS/binary: not a presence file (and 7 more)");
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(b.row(r).find('\x1b'), std::string::npos);
}

TEST(Board, EnterOpensTheStudentsPageAndEscGoesBackAndQuits) {
    BoardSim b;
    b.seat("1", "a.1", at("ANNA", 9, "09:59"));
    b.seat("1", "b.2", at("BOB", 9, "09:59"));
    b.put(b.lab / "1" / history_file,
          format_history_line(
              HistoryEntry{"2026-03-01T09:00:00+00:00", "BOB", 1, 22, 0, 200, "", "", {}}) +
              history_line("BOB", 9, 12, "09:10:00") + history_line("BOB", 0, 30, "09:20:00"));
    std::vector<Screen> shown;
    b.sim.on_present([&](const Screen& screen, std::int64_t) { shown.push_back(screen); });
    b.key(keys::down);
    b.key(keys::enter);
    b.key(keys::esc);
    b.key(keys::esc);
    EXPECT_EQ(b.run_board(), 0);  // the board ends
    auto page = std::find_if(shown.begin(), shown.end(),
                             [](const Screen& s) { return s.text(1, 1, 4) == " BOB"; });
    ASSERT_NE(page, shown.end());
    EXPECT_EQ(page->text(1, 1, 17), " BOB   class 1   ");
    EXPECT_EQ(page->text(4, 1, 60), "   2026-03-02 09:10  Ex 9      12 wpm, 3 errors (below 20)  ");
    EXPECT_EQ(page->text(5, 1, 47), "   2026-03-02 09:20  practice  30 wpm, 3 errors");
    EXPECT_TRUE(screen_has(*page, "q 6"));  // the keys missed most, over every result
    // Back on the board, BOB still selected.
    auto back =
        std::find_if(page, shown.end(), [](const Screen& s) { return s.text(2, 1, 5) == "Class"; });
    ASSERT_NE(back, shown.end());
    EXPECT_EQ(back->text(4, 8, 3), "BOB");
    EXPECT_EQ(video_of(back->cell(4, 1)), Video::Reverse);
}

}  // namespace
}  // namespace clv
