// SPDX-License-Identifier: MIT
// Option c: deleting a student closes the gap, rewrites REPORT.STU with its 15
// entries at once, and survives a write-protected disk.
#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

// A register with no free entry: entry n is named by its letter doubled plus NAME (1 is AANAME, 3
// is CCNAME, 15 is OONAME) and carries n in each of its slots. An entry that moves up can thus be
// told from its neighbours by name and by results.
struct FullClass : Quorb {
    FullClass() {
        for (int n = 1; n <= student_count; ++n) {
            Student& s = students[n - 1];
            s.name = std::string(2, static_cast<char>('A' + n - 1)) + "NAME";
            for (int j = 0; j < slot_count; ++j) s.slots[j] = {n, 10 + j, j};
        }
    }
    // Plays the whole dialogue from the gate: option c, y to "Delete name Y/N?", the name and
    // Enter at "Who?", then y to "Are you sure". Keys queued afterwards answer whatever screen
    // follows the deletion.
    void delete_name(std::string_view typed) {
        pass_gate();
        sim.type("cy");
        sim.type(typed);
        sim.type("\ry");
    }
};

TEST(QuorbDelete, DeletingEntry1Or15KeepsFifteenEntriesAndFreesTheLast) {
    // The two ends of the register: deleting entry 1 moves the fourteen others up, deleting entry
    // 15 moves none.
    for (int entry : {1, 15}) {
        SCOPED_TRACE(entry);
        FullClass c;
        const std::string name = c.students[entry - 1].name;
        std::string typed = name;
        for (char& ch : typed) ch = static_cast<char>(ch - 'A' + 'a');  // typed in small letters
        c.delete_name(typed);
        c.run();
        const std::string file = c.sim.file("REPORT.STU");
        StudentTable saved = parse_progress(file);
        // Entries before the gap stay where they were and those after it move up by one. For entry
        // 1 the first loop is empty and saved[0] must equal students[1]; for entry 15 the second
        // loop is empty.
        for (int n = 1; n < entry; ++n) EXPECT_EQ(saved[n - 1], c.students[n - 1]);
        for (int n = entry; n < student_count; ++n) EXPECT_EQ(saved[n - 1], c.students[n]);
        EXPECT_EQ(saved[student_count - 1], Student{});
        // 165 lines; the freed entry is an empty name and ten lines of three zeros.
        std::string tail = "\"\"\r\n";
        // The tail is 4 + 10 * 7 = 74 characters. Measuring from the last empty name in the file
        // shows that nothing follows the freed entry's ten lines.
        for (int j = 0; j < slot_count; ++j) tail += "0,0,0\r\n";
        EXPECT_EQ(file.size() - file.rfind("\"\"\r\n"), tail.size());
        EXPECT_TRUE(file.ends_with(tail));
        // 15 entries of one name line and ten result lines make 15 * 11 = 165, so the file keeps
        // its length after a deletion.
        int lines = 0;
        for (char ch : file) lines += ch == '\n' ? 1 : 0;
        EXPECT_EQ(lines, 165);
        // Back at the option screen with the shortened list.
        EXPECT_TRUE(c.shows(5, 15, "Option c    Delete Student Name"));
        EXPECT_FALSE(c.has(name));
        EXPECT_TRUE(c.shows(12, 65, "  "));
    }
}

TEST(QuorbDelete, AnythingButYAtAreYouSureLeavesTheFileUntouched) {
    FullClass c;
    c.pass_gate();
    c.sim.type("cyaaname\rn");
    c.write_files();
    // The copy is taken after write_files and before the run. Equal bytes alone would also pass if
    // the same register were written again, so the write count is checked as well.
    const std::string before = c.sim.file("REPORT.STU");
    c.run("quorb");
    EXPECT_EQ(c.sim.file("REPORT.STU"), before);
    EXPECT_EQ(c.sim.files().writes_of("REPORT.STU"), 0);
    EXPECT_EQ(c.beeps(), 1);
    EXPECT_TRUE(c.shows(10, 4, "AANAME"));
}

TEST(QuorbDelete, QuestionsRowsAndANameNotFound) {
    FullClass c;
    // "Are you sure" is asked even for a name that is not in the register; the y already queued
    // answers it, and then the search fails.
    c.delete_name("zed");
    // A key pressed during the pause lets the test look at the screen then.
    std::string during_pause;
    c.sim.key("x", 5000);
    c.sim.on_read([&] { during_pause = c.at(21, 15, 18) + "|" + c.at(22, 15, 15); });
    c.run();
    EXPECT_EQ(during_pause, "Are you sure  Y/N?|Name not found!");
    EXPECT_EQ(c.beeps(), 1);
    EXPECT_EQ(c.sim.files().writes_of("REPORT.STU"), 0);

    FullClass asked;
    asked.pass_gate();
    asked.sim.type("cy");
    asked.run();
    EXPECT_TRUE(asked.shows(13, 15, "Delete name  Y/N?"));
    EXPECT_TRUE(asked.shows(14, 15, "Who?"));
    EXPECT_TRUE(asked.shows(18, 20, "Type name and press Enter."));

    // Answering n to the first question beeps once, and after Esc the command menu is up.
    FullClass no;
    no.pass_gate();
    no.sim.type("cn");
    no.sim.key(keys::esc);
    no.run();
    EXPECT_EQ(no.beeps(), 1);
    EXPECT_TRUE(no.shows(3, 32, "Command Module"));
}

TEST(QuorbDelete, AWriteProtectedDiskAtTheRewriteIsRetriedOnceWritable) {
    for (int code : {fail::write_protected, fail::not_ready, fail::disk_full}) {
        SCOPED_TRACE(code);
        FullClass c;
        c.delete_name("ccname");
        // This key answers the error screen. The fault strikes once, so the retry succeeds, and
        // the expected count of 1 shows that a failed write is not counted.
        c.sim.key(" ");
        c.write_files();
        c.sim.files().inject_fault(DiskOp::Write, "REPORT.STU", code);
        c.run("quorb");
        EXPECT_EQ(c.sim.files().writes_of("REPORT.STU"), 1);
        StudentTable saved = c.saved_register();
        for (const Student& s : saved) EXPECT_NE(s.name, "CCNAME");
        // CCNAME was entry 3, so index 2 must now hold the former entry 4 and the last entry must
        // be free.
        EXPECT_EQ(saved[2], c.students[3]);
        EXPECT_EQ(saved[14], Student{});
        EXPECT_TRUE(c.shows(5, 15, "Option c    Delete Student Name"));
    }
    // With no key queued after the deletion the run stops at the error screen, where its text can
    // be read.
    FullClass shown;
    shown.delete_name("ccname");
    shown.write_files();
    shown.sim.files().inject_fault(DiskOp::Write, "REPORT.STU", fail::write_protected);
    shown.run("quorb");
    EXPECT_TRUE(shown.shows(6, 10, "A computer error has occurred."));
    EXPECT_TRUE(shown.shows(8, 10, "Remove write protect tab from disk."));
    EXPECT_TRUE(shown.shows(9, 1, "Press any key to try again, Esc to leave unsaved."));
    EXPECT_EQ(shown.sim.files().writes_of("REPORT.STU"), 0);
}

TEST(QuorbDelete, EscAtARegisterThatStaysUnwritableKeepsTheName) {
    for (int code : {fail::write_protected, fail::not_ready}) {
        SCOPED_TRACE(code);
        FullClass c;
        c.delete_name("ccname");
        c.sim.key(" ");  // retried: still unwritable
        c.sim.key(keys::esc);
        c.write_files();
        const std::string before = c.file("REPORT.STU");
        // The fault is set to repeat 100 times, so it outlasts the retry made by the space.
        c.sim.files().inject_fault(DiskOp::Write, "REPORT.STU", code, 100);
        c.run("quorb");
        EXPECT_TRUE(c.shows(3, 32, "Command Module"));
        EXPECT_EQ(c.sim.files().writes_of("REPORT.STU"), 0);
        EXPECT_EQ(c.file("REPORT.STU"), before);
    }
    // The register held is the one read: a later deletion writes the name back.
    FullClass later;
    later.delete_name("ccname");
    later.sim.key(keys::esc);
    // Esc at the error led back to the command menu, so this second deletion starts with c again.
    // The single fault is used up by then, and the one write that succeeds must lack DDNAME but
    // still hold CCNAME.
    later.sim.type("cyddname\ry");
    later.write_files();
    later.sim.files().inject_fault(DiskOp::Write, "REPORT.STU", fail::write_protected);
    later.run("quorb");
    EXPECT_EQ(later.sim.files().writes_of("REPORT.STU"), 1);
    bool kept = false;
    for (const Student& s : later.saved_register()) {
        EXPECT_NE(s.name, "DDNAME");
        kept = kept || s.name == "CCNAME";
    }
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace quorb_test
