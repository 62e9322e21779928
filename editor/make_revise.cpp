// SPDX-License-Identifier: MIT
// Make/revise: one entry after another of the exam portion or the words, kept
// or typed anew in place, then the save question and the save of the whole file.
#include <algorithm>
#include <string>

#include "editor/prompts.h"
#include "editor/stages.h"

namespace clv::exams {

namespace {

constexpr std::size_t shortest_entry = 3;
constexpr std::size_t longest_word = 15;
constexpr int zone_width = 14;
constexpr int last_zone = 71;
constexpr int words_per_row = 5;

struct Range {
    std::size_t first = 0;  // 0-based, inclusive
    std::size_t end = 0;    // 0-based, exclusive
    std::string label;
};

const char* const exam_ruler =
    "|        |         |         |         |         |         |"
    "         |<--70";
const char* const word_ruler = "|   |    |    |<--15";

// At most what fits on the row from `col`, so nothing wraps onto the next row.
std::string fit(const std::string& text, int col) {
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(Screen::cols - col + 1)));
}

// The column of the print zone after a text that left the cursor at `cursor`,
// or 0 when no zone is left on the row (zones start at 1, 15, 29, 43, 57, 71).
int zone_after(int cursor) {
    const int next = ((cursor - 1) / zone_width + 1) * zone_width + 1;
    return next > last_zone ? 0 : next;
}

// The range as it now stands, from row 12: exam lines a row each, words five a
// row, each in the next 14-column zone after the end of the one before. A word
// with no zone left on its row starts the next row, and the rows after it move
// down; what would pass row 24 is not shown.
void show_range(ExamsState& s, const Range& range) {
    for (int row = 12; row <= 24; ++row) show(s.m.screen(), row, 1, std::string(79, ' '));
    if (s.kind != Kind::Words) {
        for (std::size_t n = range.first; n < range.end; ++n)
            show(s.m.screen(), 12 + static_cast<int>(n - range.first), 1, fit(s.working[n], 1));
        return;
    }
    int row = 11;
    int cursor = 1;
    for (std::size_t n = range.first; n < range.end; ++n) {
        int col = (n - range.first) % words_per_row == 0 ? 0 : zone_after(cursor);
        if (col == 0) {
            ++row;
            col = 1;
        }
        if (row > Screen::rows - 1) break;
        const std::string text = fit(s.working[n], col);
        show(s.m.screen(), row, col, text);
        cursor = col + static_cast<int>(text.size());
    }
}

// The new text of entry n, typed in place over the old one on row 7 until it
// keeps the limits.
std::string change_entry(ExamsState& s) {
    for (;;) {
        s.m.screen().locate(7, 1);
        std::string text = s.m.edit_line_input();
        s.m.screen().locate(8, 1);
        // The limits hold for what will be saved, which has no trailing blanks.
        const std::size_t length = trim_trailing_blanks(text).size();
        if (length < shortest_entry) {
            s.m.beep();
            show(s.m.screen(), 8, 1, "Over 2 letters please!");
            continue;
        }
        if (s.kind == Kind::Words && length > longest_word) {
            s.m.beep();
            show(s.m.screen(), 8, 1, "15 letters or less!");
            continue;
        }
        return text;
    }
}

// Whether to save: Y saves; N asks once more before the edits are dropped.
bool save_question(ExamsState& s) {
    open_screen(s.m);
    s.m.beep();
    for (;;) {
        show(s.m.screen(), 6, 10, "Save this file  Y/N?");
        Key key = s.m.get_key();
        if (answer_of(key) == Answer::Yes) return true;
        if (answer_of(key) == Answer::No) {
            s.m.beep();
            show(s.m.screen(), 9, 10, "All editing will be lost.  Save file Y/N?");
            if (answer_of(s.m.get_key()) == Answer::Yes) return true;
            s.m.beep();
            return false;
        }
        show(s.m.screen(), 7, 10, "Type Y or N!");
        s.m.beep();
    }
}

}  // namespace

Stage make_revise(ExamsState& s) {
    s.step = Step::MakeRevise;
    const std::string kind(kind_name(s.kind));
    open_screen(s.m, Box{5, 8, 6, 60});
    show(s.m.screen(), 7, 16, "Option m     Make/Revise " + kind);
    show(s.m.screen(), 8, 29, "Esc for " + kind + " Submenu");

    Range range{0, word_count, "Word Zinger."};
    if (s.kind == Kind::Exams) {
        std::optional<int> portion = portion_prompt(s);
        if (!portion) return Stage::SubMenu;
        const std::size_t first = static_cast<std::size_t>(*portion - 1) * portion_line_count;
        range = {first, first + portion_line_count,
                 "Exam lines " + std::to_string(first + 1) + " - " +
                     std::to_string(first + portion_line_count) + "."};
    } else {
        if (press_any_key(s) == keys::esc) return Stage::SubMenu;
    }
    s.working = s.entries();

    open_screen(s.m);
    show(s.m.screen(), 1, 10, "The cursor must be after last character");
    show(s.m.screen(), 2, 10, "in line.  Esc to end editing " + range.label);
    show(s.m.screen(), 5, 10, "Y to change below, Enter continues.");
    show(s.m.screen(), 6, 1, s.kind == Kind::Exams ? exam_ruler : word_ruler);
    for (std::size_t n = range.first; n < range.end; ++n) {
        s.m.flush_keys();
        show(s.m.screen(), 7, 1, std::string(99, ' '));
        show(s.m.screen(), 7, 1, fit(s.working[n], 1));
        show_range(s, range);
        Key key = s.m.get_key();
        if (key == keys::esc) break;
        if (answer_of(key) == Answer::Yes) s.working[n] = change_entry(s);
    }
    if (save_question(s)) return Stage::Save;
    s.working.clear();
    return Stage::SubMenu;
}

Stage save(ExamsState& s) {
    s.step = s.kind == Kind::Exams ? Step::SaveExam : Step::SaveWords;
    std::vector<std::string> saved;
    saved.reserve(s.working.size());
    for (const std::string& entry : s.working) saved.push_back(trim_trailing_blanks(entry));
    // The whole file is replaced at once: a failed write leaves the old one whole.
    write_user_file(s.m.disk(), s.kind, saved);
    s.entries() = std::move(saved);
    s.working.clear();

    show(s.m.screen(), 12, 10,
         s.kind == Kind::Exams ? "Keyboarding Exam Saved."
                               : "Your Whitty Word Zinger has been saved.");
    show(s.m.screen(), 14, 10, "Use QUORB system to make files");
    show(s.m.screen(), 15, 10, "available for keyboarding.");
    press_any_key(s);
    return Stage::SubMenu;
}

}  // namespace clv::exams
