// `clavitor --export-register`: the CSV cell by cell, quoting, the HTML page read
// by a real HTML parser, and the command line.
#include "app/export_register.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "app/suite.h"
#include "common/sim/sim_machine.h"

namespace clv {
namespace {

// Titles are indexed from 1 like the exercise numbers, so t[0] stays empty. Entries 12 and 20 hold
// the characters that CSV and HTML must escape, and two_students() records results for both so
// that they reach the output.
ExerciseTitles titles() {
    ExerciseTitles t{};
    for (int n = 1; n <= exercise_title_count; ++n) t[n] = "Exercise " + std::to_string(n);
    t[12] = "Quotes \" and commas, together";
    t[20] = "Caf\x82 <menu> & more";  // CP437 e-acute and HTML's own characters
    return t;
}

StudentTable two_students() {
    StudentTable table{};
    table[0].name = "ANNA";
    // A slot holds exercise, speed and errors, in that order: this one becomes the CSV cells 9,
    // 18, 3.
    table[0].slots[0] = {9, 18, 3};
    // Speed and errors are nonzero on purpose: exercise 0 alone must be enough to drop the slot.
    table[0].slots[1] = {0, 4, 4};  // empty
    table[0].slots[2] = {12, 21, 0};
    // 50 is one past 49, which BERT's second slot uses and which does get a row, so the two
    // together pin the upper limit.
    table[0].slots[3] = {50, 9, 9};  // no such exercise
    table[1].name = "BERT";
    table[1].slots[0] = {20, 15, 7};
    table[1].slots[1] = {49, 30, 1};
    table[2].name = "CARL";  // no results: no rows, no chart
    return table;
}

// The CSV as rows of cells, undoing RFC 4180's quoting.
std::vector<std::vector<std::string>> parse_csv(const std::string& csv) {
    // Starts with one open row, so rows.back() is valid from the first character on.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            // Must be tested before the closing quote: inside quotes, "" stands for one quote
            // character, and ++i skips its second half.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                // The cell is not stored yet; the comma or line end that follows does that, and
                // text between them would still be added to it.
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            // A row ends at CR LF outside quotes and nowhere else. A lone CR or LF falls through
            // to the last branch and becomes cell text, so wrong line ends show up as a mismatch.
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    // Each CR LF opens a new row, so "a,b\r\n" leaves {a, b} and an empty row, which goes here. If
    // the final line end were missing, the last real row would be dropped instead and the
    // comparison would fail.
    rows.pop_back();  // after the last line end
    return rows;
}

// Slot numbers count from 1 and keep their gaps: ANNA's slots[2] is written as slot 3 although
// slot 2 is empty.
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
    // A plain title must stay without quotes, which parse_csv() cannot tell, since it gives the
    // same cell either way.
    EXPECT_NE(csv.find(",Exercise 9,"), std::string::npos);
    EXPECT_EQ(register_csv(StudentTable{}, titles()),
              "student,slot,exercise,title,speed,errors\r\n");
}

// Run a command and give back what it printed.
std::string run(const std::string& command, int* status = nullptr) {
    // The pipe carries standard output; a command whose error text matters has to add 2>&1. If
    // popen fails, the result is empty and *status keeps the caller's value.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // pclose waits for the command and returns a wait status, not the plain exit code, so callers
    // compare it with zero and nothing else.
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
    if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is missing";
    }
    SimMachine sim;  // a temporary directory
    const std::string page = sim.dir() / "register.html";
    const std::string script = sim.dir() / "check.py";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // page before Python opens it.
    std::ofstream(page, std::ios::binary) << register_html(two_students(), titles());
    std::ofstream(script) << html_check;
    const std::string report = run("python3 '" + script + "' '" + page + "'");
    // ANNA and BERT give the two sections and charts, CARL none. The match covers the whole
    // output, so any parse error listed after the summary fails it too.
    EXPECT_EQ(report, "errors=0 svgs=2 sections=2 in_sections=2 scripts=0 outside=0 cafe=1\n");
    const std::string html = register_html(two_students(), titles());
    EXPECT_NE(html.find("<h2>ANNA</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<h2>CARL</h2>"), std::string::npos);
    // 21 is the speed in ANNA's third slot, the one that uses title 12.
    EXPECT_NE(html.find("Quotes &quot; and commas, together: 21 words per minute"),
              std::string::npos);
}

TEST(ExportRegister, CommandLineWritesCsvOrHtmlAndOnlyReads) {
    ProgramRegistry registry = suite_registry();
    EXPECT_EQ(parse_command_line({"--export-register"}, registry).action,
              CommandLine::Action::ExportRegister);
    EXPECT_FALSE(parse_command_line({"--export-register"}, registry).export_path);
    EXPECT_EQ(parse_command_line({"--export-register", "out.csv"}, registry).export_path,
              "out.csv");
    EXPECT_EQ(parse_command_line({"--export-register=a.html"}, registry).export_path, "a.html");
    // An equals sign with no path after it is an error, unlike the bare option, which leaves
    // export_path unset and prints to standard output.
    EXPECT_FALSE(parse_command_line({"--export-register="}, registry).error.empty());

    SimMachine sim;
    std::string submenu;
    const ExerciseTitles t = titles();
    // One title per line in exercise order, so the program reads back the same titles that t holds
    // and its output can be compared byte for byte.
    for (int n = 1; n <= exercise_title_count; ++n) submenu += t[n] + "\r\n";
    sim.put_file("SUBMENU", submenu);
    sim.put_file("REPORT.STU", format_progress(two_students()));
    const std::string cd = "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "'";
    // Starts nonzero so that a run that never started cannot pass as success.
    int status = -1;
    EXPECT_EQ(run(cd + " --export-register", &status), register_csv(two_students(), t));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cd + " --export-register class.html", &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sim.file("class.html"), register_html(two_students(), t));
    // The class record must be byte for byte what was put there, after both exports.
    EXPECT_EQ(sim.file("REPORT.STU"), format_progress(two_students()));

    // A directory without class files: the command must fail and name the file it lacks. status
    // still holds 0 from the run before, so a failed popen is caught here as well.
    SimMachine empty;
    const std::string message =
        run("cd '" + empty.dir().string() + "' && '" CLAVITOR_BINARY "' --export-register 2>&1",
            &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("REPORT.STU"), std::string::npos) << message;
}

}  // namespace
}  // namespace clv
