// SPDX-License-Identifier: MIT
// The lab page's overview and keyboard pictures: who needs help, the keys the
// class misses most, the table of every student, and each key shaded by its
// misses; the CSV's column of missed keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "export/export_keyboard.h"
#include "export/export_register.h"
#include "tests/export/export_helpers.h"

namespace clv {
namespace {

using namespace export_tests;

struct DrawnKey {
    int misses = 0;
    int lightness = 0;  // red + green + blue of its fill: lower is darker
    std::string tooltip;
};

// The keys of a keyboard picture by the first text on them (a letter key's
// capital, another key's shifted sign, "space").
std::map<std::string, DrawnKey> drawn_keys(const std::string& svg) {
    // The text between `open` and `close` after `from`, and where it ends.
    auto between = [&svg](std::size_t from, const std::string& open, const std::string& close,
                          std::size_t& end) {
        const std::size_t a = svg.find(open, from);
        if (a == std::string::npos) return std::string();
        const std::size_t b = svg.find(close, a + open.size());
        end = b == std::string::npos ? svg.size() : b;
        return svg.substr(a + open.size(), end - a - open.size());
    };
    std::map<std::string, DrawnKey> keys;
    const std::string mark = "<g class=\"key\" data-misses=\"";
    for (std::size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
        std::size_t end = at;
        const std::string misses = between(at, mark, "\"", end);
        const std::string tooltip = between(end, "<title>", "</title>", end);
        const std::string fill = between(svg.find("<rect ", end), "fill=\"", "\"", end);
        const std::string text = between(svg.find("<text ", end), ">", "</text>", end);
        int lightness = 3 * 255;
        int r = 0, g = 0, b = 0;
        if (std::sscanf(fill.c_str(), "rgb(%d,%d,%d)", &r, &g, &b) == 3)
            lightness = r + g + b;
        else
            EXPECT_EQ(fill, "#ffffff");
        keys[text] = {std::stoi(misses), lightness, tooltip};
    }
    return keys;
}

TEST(ExportKeyboard, EachKeyIsShadedByTheMissesOfBothItsCharactersTheMostMissedDarkest) {
    // f and F are one key; < is the shifted comma; 0x82 (e acute) has no place.
    const MissedKeys missed = {{'f', 6}, {'j', 4}, {'F', 2}, {'<', 2}, {' ', 1}, {0x82, 3}};
    const std::string svg = svg_keyboard(missed, "Keys missed by <ANNA>");
    const auto keys = drawn_keys(svg);
    ASSERT_EQ(keys.size(), 48U) << svg;  // 47 keys of the lessons' picture and the space bar
    const struct {
        const char* key;
        int misses;
    } cases[] = {{"F", 8}, {"J", 4}, {"&lt;", 2}, {"space", 1}, {"Q", 0}, {"!", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(keys.count(c.key)) << c.key;
        EXPECT_EQ(keys.at(c.key).misses, c.misses) << c.key;
    }
    EXPECT_EQ(keys.at("F").tooltip, "F missed 2 times, f missed 6 times");
    EXPECT_EQ(keys.at("space").tooltip, "space missed once");
    // Darker where more were missed; a key never missed is white.
    EXPECT_LT(keys.at("F").lightness, keys.at("J").lightness);
    EXPECT_LT(keys.at("J").lightness, keys.at("&lt;").lightness);
    EXPECT_LT(keys.at("&lt;").lightness, keys.at("space").lightness);
    EXPECT_LT(keys.at("space").lightness, keys.at("Q").lightness);
    EXPECT_EQ(keys.at("Q").lightness, 3 * 255);
    // The key off the picture is named under it; the label is text.
    EXPECT_NE(svg.find("Missed keys not on the picture: \u00e9 3</p>"), std::string::npos);
    EXPECT_NE(svg.find("aria-label=\"Keys missed by &lt;ANNA&gt;\""), std::string::npos);
    EXPECT_EQ(svg.find("<ANNA>"), std::string::npos);
}

TEST(ExportKeyboard, MissesAreAddedUpInTheFieldsOrderAndNamedAsText) {
    const MissedKeys a = {{'q', 3}, {' ', 1}}, b = {{'z', 3}, {'q', 1}, {0x1B, 2}}, none;
    const MissedKeys sum = sum_missed({&a, &b, &none});
    EXPECT_EQ(sum, (MissedKeys{{'q', 4}, {'z', 3}, {0x1B, 2}, {' ', 1}}));
    // An escape byte is named by its glyph, never sent as itself.
    EXPECT_EQ(missed_text(sum, 3), "q 4, z 3, \u2190 2");
    EXPECT_EQ(missed_text(sum, 10), "q 4, z 3, \u2190 2, space 1");
    EXPECT_EQ(sum_missed({&none}), MissedKeys{});
}

// The part of `html` from `from` to the next `to`.
std::string part(const std::string& html, const std::string& from, const std::string& to) {
    const auto at = html.find(from);
    if (at == std::string::npos) return {};
    return html.substr(at, html.find(to, at) - at);
}

TEST(ExportOverview, ThePageOpensWithWhoNeedsHelpThenTheClassKeysThenOneRowAStudent) {
    ClassRecords c = class_with_history();
    (*c.history)[1].missed = {{'f', 2}, {'j', 1}};
    (*c.history)[2].missed = {{'f', 1}, {';', 3}};
    (*c.history)[0].missed = {{'q', 5}};  // DAN's
    // A practice drill's missed keys count too, though it is no result of the register.
    c.history->push_back({"2026-03-02T09:30:00+01:00", "ANNA", 0, 12, 2, 100, "", "", {{'f', 2}}});
    const LocalTime now{2026, 3, 4, TimeOfDay{12, 0, 0, 0}, 60};
    const std::string html =
        lab_html({c}, now, std::vector<PageHelp>{{0, "ANNA", "below target <twice> today"}});

    const std::vector<std::string> order = {
        "<h2>Needs help</h2>", "<table class=\"summary\">", "<h2>Keys the class misses most</h2>",
        "<table class=\"students\">", "<svg class=\"chart speed\""};
    std::size_t at = 0;
    for (const std::string& o : order) {
        const auto found = html.find(o);
        ASSERT_NE(found, std::string::npos) << o;
        EXPECT_GT(found, at) << o;
        at = found;
    }
    // The student in need links to the section of their charts; the reason is text.
    EXPECT_NE(html.find("<li><a href=\"#s1\">ANNA</a>: below target &lt;twice&gt; today</li>"),
              std::string::npos);
    EXPECT_NE(html.find("<section id=\"s1\" class=\"student\">\n<h2>ANNA</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<twice>"), std::string::npos);

    // f 5 over three results, the practice drill's among them.
    EXPECT_NE(part(html, "<ol class=\"most-missed\">", "</ol>")
                  .find("<li>f: 5</li>\n<li>q: 5</li>\n<li>;: 3</li>\n<li>j: 1</li>"),
              std::string::npos);

    // ANNA: exercises 1-4 done (the practice drill is none of them), last the
    // drill's 12, best 16, 2 errors in 700 characters known; DAN: 4 errors in
    // 250; BERT has typed nothing.
    const std::string table = part(html, "<table class=\"students\">", "</table>");
    const struct {
        const char* row;
    } rows[] = {
        {"<tr><td><a href=\"#s1\">ANNA</a></td><td>class room12</td><td class=\"n\">4</td>"
         "<td class=\"n\">12</td><td class=\"n\">16</td><td class=\"n\">0.3</td>"
         "<td>f 5, ; 3, j 1</td><td><svg class=\"trend\""},
        {"<tr><td><a href=\"#s2\">DAN</a></td><td>class room12</td><td class=\"n\">1</td>"
         "<td class=\"n\">20</td><td class=\"n\">20</td><td class=\"n\">1.6</td><td>q 5</td>"},
        {"<tr><td><a href=\"#s3\">BERT</a></td><td>class room12</td><td class=\"n\">0</td>"
         "<td class=\"n\"></td><td class=\"n\"></td><td class=\"n\"></td><td></td><td></td>"},
    };
    for (const auto& r : rows) EXPECT_NE(table.find(r.row), std::string::npos) << r.row << table;
    // Each student with missed keys gets a keyboard; BERT none.
    std::size_t keyboards = 0;
    for (auto k = html.find("<svg class=\"keyboard\""); k != std::string::npos;
         k = html.find("<svg class=\"keyboard\"", k + 1))
        ++keyboards;
    EXPECT_EQ(keyboards, 3U);  // the class's, ANNA's and DAN's

    // Without the rules' verdict, no such section; with nobody, it says so.
    EXPECT_EQ(lab_html({c}, now).find("Needs help"), std::string::npos);
    EXPECT_NE(lab_html({c}, now, std::vector<PageHelp>{}).find("<p>Nobody.</p>"),
              std::string::npos);
}

TEST(ExportOverview, NamesAndKeysFromTheFilesReachThePageAsText) {
    ClassRecords c;
    c.name = "room<i>";
    c.titles = titles();
    c.table[0].name = "<script>X";
    c.history = std::vector<HistoryEntry>{
        {"2026-03-02T09:00:00+01:00", "<script>X", 3, 14, 2, 300, "", "", {{'<', 2}, {'&', 1}}}};
    const std::string html =
        lab_html({c}, LocalTime{2026, 3, 4, TimeOfDay{12, 0, 0, 0}, 60},
                 std::vector<PageHelp>{{0, "<script>X", "x"}, {0, "<b>GONE", "y"}});
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("<li>&lt;: 2</li>\n<li>&amp;: 1</li>"), std::string::npos);
    EXPECT_NE(html.find("<td>&lt; 2, &amp; 1</td>"), std::string::npos);
    EXPECT_NE(html.find("<li>&lt;b&gt;GONE: y</li>"), std::string::npos);  // no section to link
}

}  // namespace
}  // namespace clv
