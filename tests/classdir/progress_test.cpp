// SPDX-License-Identifier: MIT
// The progress file: reading, writing and recording a result.
#include "classdir/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "classdir/items.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// Spells out the expected bytes by hand, without format_progress, so that the formatter is checked
// against something independent. Each entry is a 4-byte name line and ten 7-byte slot lines, 74
// bytes, which makes 1110 for the fifteen entries.
std::string empty_file() {
    std::string bytes;
    for (int i = 0; i < student_count; ++i) {
        bytes += "\"\"\r\n";
        for (int j = 0; j < slot_count; ++j) bytes += "0,0,0\r\n";
    }
    return bytes;
}

// An entry is one name line and ten slot lines, so fifteen entries give 15 * 11 = 165 line ends.
// Filling the first and the last entry shows that reading back keeps both ends of the table in
// place.
TEST(ProgressFile, FormatIsFifteenEntriesOfElevenLines) {
    StudentTable t{};
    EXPECT_EQ(format_progress(t), empty_file());
    t[0].name = "JANE";
    t[0].slots[0] = {9, 18, 3};
    t[14].name = "ZED";
    std::string bytes = format_progress(t);
    EXPECT_EQ(bytes.substr(0, 16), "\"JANE\"\r\n9,18,3\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 165);
    EXPECT_EQ(parse_progress(bytes), t);
}

// Blanks around an unquoted name are dropped, and the rewritten file is 3 bytes longer than an
// empty one, just the letters of TOM. The extra line at the end is therefore ignored on reading
// and lost on the next write.
TEST(ProgressFile, UnquotedNamesAreReadAndRewrittenQuoted) {
    std::string bytes = empty_file();
    bytes.replace(0, 2, "  TOM ");
    // The other numbers of an empty slot are kept as read.
    bytes.replace(bytes.find("0,0,0"), 5, "0,5,6");
    bytes += "anything after the 465 items\r\n";
    StudentTable t = parse_progress(bytes);
    EXPECT_EQ(t[0].name, "TOM");
    EXPECT_EQ(t[0].slots[0], (Slot{0, 5, 6}));
    std::string again = format_progress(t);
    EXPECT_EQ(again.substr(0, 14), "\"TOM\"\r\n0,5,6\r\n");
    EXPECT_EQ(again.size(), empty_file().size() + 3);
}

TEST(ProgressFile, ShortOrBrokenFiles) {
    std::string bytes = empty_file();
    std::string short_file = bytes.substr(0, bytes.rfind("0,0,0"));  // 464 items and a bit
    // Cutting off the last slot leaves 462 items, and these two zeros make 464, one short of 15 *
    // 31 = 465. The final line end must not count as an empty item, or the missing number would be
    // read as 0.
    short_file += "0,0\r\n";
    EXPECT_EQ(failure_code_of([&] { parse_progress(short_file); }), fail::input_past_end);
    EXPECT_EQ(failure_code_of([&] { parse_progress(""); }), fail::input_past_end);
    std::string wrong = bytes;
    wrong.replace(wrong.find("0,0,0"), 1, "x");
    EXPECT_EQ(failure_code_of([&] { parse_progress(wrong); }), fail::type_mismatch);
}

// store_result takes an entry number from 1, so 3 means t[2]. With all ten slots in use, the first
// one, {1, 20, 0}, is dropped, the other nine move down by one and the new result goes last.
TEST(StoreResult, FirstEmptySlotOrDropTheOldest) {
    StudentTable t{};
    for (int j = 0; j < slot_count; ++j) t[2].slots[j] = {j + 1, 20 + j, j};
    store_result(t, 3, {9, 18, 3});
    for (int j = 0; j < 9; ++j) EXPECT_EQ(t[2].slots[j], (Slot{j + 2, 21 + j, j + 1})) << j;
    EXPECT_EQ(t[2].slots[9], (Slot{9, 18, 3}));

    StudentTable hole{};
    for (int j = 0; j < slot_count; ++j) hole[0].slots[j] = {j + 1, 1, 1};
    // A free slot in the middle is filled where it stands and its neighbours do not move.
    // Position, not age, then decides what a later full row drops: whatever is in the first slot.
    hole[0].slots[3] = {0, 0, 0};
    store_result(hole, 1, {12, 30, 2});
    EXPECT_EQ(hole[0].slots[3], (Slot{12, 30, 2}));
    EXPECT_EQ(hole[0].slots[4], (Slot{5, 1, 1}));
    EXPECT_EQ(hole[1], Student{});

    // Valid entry numbers are 1 to 15. Zero must be refused because record_into returns it for "no
    // room", and a caller could pass it on.
    EXPECT_EQ(failure_code_of([&] { store_result(t, 0, {}); }), fail::illegal_call);
    EXPECT_EQ(failure_code_of([&] { store_result(t, 16, {}); }), fail::illegal_call);
}

// Fills the entries from the front and leaves the rest empty, with all slots zero. The table has
// fifteen entries, so pass at most fifteen names.
StudentTable named(std::initializer_list<const char*> names) {
    StudentTable t{};
    std::size_t i = 0;
    for (const char* n : names) t[i++].name = n;
    return t;
}

// Recording merges into the register as another seat may have left it.
TEST(RecordInto, TheRegisterAsItIsNow) {
    const Slot result{9, 18, 3};
    struct Case {
        const char* what;
        StudentTable on_disk;
        std::vector<std::string> new_names;
        const char* name;
        int entry;  // where `name` ends up; 0 = no room
        StudentTable expected_names;
    } cases[] = {
        {"alone: the new student takes the entry it took at sign-in",
         named({"ANNA"}),
         {"BERT"},
         "BERT",
         2,
         named({"ANNA", "BERT"})},
        {"another seat took that entry meanwhile",
         named({"ANNA", "CARL"}),
         {"BERT"},
         "BERT",
         3,
         named({"ANNA", "CARL", "BERT"})},
        {"a student already on disk keeps the entry",
         named({"ANNA", "BERT"}),
         {},
         "BERT",
         2,
         named({"ANNA", "BERT"})},
        {"names registered earlier in the run come first",
         named({"ANNA"}),
         {"DORA", "BERT"},
         "BERT",
         3,
         named({"ANNA", "DORA", "BERT"})},
        {"a student deleted meanwhile comes back in a free entry",
         named({"CARL"}),
         {},
         "ANNA",
         2,
         named({"CARL", "ANNA"})},
        {"no entry free now",
         named({"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "J1", "K1", "L1", "M1", "N1",
                "O1"}),
         {"PAUL"},
         "PAUL",
         0,
         named({"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "J1", "K1", "L1", "M1", "N1",
                "O1"})},
    };
    for (const Case& c : cases) {
        StudentTable t = c.on_disk;
        // The names new in this run are entered first, in their order, and only then is the result
        // stored under `name`. With ANNA on disk and DORA and BERT new, DORA takes entry 2 and
        // BERT entry 3, and 3 is returned. The number taken at sign-in may be out of date, so
        // callers must use the returned one.
        EXPECT_EQ(record_into(t, c.new_names, c.name, result), c.entry) << c.what;
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i].name, c.expected_names[i].name) << c.what << ", entry " << i + 1;
        // No table in the cases has results yet, so the new one must land in the first slot of the
        // returned entry.
        if (c.entry != 0) {
            EXPECT_EQ(t[static_cast<std::size_t>(c.entry - 1)].slots[0], result) << c.what;
        } else {
            // With no room the whole table must be unchanged, so a result that cannot be placed
            // does not push out another student's.
            EXPECT_EQ(t, c.on_disk) << c.what;
        }
    }
}

// Results move together with their name: CARL goes from entry 3 to 2 and keeps the slot. Entry
// numbers noted before a deletion may therefore point to another student afterwards. A name that
// is not found gives false.
TEST(DeleteStudent, LaterEntriesMoveUpAndTheLastIsFreed) {
    StudentTable t = named({"ANNA", "BERT", "CARL"});
    t[2].slots[0] = {4, 20, 1};
    EXPECT_TRUE(delete_student(t, "BERT"));
    EXPECT_EQ(t[1].name, "CARL");
    EXPECT_EQ(t[1].slots[0], (Slot{4, 20, 1}));
    EXPECT_EQ(t[2], Student{});
    EXPECT_FALSE(delete_student(t, "BERT"));

    StudentTable full{};
    for (int i = 0; i < student_count; ++i) {
        full[static_cast<std::size_t>(i)].name = std::string(2, static_cast<char>('A' + i));
        full[static_cast<std::size_t>(i)].slots[0] = {1, 1, 1};
    }
    // OO is the fifteenth entry (A + 14 = O), so nothing follows to move up. The last entry must
    // be cleared itself, and the one before it stay as it was.
    EXPECT_TRUE(delete_student(full, "OO"));
    EXPECT_EQ(full[14], Student{});
    EXPECT_EQ(full[13].name, "NN");
}

TEST(UpdateProgress, AppliesTheChangeToTheFileAsItIsNowAndWritesOnlyAChange) {
    SimMachine sim;
    StudentTable first = named({"ANNA"});
    sim.put_file(progress_file, format_progress(first));
    // Another run wrote BERT after this one read the file.
    StudentTable theirs = named({"ANNA", "BERT"});
    sim.put_file(progress_file, format_progress(theirs));

    // The callback gets the table just read from disk, not the caller's earlier copy, so BERT
    // survives. Put the change itself in the callback; assigning an older table there would undo
    // what others wrote.
    StudentTable now = update_progress(sim.disk(), [](StudentTable& t) {
        store_result(t, 1, {3, 15, 2});
    });
    EXPECT_EQ(now[1].name, "BERT");
    EXPECT_EQ(now[0].slots[0], (Slot{3, 15, 2}));
    EXPECT_EQ(parse_progress(sim.file(progress_file)), now);
    // put_file does not add to this count, so the 1 is the write made by update_progress.
    EXPECT_EQ(sim.files().writes_of(progress_file), 1);

    bool gone = true;
    update_progress(sim.disk(), [&](StudentTable& t) { gone = delete_student(t, "CARL"); });
    EXPECT_FALSE(gone);
    EXPECT_EQ(sim.files().writes_of(progress_file), 1) << "nothing changed, nothing written";

    // The deletion succeeds in memory and only the write fails. The failure must reach the caller,
    // and the file must still hold the complete earlier register, including ANNA.
    sim.files().inject_fault(DiskOp::Write, progress_file, fail::disk_full);
    EXPECT_EQ(failure_code_of([&] {
                  update_progress(sim.disk(), [](StudentTable& t) { delete_student(t, "ANNA"); });
              }),
              fail::disk_full);
    EXPECT_EQ(parse_progress(sim.file(progress_file)), now);
}

TEST(ProgressFile, InstalledCopyIsAnEmptyRegister) {
    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    std::string bytes = data.read(progress_file);
    // Comparing bytes is stricter than parsing, which would also accept bare LF line ends,
    // unquoted names or trailing text.
    EXPECT_EQ(bytes, empty_file());
    EXPECT_EQ(parse_progress(bytes), StudentTable{});
}

}  // namespace
}  // namespace clv
