// SPDX-License-Identifier: MIT
// `clavitor --export-register`: the CSV cell by cell, quoting, the HTML page read
// by a real HTML parser, and the command line.
#include "export/export_register.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/class_init.h"
#include "app/cli.h"
#include "app/suite.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// The index is the exercise number, so t[0] stays empty. Titles 12 and 20 are the awkward ones,
// and two_students() has a result for each, so every export of that table meets a comma, a quote,
// HTML's characters and a byte outside ASCII.
ExerciseTitles titles() {
    ExerciseTitles t{};
    for (int n = 1; n <= exercise_title_count; ++n) t[n] = "Exercise " + std::to_string(n);
    t[12] = "Quotes \" and commas, together";
    // The space after \x82 matters: a hex escape takes in every hex digit that follows it. The
    // exports are expected to show this byte as U+00E9.
    t[20] = "Caf\x82 <menu> & more";  // CP437 e-acute and HTML's own characters
    return t;
}

// Each slot is exercise, speed, errors. Four of the six filled slots are to be exported; the tests
// count on the other two being left out without the later slots being renumbered, so slots[2] is
// still slot 3 in the CSV.
StudentTable two_students() {
    StudentTable table{};
    table[0].name = "ANNA";
    table[0].slots[0] = {9, 18, 3};
    // Exercise 0 alone makes a slot empty. The speed and errors are left non-zero so that an
    // export judging by them would show a row too many.
    table[0].slots[1] = {0, 4, 4};  // empty
    table[0].slots[2] = {12, 21, 0};
    // One past the highest number used here: BERT's 49 below is exported, 50 is not.
    table[0].slots[3] = {50, 9, 9};  // no such exercise
    table[1].name = "BERT";
    table[1].slots[0] = {20, 15, 7};
    table[1].slots[1] = {49, 30, 1};
    table[2].name = "CARL";  // no results: no rows, no chart
    return table;
}

// The CSV as rows of cells, undoing RFC 4180's quoting.
std::vector<std::vector<std::string>> parse_csv(const std::string& csv) {
    // Starts with one empty row so that rows.back() is valid from the first character on.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            // Must be tested before the lone quote: inside quotes "" is one quote character and
            // the cell goes on, while a single one ends the quoted part. Skipping the second quote
            // keeps it from being read as the closing one.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            // The cell is cleared for the next field, so two commas in a row give an empty cell,
            // as for a result without a date.
            cell.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            // A carriage return or line feed on its own also lands here, so a row ended by
            // anything but CRLF shows up as a wrong cell instead of being quietly accepted.
            cell += c;
        }
    }
    // Every CRLF opens a new row, so text ending in one leaves an empty row behind. The text must
    // end that way: with "a,b\r\nc" the result is the one row a, b, and the c is dropped. Empty
    // text gives no rows.
    rows.pop_back();  // after the last line end
    return rows;
}

// The expected rows follow from two_students(): ANNA's slots 2 and 4 are missing, her slots 1 and
// 3 keep their numbers, and CARL has no row.
TEST(ExportRegister, CsvHasAHeaderAndOneRowPerRecordedSlot) {
    const std::string csv = register_csv(two_students(), titles());
    const std::vector<std::vector<std::string>> expected = {
        {"student", "slot", "exercise", "title", "speed", "errors"},
        {"ANNA", "1", "9", "Exercise 9", "18", "3"},
        {"ANNA", "3", "12", "Quotes \" and commas, together", "21", "0"},
        {"BERT", "1", "20", "Caf\u00e9 <menu> & more", "15", "7"},
        {"BERT", "2", "49", "Exercise 49", "30", "1"},
    };
    EXPECT_EQ(parse_csv(csv), expected);
    // The quoting itself: the field in quotes, its quote doubled.
    EXPECT_NE(csv.find(",\"Quotes \"\" and commas, together\","), std::string::npos);
    // A title with nothing to quote goes out bare. parse_csv() would give the same cell either
    // way, so this has to be looked for in the raw text.
    EXPECT_NE(csv.find(",Exercise 9,"), std::string::npos);
    // A table without results still gives the header line.
    EXPECT_EQ(register_csv(StudentTable{}, titles()),
              "student,slot,exercise,title,speed,errors\r\n");
}

// Reads in binary, so CRLF and high bytes come back unchanged. A file that cannot be opened gives
// an empty string, which then fails a comparison with the expected contents.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Run a command and give back what it printed.
std::string run(const std::string& command, int* status = nullptr) {
    // The command goes through the shell, and only its standard output is caught; callers that
    // want the error message add 2>&1 themselves.
    FILE* pipe = popen(command.c_str(), "r");
    // `status` is left alone here, which is why callers start it at -1: a command that never ran
    // cannot pass for a success.
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    // Appends by the count read, not up to a terminator, so a zero byte in the output would be
    // kept.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // pclose gives a wait status, not the bare exit code: an exit with 1 is not 1 here. Callers
    // therefore only compare it with 0, which does mean a normal exit with 0. clavitor_in() is the
    // one to use for an exact code.
    int rc = pclose(pipe);
    if (status) *status = rc;
    return out;
}

// Python's HTML parser: whether every element closes in order, and what it found.
constexpr const char* html_check = R"PY(
import sys
from html.parser import HTMLParser
VOID = {"meta", "br", "img", "hr", "input", "link", "col", "source", "wbr", "area", "base"}
SVG_EMPTY = {"line", "circle", "polyline", "rect", "path"}
class Check(HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack, self.errors, self.svgs, self.sections, self.outside = [], [], 0, 0, 0
        self.scripts, self.charts_in_sections, self.texts = 0, 0, []
    def handle_starttag(self, tag, attrs):
        names = dict(attrs)
        if tag == "script": self.scripts += 1
        if "src" in names or "href" in names: self.outside += 1
        if tag == "svg":
            self.svgs += 1
            if "section" in self.stack: self.charts_in_sections += 1
        if tag == "section": self.sections += 1
        if tag not in VOID: self.stack.append(tag)
    def handle_startendtag(self, tag, attrs):
        if tag not in VOID | SVG_EMPTY: self.errors.append("self-closed " + tag)
    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("unexpected </%s> in %s" % (tag, self.stack))
        else:
            self.stack.pop()
    def handle_data(self, data):
        self.texts.append(data)
c = Check()
c.feed(open(sys.argv[1], encoding="utf-8").read())
c.close()
if c.stack: c.errors.append("unclosed " + " ".join(c.stack))
text = "".join(c.texts)
print("errors=%d svgs=%d sections=%d in_sections=%d scripts=%d outside=%d cafe=%d" % (
    len(c.errors), c.svgs, c.sections, c.charts_in_sections, c.scripts, c.outside,
    "Caf\u00e9 <menu> & more" in text))
for e in c.errors: print(e)
)PY";

TEST(ExportRegister, HtmlPageParsesAndHoldsOneChartPerStudentWithResults) {
    // The page can only be judged with Python's parser, so a machine without it skips the test
    // instead of failing it.
    if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is missing";
    }
    SimMachine sim;  // a temporary directory
    const std::string page = sim.dir() / "register.html";
    const std::string script = sim.dir() / "check.py";
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before python3 opens them below.
    std::ofstream(page, std::ios::binary) << register_html(two_students(), titles());
    std::ofstream(script) << html_check;
    const std::string report = run("python3 '" + script + "' '" + page + "'");
    // Two charts and two sections are ANNA's and BERT's. The comparison is exact, and the script
    // prints each error on a further line, so a failure names the tag at fault. cafe=1 means that
    // title 20 came back from the page as the characters it stands for.
    EXPECT_EQ(report, "errors=0 svgs=2 sections=2 in_sections=2 scripts=0 outside=0 cafe=1\n");
    const std::string html = register_html(two_students(), titles());
    EXPECT_NE(html.find("<h2>ANNA</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<h2>CARL</h2>"), std::string::npos);
    EXPECT_NE(html.find("Quotes &quot; and commas, together: 21 words per minute"),
              std::string::npos);
}

// The register page's charts are drawn as the lab page's: the ordinary
// results fill the scale, and one far above them stands at the top edge under
// a triangle, its tooltip saying so.
TEST(ExportRegister, TheRegisterPageMarksAResultAboveItsScaleAsTheLabPageDoes) {
    StudentTable table{};
    table[0].name = "ANNA";
    // Exercise numbers are k + 1, so the 600 belongs to exercise 5 and the 23 before it to
    // exercise 4, the two looked for below.
    const int speeds[] = {20, 22, 21, 23, 600, 24, 22, 21};
    for (int k = 0; k < 8; ++k) table[0].slots[k] = {k + 1, speeds[k], 1};
    const std::string html = register_html(table, titles());
    // The highest ordinary speed is 24 and the scale ends at 30; had the 600 been counted in, the
    // other seven points would lie flat along the bottom.
    EXPECT_NE(html.find("text-anchor=\"end\" font-size=\"11\">30</text>"), std::string::npos);
    EXPECT_EQ(html.find(">600</text>"), std::string::npos);
    // The triangle's path must follow the circle directly, so the mark is tied to this very result
    // and not to some other point on the page.
    EXPECT_NE(html.find("<title>Exercise 5: 600 words per minute, 1 error (above the "
                        "scale)</title></circle>\n<path class=\"above\""),
              std::string::npos);
    EXPECT_EQ(html.find("Exercise 4: 23 words per minute, 1 error (above"), std::string::npos);
}

TEST(ExportRegister, CommandLineWritesCsvOrHtmlAndOnlyReads) {
    ProgramRegistry registry = suite_registry();
    EXPECT_EQ(parse_command_line({"--export-register"}, registry).action,
              CommandLine::Action::ExportRegister);
    // No path at all leaves export_path unset, and the export then goes to standard output, as the
    // runs below show.
    EXPECT_FALSE(parse_command_line({"--export-register"}, registry).export_path);
    EXPECT_EQ(parse_command_line({"--export-register", "out.csv"}, registry).export_path,
              "out.csv");
    EXPECT_EQ(parse_command_line({"--export-register=a.html"}, registry).export_path, "a.html");
    // An equals sign with nothing after it is an error, not the same as giving no path.
    EXPECT_FALSE(parse_command_line({"--export-register="}, registry).error.empty());

    SimMachine sim;
    std::string submenu;
    const ExerciseTitles t = titles();
    // One title a line in exercise order from 1, each ended by CRLF; the position of a line gives
    // the exercise its title, so the program should arrive at the same titles as `t`.
    for (int n = 1; n <= exercise_title_count; ++n) submenu += t[n] + "\r\n";
    sim.put_file("SUBMENU", submenu);
    sim.put_file("REPORT.STU", format_progress(two_students()));
    // CLAVITOR_BINARY is a string literal joined to its neighbours. The command changes directory
    // first because the program exports the class in its current directory, and the single quotes
    // keep a path with spaces whole.
    const std::string cd = "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "'";
    int status = -1;
    // Byte for byte the library's own CSV, so nothing else may be printed on standard output.
    EXPECT_EQ(run(cd + " --export-register", &status), register_csv(two_students(), t));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cd + " --export-register class.html", &status), "");
    EXPECT_EQ(status, 0);
    // The ending .html alone chooses the page over the CSV.
    EXPECT_EQ(sim.file("class.html"), register_html(two_students(), t));
    // The register must be unchanged to the byte after both exports.
    EXPECT_EQ(sim.file("REPORT.STU"), format_progress(two_students()));

    // A directory without a register must end in a failure whose message names the missing file.
    SimMachine empty;
    const std::string message =
        run("cd '" + empty.dir().string() + "' && '" CLAVITOR_BINARY "' --export-register 2>&1",
            &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("REPORT.STU"), std::string::npos) << message;
}

// A class whose register was kept before its history began: ANNA's slots 1-2
// are older than the history, 3-4 are its last two lines; the history also
// holds a line the register dropped (her eleventh-oldest) and the lines of DAN,
// deleted since.
ClassRecords class_with_history() {
    ClassRecords c;
    c.name = "room12";
    c.titles = titles();
    c.table[0].name = "ANNA";
    // Slots 1 and 2 match no history line by exercise, speed and errors, so their results can have
    // no date.
    c.table[0].slots[0] = {1, 10, 2};
    c.table[0].slots[1] = {2, 11, 1};
    // Equals two history lines, those of 24 and 25 February, so a test can see which of them is
    // taken for the slot.
    c.table[0].slots[2] = {3, 14, 0};
    c.table[0].slots[3] = {4, 16, 3};
    c.table[1].name = "BERT";  // no results
    // Oldest first. After the name come exercise, speed, errors and characters typed. ANNA's last
    // line has no character count, so no error rate can be worked out for it.
    c.history = std::vector<HistoryEntry>{
        {"2026-02-23T09:00:00+01:00", "DAN", 9, 20, 4, 250, "dan", "pc1"},
        {"2026-02-24T09:00:00+01:00", "ANNA", 3, 14, 0, 300, "anna", "pc2"},
        {"2026-02-25T09:00:00+01:00", "ANNA", 3, 14, 0, 300, "anna", "pc2"},
        {"2026-03-02T09:00:00+01:00", "ANNA", 4, 16, 3, std::nullopt, "anna", "pc2"},
    };
    return c;
}

TEST(ExportRegister, WithAHistoryEveryResultIsARowWithItsDateAndClass) {
    ClassRecords other;
    other.name = "room13";
    other.titles = titles();
    other.table[0].name = "CARL";
    other.table[0].slots[0] = {12, 21, 0};  // no history: undated
    // ANNA's undated slots come first, then her history lines by date; an empty slot cell marks a
    // result the register no longer holds. DAN comes after the students in the table though his
    // line is the oldest, and BERT, without results, has no row.
    const std::vector<std::vector<std::string>> expected = {
        {"student", "slot", "exercise", "title", "speed", "errors", "date", "class"},
        {"ANNA", "1", "1", "Exercise 1", "10", "2", "", "room12"},
        {"ANNA", "2", "2", "Exercise 2", "11", "1", "", "room12"},
        // Two equal lines: the later one is the register's slot 3.
        {"ANNA", "", "3", "Exercise 3", "14", "0", "2026-02-24T09:00:00+01:00", "room12"},
        {"ANNA", "3", "3", "Exercise 3", "14", "0", "2026-02-25T09:00:00+01:00", "room12"},
        {"ANNA", "4", "4", "Exercise 4", "16", "3", "2026-03-02T09:00:00+01:00", "room12"},
        {"DAN", "", "9", "Exercise 9", "20", "4", "2026-02-23T09:00:00+01:00", "room12"},
        {"CARL", "1", "12", "Quotes \" and commas, together", "21", "0", "", "room13"},
    };
    EXPECT_EQ(parse_csv(lab_csv({class_with_history(), other})), expected);

    // A line whose register write a crash stopped comes after the register's
    // last slot: it has no slot, and the slots still find their lines.
    ClassRecords crashed = class_with_history();
    // No slot holds exercise 5 at speed 17, so matching from the newest line backwards has to pass
    // over this one before it finds slot 4.
    crashed.history->push_back({"2026-03-02T09:30:00+01:00", "ANNA", 5, 17, 1, 280, "", ""});
    const auto rows = result_rows(crashed);
    // ANNA has two undated slots and four history lines, DAN has one line: seven rows.
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[4].slot, 4);
    // 0 stands for no slot, since slots count from 1.
    EXPECT_EQ(rows[5].slot, 0);
    EXPECT_EQ(rows[5].exercise, 5);
    EXPECT_FALSE(rows[6].in_register);  // DAN
}

TEST(ExportRegister, ThePageSummarisesTheClassAndDrawsEveryChartOnOneScale) {
    ClassRecords c = class_with_history();
    // EVA's slots stay empty: her only result is in the history, so the numbers below show that
    // the page takes results from there too.
    c.table[2].name = "EVA";
    c.history->push_back({"2026-03-03T10:00:00+01:00", "EVA", 20, 48, 6, 400, "", ""});
    // The last field is the offset from UTC in minutes, 60 to agree with the +01:00 of the
    // history's lines.
    const LocalTime now{2026, 3, 4, TimeOfDay{12, 0, 0, 0}, 60};  // a Wednesday
    const std::string html = lab_html({c}, now);

    // ANNA, BERT and EVA. DAN is not in the table, so he is not counted as a student even though
    // his result counts towards the speeds.
    EXPECT_NE(html.find("<th>Students</th><td class=\"n\">3</td>"), std::string::npos);
    // Since Monday 2 March: ANNA's last and EVA's.
    EXPECT_NE(html.find("(since Monday 2026-03-02)</th><td class=\"n\">2</td>"), std::string::npos);
    // 10 11 14 14 16 20 48: DAN's result counts, he typed it.
    EXPECT_NE(html.find("14 words per minute"), std::string::npos);
    // BERT never typed; ANNA and EVA did this week; DAN is no longer a student.
    EXPECT_NE(html.find("<th>Not typed for 7 days</th><td>BERT</td>"), std::string::npos);
    EXPECT_NE(html.find("DAN <small>(no longer in the register)</small>"), std::string::npos);

    // One scale: EVA's 48 sets the top of every speed chart, ANNA's too.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos;
             at = html.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<svg class=\"chart speed\""), 3U);  // ANNA, DAN, EVA
    // The top speed of 48 gives a scale to 60. Finding that label three times shows ANNA's chart
    // uses it as well, though her own best is only 16.
    EXPECT_EQ(count("text-anchor=\"end\" font-size=\"11\">60</text>"), 3U);
    EXPECT_NE(html.find("speed 0 to 60 words per minute"), std::string::npos);
    // Errors per 100 characters: EVA's 1.5 (6 of 400) and ANNA's 0 of 300; her
    // last line holds no characters, so it has no point there.
    EXPECT_EQ(count("<svg class=\"chart accuracy\""), 3U);
    EXPECT_NE(html.find("1.5 errors per 100 characters"), std::string::npos);
    // DAN's point is 4 errors in 250 characters, or 1.6. ANNA's undated slots carry no character
    // count and so have no point either.
    EXPECT_EQ(count("errors per 100 characters</title>"), 4U);  // DAN 1, ANNA 2, EVA 1
}

TEST(ExportRegister, ALabOrAHistoryGetsTheNewFormAndAnOldClassTheOldOne) {
    SimMachine sim;
    const std::filesystem::path lab = sim.dir() / "lab";
    // init_lab gives back an error message or nothing, so nullopt means the lab and its classes 1
    // and 2 were made.
    ASSERT_EQ(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    {
        // The block ends both Disk objects before the program is run on the same directories.
        Disk one(lab / "1"), two(lab / "2");
        StudentTable t{};
        t[0].name = "ANNA";
        t[0].slots[0] = {9, 18, 3};
        write_progress(one, t);
        // Only the name changes, so both classes hold the same result and differ in student and
        // class alone.
        t[0].name = "BERT";
        write_progress(two, t);
    }
    const std::string cd = "cd '" + (lab / "1").string() + "' && '" CLAVITOR_BINARY "'";
    int status = -1;
    const std::string whole_lab = run(cd + " --export-register", &status);
    EXPECT_EQ(status, 0);
    // The header and one row from each class: run inside class 1 with no directory named, the
    // export covers the whole lab.
    EXPECT_EQ(parse_csv(whole_lab).size(), 3U) << whole_lab;
    EXPECT_NE(whole_lab.find("ANNA,1,9,"), std::string::npos);
    // The text before BERT is the end of ANNA's row: errors, an empty date, class 1. One search
    // thus checks both the missing date and that class 1 comes before class 2.
    EXPECT_NE(whole_lab.find(",,1\r\nBERT,1,9,"), std::string::npos) << whole_lab;
    // Named class directories, to standard output with "-".
    const std::string named = run(cd + " --export-register - ../2", &status);
    EXPECT_EQ(status, 0);
    // Naming ../2 replaces the whole lab: the header and BERT only, although the command runs in
    // class 1.
    EXPECT_EQ(parse_csv(named).size(), 2U);
    EXPECT_NE(named.find(",,2\r\n"), std::string::npos) << named;
    EXPECT_EQ(run(cd + " --export-register lab.html ../2 .", &status), "");
    EXPECT_EQ(status, 0);
    // The output path is taken from the directory the command ran in, so the page lies in class 1,
    // while its heading carries the name of the lab's folder.
    const std::string page = slurp(lab / "1" / "lab.html");
    EXPECT_NE(page.find("<h1>Lab register: lab</h1>"), std::string::npos);

    // Without the LAB file class 1 is an old class again: the old export.
    std::filesystem::remove(lab / "1" / "LAB");
    Disk one(lab / "1");
    const std::string old_form = run(cd + " --export-register", &status);
    // With neither a LAB file nor a history the output must equal the old export exactly, without
    // the date and class columns.
    EXPECT_EQ(old_form, register_csv(read_progress(one), read_sub_menu(one)));
    // Its first dated result gives it the new form.
    update_progress(
        one,
        [](StudentTable& t) {
            store_result(t, 1, Slot{10, 19, 1});
        },
        [] {
            // The second callback supplies the history line for the result stored by the first.
            // The two agree in exercise, speed and errors, which is what lets the export give the
            // slot its date.
            return format_history_line(
                {"2026-03-02T10:00:00+00:00", "ANNA", 10, 19, 1, 310, "anna", "pc"});
        });
    // The class column now holds the directory's own name, since the LAB file is gone.
    EXPECT_NE(run(cd + " --export-register", &status).find(",2026-03-02T10:00:00+00:00,1\r\n"),
              std::string::npos);

    // A class directory that is not one is named.
    const std::string message = run(cd + " --export-register - ../3 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("../3"), std::string::npos) << message;
}

// How a child running clavitor ended, and what it said on standard error.
struct Outcome {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
    std::string error;
};

// The two fields work together. With a small file_size and the signal left alone, the write kills
// the child, like a crash in the middle of it; with the signal ignored, the write returns an
// error, which the tests use as a full disk.
struct Limits {
    rlim_t file_size = RLIM_INFINITY;  // RLIMIT_FSIZE
    bool ignore_size_signal = false;   // SIGXFSZ ignored: the write fails with EFBIG
};

// clavitor with `args` in `dir`, given at most five seconds (a FIFO would
// block it for ever).
Outcome clavitor_in(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    Limits limits = {}) {
    // Standard error through a pipe: a file limit must not cut the message short.
    int err[2];
    // The untouched Outcome has status -1 and signal 0, which matches no ending the tests expect.
    if (::pipe(err) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        // The child must leave by _exit: a normal exit would run the test program's own clean-up
        // and flush its buffers a second time. 120 and 121 tell a failed chdir or execv from the
        // program's own codes.
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        ::dup2(err[1], 2);
        ::close(err[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 0);
        // Sets the soft and the hard limit alike, in bytes. The limit, an ignored signal and the
        // pending alarm all survive execv, so they can be set here and act on clavitor. A run past
        // five seconds ends by SIGALRM and is reported in `signal`.
        const rlimit r{limits.file_size, limits.file_size};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, limits.ignore_size_signal ? SIG_IGN : SIG_DFL);
        ::alarm(5);
        // execv wants pointers to non-const characters, hence the casts. The strings belong to the
        // child's own copy of `args`, which lasts until execv replaces the process.
        std::vector<char*> argv{const_cast<char*>(CLAVITOR_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(CLAVITOR_BINARY, argv.data());
        ::_exit(121);
    }
    ::close(err[1]);
    Outcome out;
    char buffer[4096];
    // Ends when the child's copy of the write end is gone, which is why the parent closed its own
    // first; otherwise read would wait for ever. Reading before waitpid also keeps a child with a
    // long message from blocking on a full pipe.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        out.error.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // One of the two applies, and the other field keeps its default: an exit leaves signal at 0, a
    // signal leaves status at -1.
    if (WIFEXITED(status)) out.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    return out;
}

// A class directory with two students' results, as SimMachine keeps it.
void put_class(SimMachine& sim) {
    // Writes no LAB file and no history, so an export of this directory has the old form and can
    // be compared with register_csv() or register_html() of the same two fixtures.
    std::string submenu;
    const ExerciseTitles t = titles();
    for (int n = 1; n <= exercise_title_count; ++n) submenu += t[n] + "\r\n";
    sim.put_file("SUBMENU", submenu);
    sim.put_file("REPORT.STU", format_progress(two_students()));
}

// Sorted because a directory is listed in no particular order, and callers compare two listings.
// It goes one level deep and lists a link under its own name.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportRegister, APathThatIsNoFileOrAFailedWriteLeavesThePreviousExportWhole) {
    const std::string previous = "the previous export\r\n";
    // `plant` prepares what stands at the path before the run. `kept` need not be the path
    // exported to: for the planted link it is the file the link points at, which a write through
    // the link would have changed.
    struct Case {
        const char* what;
        std::string path;  // what is exported to, in the class directory
        std::function<void(const std::filesystem::path& dir)> plant;
        Limits limits;
        const char* message;  // in what clavitor says; empty: killed, says nothing
        std::string kept;     // the file that must still hold `previous`
    };
    const std::vector<Case> cases = {
        {"a planted link",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             std::ofstream(d / "anything") << previous;
             std::filesystem::create_symlink(d / "anything", d / "room12.csv");
         },
         {},
         "cannot write room12.csv: it is a symbolic link",
         "anything"},
        {"a link to nowhere",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             // The link's target must not come into being; the comparison of listings would show
             // new-file as an extra name.
             std::filesystem::create_symlink(d / "new-file", d / "room12.csv");
         },
         {},
         "it is a symbolic link",
         ""},
        {"a FIFO",
         "room12.csv",
         [&](const std::filesystem::path& d) { ::mkfifo((d / "room12.csv").c_str(), 0644); },
         {},
         "cannot write room12.csv: it is a FIFO",
         ""},
        {"a folder",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             std::filesystem::create_directory(d / "room12.csv");
         },
         {},
         "cannot write room12.csv: it is a folder",
         ""},
        {"killed in the write",
         "room12.csv",
         [&](const std::filesystem::path& d) { std::ofstream(d / "room12.csv") << previous; },
         {64, false},
         "",
         "room12.csv"},
        {"a full disk",
         "room12.csv",
         [&](const std::filesystem::path& d) { std::ofstream(d / "room12.csv") << previous; },
         {64, true},
         "cannot write room12.csv: the disk is full; the previous room12.csv is left as it was",
         "room12.csv"},
        {"a page on a full disk",
         "room12.html",
         [&](const std::filesystem::path& d) { std::ofstream(d / "room12.html") << previous; },
         {64, true},
         "the disk is full",
         "room12.html"},
        {"a file nobody may write",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             std::ofstream(d / "room12.csv") << previous;
             // The folder stays writable, so a new file could still be put in this one's place;
             // the export has to heed the mode of the file itself.
             std::filesystem::permissions(d / "room12.csv", std::filesystem::perms::owner_read);
         },
         {},
         "cannot write room12.csv: no permission to write it",
         "room12.csv"},
        {"no such folder",
         "nosuch/room12.csv",
         [](const std::filesystem::path&) {},
         {},
         "cannot write nosuch/room12.csv: there is no folder nosuch",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine sim;
        put_class(sim);
        c.plant(sim.dir());
        // Taken after planting, so that the planted files and links belong to what must still be
        // there and only the program's own leftovers show as a difference.
        const std::vector<std::string> before = names_in(sim.dir());
        const Outcome out = clavitor_in(sim.dir(), {"--export-register", c.path}, c.limits);
        if (*c.message) {
            // A refused or failed write exits with 1; a command line that cannot be used exits
            // with 2, as the last test here shows.
            EXPECT_EQ(out.status, 1) << out.error;
            EXPECT_NE(out.error.find(c.message), std::string::npos) << out.error;
        } else {
            EXPECT_EQ(out.signal, SIGXFSZ);
        }
        // Cases without earlier contents, such as the FIFO and the folder, rely on the listing
        // below alone.
        if (!c.kept.empty()) {
            EXPECT_EQ(slurp(sim.dir() / c.kept), previous);
        }
        // Nothing new is left: no partial file, no temporary one.
        EXPECT_EQ(names_in(sim.dir()), before);
    }
    // The same export where nothing stands in its way.
    SimMachine sim;
    // The counterpart to the cases above: without it, a program that never wrote anything would
    // keep every previous file and pass.
    put_class(sim);
    std::ofstream(sim.dir() / "room12.csv") << previous;
    const Outcome out = clavitor_in(sim.dir(), {"--export-register", "room12.csv"});
    EXPECT_EQ(out.status, 0) << out.error;
    EXPECT_EQ(sim.file("room12.csv"), register_csv(two_students(), titles()));
}

TEST(ExportRegister, AKillAtAnyMomentOfALargeExportLeavesThePreviousOneWhole) {
    // A lab-sized history: a page of some megabytes.
    SimMachine sim;
    put_class(sim);
    std::string history;
    for (int k = 0; k < 12000; ++k) {
        const std::string name = k % 2 == 0 ? "ANNA" : "BERT";
        char when[32];
        // Days stop at 28 so that every date exists in every month. For k = 1241 the line reads
        // 2026-02-04T09:41:00+01:00,BERT,42,21,2,300,a,b. The text takes 25 characters, so the
        // buffer of 32 is enough.
        std::snprintf(when, sizeof when, "2026-%02d-%02dT%02d:%02d:00+01:00", 1 + k / 1200 % 12,
                      1 + k / 40 % 28, 8 + k % 10, k % 60);
        history += std::string(when) + "," + name + "," + std::to_string(1 + k % 48) + "," +
                   std::to_string(10 + k % 30) + "," + std::to_string(k % 7) + ",300,a,b\r\n";
    }
    sim.put_file("HISTORY.STU", history);
    const std::filesystem::path page = sim.dir() / "room12.html";
    ASSERT_EQ(clavitor_in(sim.dir(), {"--export-register", "room12.html"}).status, 0);
    const std::string whole = slurp(page);
    // Guards the test itself: a small page would be written too quickly for a kill to land in the
    // middle of it.
    ASSERT_GT(whole.size(), 1000000U);
    std::ofstream(page, std::ios::binary | std::ios::trunc) << "the previous page";

    // How long one export takes, to kill it somewhere in it.
    const auto start = std::chrono::steady_clock::now();
    // Timed under another name so that the short text just put in room12.html stays in place for
    // the first kill.
    ASSERT_EQ(clavitor_in(sim.dir(), {"--export-register", "other.html"}).status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(sim.dir() / "other.html");

    // The seed is fixed, but the delays still vary from run to run, because their range depends on
    // the time measured.
    std::mt19937 rng(28);
    // The file is written at the end of the run: the kills fall in its second half.
    const long long took_us = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    // For an export of 200 ms the kills fall between 100 and 220 ms. The upper end lies past the
    // measured time, so some runs may finish, and a finished page is accepted below.
    std::uniform_int_distribution<long long> at(took_us / 2, took_us * 11 / 10);
    int torn = 0;
    const int kills = 30;
    for (int k = 0; k < kills; ++k) {
        // Forks here instead of using clavitor_in(), which waits for the child to end; this test
        // has to act while it is still running.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::chdir(sim.dir().c_str()) != 0) ::_exit(120);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(CLAVITOR_BINARY, CLAVITOR_BINARY, "--export-register", "room12.html",
                    static_cast<char*>(nullptr));
            ::_exit(121);
        }
        // A child that has already finished remains until waitpid collects it, so its process
        // number cannot have passed to another process when the kill is sent.
        std::this_thread::sleep_for(std::chrono::microseconds(at(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // A whole page differs from the first only in the time it was made.
        const std::string now = slurp(page);
        // Either the old text in full or a page of the full length with its closing tag will do.
        // An empty file is neither, so truncating the old page before the new one is ready counts
        // as torn.
        if (now != "the previous page" &&
            (now.size() != whole.size() || !now.ends_with("</html>\n")))
            ++torn;
        // Puts the old text back, so that a page finished in one round cannot hide a torn write in
        // the next.
        std::ofstream(page, std::ios::binary | std::ios::trunc) << "the previous page";
    }
    EXPECT_EQ(torn, 0) << torn << " of " << kills << " kills left a torn page";
}

TEST(ExportRegister, FormulasAndControlBytesInNamesReachNoSpreadsheetOrTerminal) {
    StudentTable table{};
    // Four names begin with a character that starts a formula, two with a tab or carriage return,
    // and the last carries an escape sequence and a bell inside it.
    const std::vector<std::string> hostile = {
        "=cmd|' /C calc'!A0", "+SUM(1)", "-2+3", "@X", "\tTAB", "\rCR", "A\x1b[2JB\x07"};
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        table[i].name = hostile[i];
        table[i].slots[0] = {9, 18, 3};
    }
    // In the order of `hostile`. A leading formula character gets an apostrophe before it; a
    // control byte becomes the glyph CP437 shows for it, after which the name begins with an
    // ordinary character and needs no apostrophe.
    const std::vector<std::string> cells = {
        "'=cmd|' /C calc'!A0", "'+SUM(1)", "'-2+3", "'@X", "\u25CBTAB", "\u266ACR",
        "A\u2190[2JB\u2022"};
    // `kept_by_register`: the tab and carriage return, which the register does not keep, left out.
    auto check = [&](const std::string& csv, bool lab, bool kept_by_register = true) {
        const auto rows = parse_csv(csv);
        // Also catches a carriage return let through in a name, which could split or spoil a row.
        // The loop below indexes rows on the strength of this count.
        ASSERT_EQ(rows.size(), hostile.size() + 1) << csv;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!kept_by_register && (i == 4 || i == 5)) continue;
            EXPECT_EQ(rows[i + 1][0], cells[i]);
            // Column 4 is the speed. The lab's -4 begins with a minus sign just like the name
            // -2+3, but it must not get the apostrophe.
            EXPECT_EQ(rows[i + 1][4], lab ? "-4" : "18");  // a number stays a number
        }
        EXPECT_NE(csv.find("\"'=cmd|' /C calc'!A0\","), std::string::npos) << csv;
        for (std::size_t i = 0; i < csv.size(); ++i) {
            // Without the cast the bytes of the UTF-8 glyphs could be negative where char is
            // signed, and would fail the test for 0x20.
            const auto c = static_cast<unsigned char>(csv[i]);
            // Only a CRLF pair passes as a line end; a lone carriage return or line feed falls
            // through to the check below. Looking one past the last character is allowed, as a
            // std::string gives a zero there.
            if (c == '\r' && csv[i + 1] == '\n') {
                ++i;
                continue;
            }
            EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i;
        }
    };
    check(register_csv(table, titles()), false);

    ClassRecords c;
    // The class name has its own column, so it needs the same treatment as a student's name.
    c.name = "=room\x1b";
    c.titles = titles();
    c.table = table;
    for (Student& s : c.table) {
        // Rows without a name are left alone, so the row count stays one per name in `hostile`.
        if (!s.name.empty()) s.slots[0] = {9, -4, 3};
    }
    // An empty history, not a missing one; the results stay undated because no line matches them.
    c.history = std::vector<HistoryEntry>{};
    check(lab_csv({c}), true);
    EXPECT_NE(lab_csv({c}).find(",\"'=room\u2190\"\r\n"), std::string::npos);

    // The same through standard output, as a terminal would get it.
    SimMachine sim;
    put_class(sim);
    // Replaces the register put_class() wrote, keeping its SUBMENU.
    sim.put_file("REPORT.STU", format_progress(table));
    int status = -1;
    const std::string out = run(
        "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "' --export-register -", &status);
    EXPECT_EQ(status, 0);
    // The two skipped names are still counted: their students must have rows, only the text of the
    // name is not compared.
    check(out, false, false);
}

TEST(ExportRegister, SaysWhatIsWrongInASentenceAndExitsByTheOneScheme) {
    SimMachine sim;
    const std::filesystem::path lab = sim.dir() / "room12";
    ASSERT_EQ(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    struct Case {
        const char* what;
        std::filesystem::path dir;
        std::vector<std::string> args;
        // 2 is for a command that cannot be carried out as given, such as an empty path or one run
        // in the lab's own folder; 1 is for a named directory that turns out to be missing or no
        // class.
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"the lab's own folder",
         lab,
         {"--export-register"},
         2,
         "cannot export the current directory: not a class directory: this is a lab folder, "
         "export from one of its classes or name them\n"},
        {"a class directory that is not there",
         lab / "1",
         {"--export-register", "-", "../3"},
         1,
         "cannot export ../3: not found\n"},
        {"a folder that is no class directory",
         lab / "1",
         {"--export-register", "-", "../.."},
         1,
         "cannot export ../..: not a class directory: it holds no REPORT.STU\n"},
        {"an empty path",
         lab / "1",
         {"--export-register", ""},
         2,
         "--export-register needs a path, and the one given is empty\n"},
        {"a page ending in .htm", lab / "1", {"--export-register", "room12.htm"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = clavitor_in(c.dir, c.args);
        EXPECT_EQ(out.status, c.status);
        // A successful export must say nothing at all on standard error.
        if (c.said.empty()) {
            EXPECT_EQ(out.error, "");
        } else {
            // Compares the first line with its line end. Were there no line end, find would give
            // npos, and npos + 1 wraps to 0: the text compared is then empty and the check fails,
            // as it should.
            EXPECT_EQ(out.error.substr(0, out.error.find('\n') + 1), "clavitor: " + c.said);
        }
        EXPECT_EQ(out.error.find("failure"), std::string::npos) << out.error;
    }
    // A LAB line naming no class directory is quoted as characters, not as the
    // terminal's control codes.
    {
        // The second line holds the sequences that set a terminal's title and clear its screen,
        // with plain text between them that can be recognised in the message.
        std::ofstream(lab / "2" / "LAB", std::ios::binary) << "1\n\x1b]0;owned\x07\x1b[2J\n";
        const Outcome out = clavitor_in(lab / "2", {"--export-register", "-"});
        EXPECT_EQ(out.status, 1);
        // The message must still quote the line, so the readable part has to be there while the
        // escape and bell bytes are not; dropping the whole line would fail here.
        EXPECT_NE(out.error.find("]0;owned"), std::string::npos) << out.error;
        EXPECT_EQ(out.error.find_first_of("\x1b\x07"), std::string::npos) << out.error;
    }
    // Reads the page left by the last case above, so it has to come after the loop. The 15
    // characters are the length of the doctype; they show that .htm gives a page just as .html
    // does.
    EXPECT_EQ(slurp(lab / "1" / "room12.htm").substr(0, 15), "<!DOCTYPE html>");
    EXPECT_NE(slurp(lab / "1" / "room12.htm").find("<h1>Lab register: room12</h1>"),
              std::string::npos);
}

}  // namespace
}  // namespace clv
