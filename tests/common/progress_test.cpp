// The progress file: reading, writing and recording a result.
#include "common/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/disk.h"
#include "common/failure.h"
#include "common/items.h"
#include "common/sim/sim_machine.h"

namespace clv {
namespace {

// Spelled out by hand rather than with format_progress, so that the tests compare the writer with
// something independent of it. Each entry is a quoted empty name and ten lines of zeros.
std::string empty_file() {
    std::string bytes;
    for (int i = 0; i < student_count; ++i) {
        bytes += "\"\"\r\n";
        for (int j = 0; j < slot_count; ++j) bytes += "0,0,0\r\n";
    }
    return bytes;
}

TEST(ProgressFile, FormatIsFifteenEntriesOfElevenLines) {
    StudentTable t{};
    EXPECT_EQ(format_progress(t), empty_file());
    t[0].name = "JANE";
    t[0].slots[0] = {9, 18, 3};
    t[14].name = "ZED";
    std::string bytes = format_progress(t);
    // 16 bytes: six for the quoted name, six for "9,18,3" and two for each of the two line ends.
    EXPECT_EQ(bytes.substr(0, 16), "\"JANE\"\r\n9,18,3\r\n");
    // 15 entries of one name line and ten slot lines make 165.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 165);
    EXPECT_EQ(parse_progress(bytes), t);
}

TEST(ProgressFile, UnquotedNamesAreReadAndRewrittenQuoted) {
    std::string bytes = empty_file();
    // Replaces the two quotation marks, leaving a bare name with blanks around it that the reader
    // must trim.
    bytes.replace(0, 2, "  TOM ");
    // The other numbers of an empty slot are kept as read.
    bytes.replace(bytes.find("0,0,0"), 5, "0,5,6");
    // 465 is 15 entries of one name and ten slots of three numbers; the reader stops there.
    bytes += "anything after the 465 items\r\n";
    StudentTable t = parse_progress(bytes);
    EXPECT_EQ(t[0].name, "TOM");
    EXPECT_EQ(t[0].slots[0], (Slot{0, 5, 6}));
    std::string again = format_progress(t);
    EXPECT_EQ(again.substr(0, 14), "\"TOM\"\r\n0,5,6\r\n");
    // Only the three letters of TOM are added: the blanks and the extra last line are not written
    // back.
    EXPECT_EQ(again.size(), empty_file().size() + 3);
}

TEST(ProgressFile, ShortOrBrokenFiles) {
    std::string bytes = empty_file();
    std::string short_file = bytes.substr(0, bytes.rfind("0,0,0"));  // 464 items and a bit
    // The cut took the last slot's three numbers and left 462 items; these two make 464, one
    // short.
    short_file += "0,0\r\n";
    EXPECT_EQ(failure_code_of([&] { parse_progress(short_file); }), fail::input_past_end);
    EXPECT_EQ(failure_code_of([&] { parse_progress(""); }), fail::input_past_end);
    std::string wrong = bytes;
    wrong.replace(wrong.find("0,0,0"), 1, "x");
    EXPECT_EQ(failure_code_of([&] { parse_progress(wrong); }), fail::type_mismatch);
}

TEST(StoreResult, FirstEmptySlotOrDropTheOldest) {
    StudentTable t{};
    for (int j = 0; j < slot_count; ++j) t[2].slots[j] = {j + 1, 20 + j, j};
    store_result(t, 3, {9, 18, 3});
    // The student's ten slots were full, so each result moves down one place and the first is
    // lost: slot 0 now holds what slot 1 held, {2, 21, 1}.
    for (int j = 0; j < 9; ++j) EXPECT_EQ(t[2].slots[j], (Slot{j + 2, 21 + j, j + 1})) << j;
    EXPECT_EQ(t[2].slots[9], (Slot{9, 18, 3}));

    StudentTable hole{};
    for (int j = 0; j < slot_count; ++j) hole[0].slots[j] = {j + 1, 1, 1};
    hole[0].slots[3] = {0, 0, 0};
    store_result(hole, 1, {12, 30, 2});
    // An empty slot in the middle is filled where it stands, and the results after it do not move.
    EXPECT_EQ(hole[0].slots[3], (Slot{12, 30, 2}));
    EXPECT_EQ(hole[0].slots[4], (Slot{5, 1, 1}));
    EXPECT_EQ(hole[1], Student{});

    // Entries count from 1, so 0 and 16 are the nearest numbers outside the register.
    EXPECT_EQ(failure_code_of([&] { store_result(t, 0, {}); }), fail::illegal_call);
    EXPECT_EQ(failure_code_of([&] { store_result(t, 16, {}); }), fail::illegal_call);
}

TEST(ProgressFile, InstalledCopyIsAnEmptyRegister) {
    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    std::string bytes = data.read(progress_file);
    // The bytes are compared as well, because the parser also accepts bare names and trailing text
    // and would let a differently written file pass.
    EXPECT_EQ(bytes, empty_file());
    EXPECT_EQ(parse_progress(bytes), StudentTable{});
}

}  // namespace
}  // namespace clv
