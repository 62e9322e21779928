// SPDX-License-Identifier: MIT
// The register export's pages: read by a real HTML parser, their charts and
// scales, and the lab page's summary.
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
#include "export/export_register.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"
#include "tests/export/export_helpers.h"

namespace clv {
namespace {

using namespace export_tests;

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
    std::ofstream(page, std::ios::binary) << register_html(two_students(), titles());
    std::ofstream(script) << html_check;
    const std::string report = run("python3 '" + script + "' '" + page + "'");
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
    const int speeds[] = {20, 22, 21, 23, 600, 24, 22, 21};
    for (int k = 0; k < 8; ++k) table[0].slots[k] = {k + 1, speeds[k], 1};
    const std::string html = register_html(table, titles());
    EXPECT_NE(html.find("text-anchor=\"end\" font-size=\"11\">30</text>"), std::string::npos);
    EXPECT_EQ(html.find(">600</text>"), std::string::npos);
    EXPECT_NE(html.find("<title>Exercise 5: 600 words per minute, 1 error (above the "
                        "scale)</title></circle>\n<path class=\"above\""),
              std::string::npos);
    EXPECT_EQ(html.find("Exercise 4: 23 words per minute, 1 error (above"), std::string::npos);
}

TEST(ExportRegister, ThePageSummarisesTheClassAndDrawsEveryChartOnOneScale) {
    ClassRecords c = class_with_history();
    c.table[2].name = "EVA";
    c.history->push_back({"2026-03-03T10:00:00+01:00", "EVA", 20, 48, 6, 400, "", ""});
    const LocalTime now{2026, 3, 4, TimeOfDay{12, 0, 0, 0}, 60};  // a Wednesday
    const std::string html = lab_html({c}, now);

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
    EXPECT_EQ(count("text-anchor=\"end\" font-size=\"11\">60</text>"), 3U);
    EXPECT_NE(html.find("speed 0 to 60 words per minute"), std::string::npos);
    // Errors per 100 characters: EVA's 1.5 (6 of 400) and ANNA's 0 of 300; her
    // last line holds no characters, so it has no point there.
    EXPECT_EQ(count("<svg class=\"chart accuracy\""), 3U);
    EXPECT_NE(html.find("1.5 errors per 100 characters"), std::string::npos);
    EXPECT_EQ(count("errors per 100 characters</title>"), 4U);  // DAN 1, ANNA 2, EVA 1
}

}  // namespace
}  // namespace clv
