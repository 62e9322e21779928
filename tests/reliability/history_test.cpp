// SPDX-License-Identifier: MIT
// The class history: a recorded result goes into the register and the history in
// one locked update, so a failure of either leaves both as they were and the
// retry keeps the result once; a tail a crash tore off is never read and is cut
// off before the next line goes in.
#include "classdir/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "sim/sim_files.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

HistoryEntry result_line(int speed) {
    return HistoryEntry{"2026-03-02T10:15:00+01:00", "ANNA", 9, speed, 3, 312, "anna", "seat7"};
}

// ANNA records a result of `speed`, as DRILLS does.
StudentTable record(Disk& disk, int speed) {
    int entry = 0;
    return update_progress(
        disk,
        [&](StudentTable& t) {
            entry = record_into(t, {"ANNA"}, "ANNA", Slot{9, speed, 3});
        },
        [&] { return entry == 0 ? std::string() : format_history_line(result_line(speed)); });
}

int slots_used(const StudentTable& t) {
    int used = 0;
    for (const Slot& s : t[0].slots) used += s.exercise != 0 ? 1 : 0;
    return used;
}

TEST(History, EachRecordedResultIsOneLineAddedWithTheRegister) {
    SimMachine sim;
    write_progress(sim.disk(), StudentTable{});
    EXPECT_EQ(sim.disk().read_log(history_file), std::nullopt);
    record(sim.disk(), 18);
    record(sim.disk(), 21);
    EXPECT_EQ(sim.file(history_file),
              "2026-03-02T10:15:00+01:00,ANNA,9,18,3,312,anna,seat7,\r\n"
              "2026-03-02T10:15:00+01:00,ANNA,9,21,3,312,anna,seat7,\r\n");
    EXPECT_EQ(parse_history(*sim.disk().read_log(history_file)),
              (std::vector<HistoryEntry>{result_line(18), result_line(21)}));
    EXPECT_EQ(slots_used(read_progress(sim.disk())), 2);

    // No free entry: neither file changes.
    StudentTable full{};
    for (std::size_t i = 0; i < full.size(); ++i) full[i].name = std::string(3, char('B' + i));
    write_progress(sim.disk(), full);
    const std::string before = sim.file(history_file);
    record(sim.disk(), 30);
    EXPECT_EQ(sim.file(history_file), before);
    EXPECT_EQ(read_progress(sim.disk()), full);
}

TEST(History, AFailureOfEitherFileLeavesBothAndTheRetryKeepsTheResultOnce) {
    struct Case {
        const char* file;
        int code;
        WriteStep at;
    };
    const Case cases[] = {
        {progress_file, fail::disk_full, WriteStep::Create},
        {progress_file, fail::disk_full, WriteStep::Data},
        {progress_file, fail::write_protected, WriteStep::Replace},
        {history_file, fail::disk_full, WriteStep::Data},  // half the line is in, then taken off
        {history_file, fail::not_ready, WriteStep::Sync},
        {history_file, fail::write_protected, WriteStep::Create},
    };
    for (const Case& c : cases) {
        SimMachine sim;
        write_progress(sim.disk(), StudentTable{});
        record(sim.disk(), 18);
        const std::string report = sim.file(progress_file);
        const std::string history = sim.file(history_file);

        sim.files().inject_fault(DiskOp::Write, c.file, c.code, 1, c.at);
        EXPECT_EQ(failure_code_of([&] { record(sim.disk(), 21); }), c.code) << c.file;
        EXPECT_EQ(sim.file(progress_file), report) << c.file;
        EXPECT_EQ(sim.file(history_file), history) << c.file;

        record(sim.disk(), 21);  // the retry
        EXPECT_EQ(parse_history(sim.file(history_file)),
                  (std::vector<HistoryEntry>{result_line(18), result_line(21)}))
            << c.file;
        EXPECT_EQ(slots_used(read_progress(sim.disk())), 2) << c.file;
    }
}

TEST(History, ATornTailIsNotReadAndIsCutOffBeforeTheNextLine) {
    SimMachine sim;
    write_progress(sim.disk(), StudentTable{});
    const std::string whole = format_history_line(result_line(18));
    // A kill in the middle of an addition: the line without its end.
    sim.put_file(history_file, whole + whole.substr(0, 30));
    EXPECT_EQ(*sim.disk().read_log(history_file), whole);
    record(sim.disk(), 21);
    EXPECT_EQ(sim.file(history_file), whole + format_history_line(result_line(21)));

    // Only a torn piece: nothing is read, and it goes.
    sim.put_file(history_file, whole.substr(0, whole.size() - 1));
    EXPECT_EQ(*sim.disk().read_log(history_file), "");
    record(sim.disk(), 24);
    EXPECT_EQ(sim.file(history_file), format_history_line(result_line(24)));
}

TEST(History, LinesRoundTripAndWhatIsNoLineIsPassedOver) {
    const HistoryEntry unknown{"2026-12-31T23:59:59-05:30", "BO", 49, 0, 0, std::nullopt, "", ""};
    EXPECT_EQ(format_history_line(unknown), "2026-12-31T23:59:59-05:30,BO,49,0,0,,,,\r\n");
    // Separators in a login or host would shift the fields: they are left out.
    const HistoryEntry odd{"2026-03-02T10:15:00Z", "ANNA", 1, 2, 3, 4, "a,b\"c", "h\tost,x"};
    EXPECT_EQ(format_history_line(odd), "2026-03-02T10:15:00Z,ANNA,1,2,3,4,abc,hostx,\r\n");
    // A hand edit's control character is read as a line would have been written.
    const auto edited = parse_history(
        "2026-03-02T10:15:00Z,ANNA,1,2,3,4,an\rna,pc\x01"
        "7\r\n");
    ASSERT_EQ(edited.size(), 1U);
    EXPECT_EQ(edited[0].login, "anna");
    EXPECT_EQ(edited[0].host, "pc7");

    const std::string good = format_history_line(result_line(18));
    const std::vector<std::string> bad = {
        "2026-03-02T10:15:00+01:00,ANNA,9,18,3,312,anna\r\n",           // a field short
        "2026-03-02T10:15:00+01:00,ANNA,9,18,3,312,anna,seat7,,x\r\n",  // one too many
        "2026-02-30T10:15:00+01:00,ANNA,9,18,3,312,anna,seat7\r\n",     // no such day
        "2026-03-02 10:15:00+01:00,ANNA,9,18,3,312,anna,seat7\r\n",     // not ISO 8601
        "2026-03-02T10:15:00+01:00,anna,9,18,3,312,anna,seat7\r\n",     // not a register name
        "2026-03-02T10:15:00+01:00,ANNA,9x,18,3,312,anna,seat7\r\n",    // not a number
        "2026-03-02T10:15:00+01:00,ANNA,9,18,3,many,anna,seat7\r\n",    // characters not a number
        "\r\n",
    };
    for (const std::string& line : bad) {
        EXPECT_EQ(parse_history(std::string(good).append(line).append(good)).size(), 2U) << line;
    }
    EXPECT_EQ(parse_history(good + format_history_line(unknown)).size(), 2U);
}

TEST(History, DatesAreIsoWithTheirOffsetAndCompareInUtc) {
    const LocalTime t{2026, 3, 2, TimeOfDay{9, 5, 7, 0}, -330};
    EXPECT_EQ(iso_8601(t), "2026-03-02T09:05:07-05:30");
    EXPECT_EQ(utc_seconds("2026-03-02T09:05:07-05:30"), utc_seconds("2026-03-02T14:35:07Z"));
    EXPECT_EQ(*utc_seconds("1970-01-02T01:00:00+01:00"), 86400);
    EXPECT_FALSE(utc_seconds("2026-03-02T09:05:07"));
    EXPECT_FALSE(utc_seconds("2026-13-02T09:05:07+00:00"));

    // The simulated clock carries the date past midnight.
    SimMachine sim;
    sim.set_date(2026, 12, 31);
    sim.set_time_of_day(23, 59, 59);
    sim.set_utc_offset_minutes(60);
    EXPECT_EQ(iso_8601(sim.machine().local_time()), "2026-12-31T23:59:59+01:00");
    sim.machine().pause_ms(1500);
    EXPECT_EQ(iso_8601(sim.machine().local_time()), "2027-01-01T00:00:00+01:00");
    sim.set_time_of_day(8, 0, 0);  // the date stays
    EXPECT_EQ(iso_8601(sim.machine().local_time()), "2027-01-01T08:00:00+01:00");
}

}  // namespace
}  // namespace clv
