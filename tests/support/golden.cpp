// SPDX-License-Identifier: MIT
// Golden screens: the file form of a screen, its diff, and the comparison.
#include "tests/support/golden.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "machine/cp437.h"

namespace clv::test {

namespace {

// Turns a screen into text and compares that text with a stored file. golden_text writes the cells
// as numbered rows, and matches_golden either stores the result or passes the stored and new texts
// to golden_diff. There both are split into lines for a unified diff, then parsed back into rows
// of characters so that differing cells can be named by row and column. The writer and the parser
// must agree on the layout: a three-character row label, a closing bar, and the headings "text",
// "video" and "legend".
constexpr int max_cells_listed = 10;
constexpr std::size_t context_lines = 3;

struct Named {
    int fg;
    int bg;
    char letter;
};
// golden_text tries these pairs before it hands out a capital, so adding or relettering an entry
// changes the text of each screen that uses the pair, and its stored file stops matching.
constexpr Named named_videos[] = {{7, 0, '.'},  {0, 7, 'r'},  {16, 7, 'b'},
                                  {31, 0, 'w'}, {15, 0, 'h'}, {16, 10, 'g'}};

// Pads to two digits so that for rows 1 to 25 the bar sits at index 2, where section() looks for
// it: 5 gives " 5|" and 25 gives "25|".
std::string row_label(int row) { return (row < 10 ? " " : "") + std::to_string(row) + "|"; }

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text. A text that does end in a
        // newline yields no extra empty line, because start then equals the size and the loop
        // stops.
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The code points of a UTF-8 text, each as its own UTF-8 string.
std::vector<std::string> characters(std::string_view utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: 0xE2 gives 3. A stray continuation byte counts as one
        // character, and substr clips a sequence cut short at the end of the text.
        std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// Rows 1-25 of one section ("text" or "video") of a golden text, each as its
// characters between the bars; rows the text lacks are empty.
std::vector<std::vector<std::string>> section(const std::vector<std::string>& lines,
                                              std::string_view name) {
    // One entry more than the screen has rows, so that the row number is the index; entry 0 stays
    // empty.
    std::vector<std::vector<std::string>> rows(Screen::rows + 1);
    bool inside = false;
    for (const std::string& line : lines) {
        if (line == "text" || line == "video" || line == "legend") {
            inside = line == name;
            continue;
        }
        // Only the bar after the label and the last one are structural, so a bar drawn on the
        // screen stays part of its row.
        if (!inside || line.size() < 4 || line[2] != '|' || line.back() != '|') continue;
        const int row = std::atoi(line.substr(0, 2).c_str());
        if (row < 1 || row > Screen::rows) continue;
        // Drops the three label characters and the closing bar: a line of 84 bytes leaves the 80
        // bytes from index 3.
        rows[row] = characters(std::string_view(line).substr(3, line.size() - 4));
    }
    return rows;
}

// The longest common subsequence table of two line lists, for the diff.
std::vector<std::vector<int>> lcs_table(const std::vector<std::string>& a,
                                        const std::vector<std::string>& b) {
    std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            // t[i][j] is the length for a from line i and b from line j. Filling from the end lets
            // unified() walk forward, and the extra row and column of zeros stand for a list that
            // is used up.
            t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
        }
    }
    return t;
}

struct Edit {
    char op;        // ' ', '-', '+'
    std::size_t a;  // line number in a (0-based) of ' ' and '-'
    std::size_t b;  // line number in b of ' ' and '+'
    std::string line;
};

std::string unified(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const auto t = lcs_table(a, b);
    std::vector<Edit> edits;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            edits.push_back({' ', i, j, a[i]});
            ++i;
            ++j;
        } else if (i < a.size() && (j == b.size() || t[i + 1][j] >= t[i][j + 1])) {
            // A tie goes to the removal, so a changed line prints as '-' and then '+'. The test
            // for b being used up must come before t[i][j + 1] is read, which would lie outside
            // the table.
            edits.push_back({'-', i, j, a[i]});
            ++i;
        } else {
            edits.push_back({'+', i, j, b[j]});
            ++j;
        }
    }
    std::ostringstream out;
    out << "--- expected (golden file)\n+++ actual (screen)\n";
    std::size_t k = 0;
    while (k < edits.size()) {
        if (edits[k].op == ' ') {
            ++k;
            continue;
        }
        // A hunk: context before, changes with short runs of context, context after.
        std::size_t first = k >= context_lines ? k - context_lines : 0;
        std::size_t last = k;
        // Up to six unchanged lines between two changes keep them in one hunk. Changes at edits 10
        // and 17 join; with 10 and 18, m reaches 17, which exceeds 10 + 6, and the scan stops. The
        // first hunk then ends after edit 13 and the next begins at 15, so they don't overlap.
        for (std::size_t m = k; m < edits.size(); ++m) {
            if (edits[m].op != ' ') last = m;
            if (m > last + 2 * context_lines) break;
        }
        std::size_t end = std::min(edits.size(), last + context_lines + 1);
        std::size_t a_count = 0;
        std::size_t b_count = 0;
        for (std::size_t m = first; m < end; ++m) {
            if (edits[m].op != '+') ++a_count;
            if (edits[m].op != '-') ++b_count;
        }
        // Line numbers are printed from 1. If only text row 5 changes, its edits are 6 and 7,
        // first is 3 and end is 11, which gives "@@ -4,7 +4,7 @@".
        out << "@@ -" << edits[first].a + 1 << ',' << a_count << " +" << edits[first].b + 1 << ','
            << b_count << " @@\n";
        for (std::size_t m = first; m < end; ++m) out << edits[m].op << edits[m].line << '\n';
        k = end;
    }
    return out.str();
}

std::string shown(const std::string& ch) { return ch.empty() ? "(none)" : "'" + ch + "'"; }

}  // namespace

std::string golden_text(const Screen& screen) {
    std::ostringstream out;
    out << "clavitor screen 80x25\ntext\n";
    for (int r = 1; r <= Screen::rows; ++r)
        out << row_label(r) << cp437_to_utf8(screen.row_text(r)) << "|\n";
    out << "video\n";
    std::map<std::pair<int, int>, char> others;
    std::vector<std::pair<char, std::pair<int, int>>> legend;
    for (int r = 1; r <= Screen::rows; ++r) {
        std::string letters;
        for (int c = 1; c <= Screen::cols; ++c) {
            const Cell& cell = screen.cell(r, c);
            char letter = 0;
            for (const Named& n : named_videos)
                if (n.fg == cell.fg && n.bg == cell.bg) letter = n.letter;
            if (letter == 0) {
                // The size is read before the insertion, so the first new pair gets 'A' and the
                // second 'B'. A pair already in the map keeps its letter.
                auto [it, added] = others.try_emplace(
                    {cell.fg, cell.bg}, static_cast<char>('A' + static_cast<int>(others.size())));
                // The map sorts by colour, so this list is what keeps the order of first
                // appearance for the legend.
                if (added) legend.push_back({it->second, it->first});
                letter = it->second;
            }
            letters += letter;
        }
        out << row_label(r) << letters << "|\n";
    }
    if (!legend.empty()) {
        out << "legend\n";
        for (const auto& [letter, colours] : legend)
            out << letter << " fg " << colours.first << " bg " << colours.second << '\n';
    }
    return out.str();
}

std::string golden_diff(std::string_view expected, std::string_view actual) {
    // matches_golden takes an empty result as a match. Texts that differ get at least the two
    // header lines, so even a missing final newline is reported, though the split lines are equal.
    if (expected == actual) return {};
    const std::vector<std::string> a = lines_of(expected);
    const std::vector<std::string> b = lines_of(actual);
    std::ostringstream out;
    out << unified(a, b);
    const auto text_a = section(a, "text");
    const auto text_b = section(b, "text");
    const auto video_a = section(a, "video");
    const auto video_b = section(b, "video");
    int listed = 0;
    for (int r = 1; r <= Screen::rows && listed < max_cells_listed; ++r) {
        for (std::size_t c = 0; c < Screen::cols && listed < max_cells_listed; ++c) {
            const auto at = [&](const std::vector<std::vector<std::string>>& rows) {
                // A row that is short or absent in the file gives an empty string here. It counts
                // as different from a real character and prints as (none).
                return c < rows[r].size() ? rows[r][c] : std::string();
            };
            if (at(text_a) == at(text_b) && at(video_a) == at(video_b)) continue;
            out << "row " << r << ", column " << c + 1 << ": expected " << shown(at(text_a))
                << " video " << shown(at(video_a)) << ", got " << shown(at(text_b)) << " video "
                << shown(at(video_b)) << '\n';
            ++listed;
        }
    }
    return out.str();
}

::testing::AssertionResult matches_golden(const Screen& screen, const std::string& path) {
    const std::string file = std::string(CLAVITOR_TESTS_DIR) + "/" + path;
    const std::string actual = golden_text(screen);
    // Only the first character is tested. This branch returns before any comparison, so a test
    // passes here whatever the screen shows, provided the file can be written.
    if (const char* update = std::getenv("CLAVITOR_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << actual;
        if (!out) return ::testing::AssertionFailure() << "cannot write " << file;
        return ::testing::AssertionSuccess() << "wrote " << file;
    }
    // Binary mode here and in the writing branch avoids newline translation, so the comparison is
    // byte for byte.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "no golden file " << file
               << " (run with CLAVITOR_UPDATE_GOLDEN=1 to write it from the screen)";
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    const std::string diff = golden_diff(expected.str(), actual);
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs from " << path << ":\n" << diff;
}

}  // namespace clv::test
