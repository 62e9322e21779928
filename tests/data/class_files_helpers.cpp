// SPDX-License-Identifier: MIT
// Checks of the installed class files: shapes, characters and the key rule.
#include "tests/data/class_files_helpers.h"

#include <algorithm>
#include <set>

#include "classdir/items.h"
#include "machine/failure.h"

namespace clv::testing {

namespace {

// Collects problem texts about class files instead of stopping at the first fault, so one run
// shows them together. crlf_lines comes first: it splits the raw bytes, and its lines go to the
// checks of menus, lessons, user files and the key rule. A word list is checked from raw bytes,
// because quotes and commas matter to the item reader. For the key rule, the allowed and the
// drilled keys are both built from one helper that reads a table entry. No state is kept between
// calls.
std::string where(std::string_view name, std::size_t line) {
    return std::string(name) + " line " + std::to_string(line) + ": ";
}

// An empty word does not pass. words_of yields empty words for a leading, trailing or doubled
// blank, so this one test also catches wrong spacing.
bool is_lower_word(std::string_view w) {
    return !w.empty() &&
           std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> words_of(const std::string& phrase) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The bound is `<=` so that a phrase ending in a blank still gives an empty last word: "ab "
    // has size 3, start becomes 3, and substr(3, 0) adds "". The last word sets start to size + 1,
    // which ends the loop.
    while (start <= phrase.size()) {
        std::size_t end = phrase.find(' ', start);
        if (end == std::string::npos) end = phrase.size();
        out.push_back(phrase.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string keys_of_entry(int n, const std::array<std::string, 19>& lesson_keys) {
    if (lesson_keys[n] == "pad") {
        // The first "pad" exercise drills the keypad's digits, the second its signs.
        bool first = n == 1 || lesson_keys[n - 1] != "pad";
        // n == 1 is tested first so that the unused entry 0 is not consulted. With "pad" in
        // entries 15 and 16, entry 15 follows another kind of entry and gives the digits, while 16
        // follows a "pad" and gives the signs.
        return first ? "0123456789" : ".+-*/";
    }
    std::string keys;
    for (char c : lesson_keys[n]) {
        // Blanks separate the keys in a table entry; kept, they would make the space bar a drilled
        // key.
        if (c != ' ') keys += c;
    }
    return keys;
}

}  // namespace

std::vector<std::string> crlf_lines(std::string_view name, std::string_view bytes,
                                    Problems& problems) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            // A lone CR is reported but neither kept nor taken as a line end: "a
            // line\ranother\r\n" gives the single line "a lineanother".
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') {
                problems.push_back(where(name, lines.size() + 1) + "CR without LF");
            }
            continue;
        }
        if (c == '\n') {
            // An LF ends the line even without its CR, so later line numbers stay right. The CR
            // has already been skipped, which makes line.back() below the last character of the
            // text itself.
            if (i == 0 || bytes[i - 1] != '\r') {
                problems.push_back(where(name, lines.size() + 1) + "LF without CR");
            }
            if (!line.empty() && line.back() == ' ') {
                problems.push_back(where(name, lines.size() + 1) + "trailing blank");
            }
            lines.push_back(line);
            line.clear();
            continue;
        }
        unsigned char u = static_cast<unsigned char>(c);
        // The code is taken as unsigned because a plain char may be signed: byte 0x82 would then
        // show as -126 instead of 130. The character is still added to the line, so the length
        // checks count it.
        if (u < 32 || u > 126) {
            problems.push_back(where(name, lines.size() + 1) + "character code " +
                               std::to_string(u) + " is not printable ASCII");
        }
        line += c;
    }
    // Text after the last LF is reported but not returned, so the caller's line count comes out
    // one short as well.
    if (!line.empty()) problems.push_back(std::string(name) + ": last line has no line end");
    return lines;
}

Problems check_menu(std::string_view name, const std::vector<std::string>& lines, std::size_t count,
                    std::size_t max_chars) {
    Problems p;
    if (lines.size() != count) {
        p.push_back(std::string(name) + ": " + std::to_string(lines.size()) + " lines, not " +
                    std::to_string(count));
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& t = lines[i];
        if (t.empty() || t.size() > max_chars) {
            p.push_back(where(name, i + 1) + "title of " + std::to_string(t.size()) +
                        " characters");
        }
        if (!seen.insert(t).second) p.push_back(where(name, i + 1) + "title twice: " + t);
    }
    return p;
}

Problems check_lesson(std::string_view name, const std::vector<std::string>& lines) {
    Problems p;
    if (lines.size() != 24) {
        p.push_back(std::string(name) + ": " + std::to_string(lines.size()) + " lines, not 24");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& t = lines[i];
        if (t.empty()) p.push_back(where(name, i + 1) + "empty line");
        if (t.size() > 79)
            p.push_back(where(name, i + 1) + std::to_string(t.size()) + " characters");
        if (!t.empty() && t.front() == ' ') p.push_back(where(name, i + 1) + "leading blank");
    }
    return p;
}

Problems check_word_list(std::string_view name, std::string_view bytes, WordKind kind) {
    Problems p;
    // Quotes only around an item that holds a comma.
    for (std::size_t open = bytes.find('"'); open != std::string_view::npos;) {
        std::size_t close = bytes.find('"', open + 1);
        std::string_view inside = bytes.substr(
            open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        if (close == std::string_view::npos || inside.find(',') == std::string_view::npos) {
            p.push_back(std::string(name) +
                        ": quoted item without a comma: " + std::string(inside));
        }
        // The search goes on after the closing quote, so that it is not taken for the next opening
        // one. After an unclosed quote, npos ends the loop.
        open = close == std::string_view::npos ? close : bytes.find('"', close + 1);
    }

    std::vector<std::string> items;
    ItemReader reader(bytes);
    // The reader signals the end of its data with a Failure, so a list of 199 items leaves the
    // loop by the catch, with code 62, and the items read so far are still checked below.
    try {
        while (items.size() < 200) items.push_back(reader.text());
    } catch (const Failure& f) {
        p.push_back(std::string(name) + ": failure " + std::to_string(f.code()) + " after " +
                    std::to_string(items.size()) + " items");
    }
    if (!reader.at_end()) p.push_back(std::string(name) + ": more than 200 items");

    std::set<std::string> seen;
    std::size_t words = 0, two_letter = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        std::string at =
            std::string(name) + " item " + std::to_string(i + 1) + " \"" + item + "\": ";
        if (!seen.insert(item).second) p.push_back(at + "duplicate");
        std::vector<std::string> ws = words_of(item);
        bool lower = std::all_of(ws.begin(), ws.end(), is_lower_word);
        if (!lower) p.push_back(at + "not lower-case words separated by one blank");
        switch (kind) {
            case WordKind::Three:
            case WordKind::Four: {
                std::size_t want = kind == WordKind::Three ? 3 : 4;
                // The word count matters too: "a b" has three characters but is two words.
                if (ws.size() != 1 || item.size() != want) {
                    p.push_back(at + "not one word of " + std::to_string(want) + " letters");
                }
                break;
            }
            case WordKind::ShortPhrases: {
                if (ws.size() != 2) p.push_back(at + "not two words");
                bool has_two = std::any_of(ws.begin(), ws.end(),
                                           [](const std::string& w) { return w.size() == 2; });
                if (!has_two) p.push_back(at + "no two-letter word");
                for (const std::string& w : ws) {
                    ++words;
                    if (w.size() == 2) ++two_letter;
                }
                break;
            }
            case WordKind::LongPhrases:
                if (ws.size() != 2) p.push_back(at + "not two words");
                for (const std::string& w : ws) {
                    if (w.size() < 4) {
                        std::string problem = at;
                        problem += "word \"" + w;
                        problem += "\" shorter than 4 letters";
                        p.push_back(problem);
                    }
                }
                break;
        }
    }
    // At least two thirds of the words must have two letters, written without division: of the 400
    // words in 200 two-word phrases, 267 are enough (801 against 800) and 266 are not (798). One
    // short word in each phrase would give just half.
    if (kind == WordKind::ShortPhrases && two_letter * 3 < words * 2) {
        p.push_back(std::string(name) + ": only " + std::to_string(two_letter) + " of " +
                    std::to_string(words) + " words have two letters");
    }
    return p;
}

std::string drilled_keys(int n, const std::array<std::string, 19>& lesson_keys) {
    return keys_of_entry(n, lesson_keys);
}

std::string allowed_keys(int n, const std::array<std::string, 19>& lesson_keys) {
    std::string keys = " ";
    if (lesson_keys[n] == "pad") {
        keys += "0123456789";
        // The exercise for the signs may use the digits too, though it drills the signs alone;
        // comparing with the digits tells the two "pad" entries apart. The early return keeps out
        // the letters taught before.
        if (keys_of_entry(n, lesson_keys) != "0123456789") keys += ".+-*/";
        return keys;
    }
    for (int k = 1; k <= n; ++k) keys += keys_of_entry(k, lesson_keys);
    if (n >= 7) {
        // Capitals are gathered apart because appending to `keys` inside the loop over it could
        // invalidate its iterators. Keys outside a to z, such as punctuation, add nothing.
        std::string capitals;
        for (char c : keys) {
            if (c >= 'a' && c <= 'z') capitals += static_cast<char>(c - 'a' + 'A');
        }
        keys += capitals;
    }
    return keys;
}

Problems check_key_rule(int n, const std::vector<std::string>& lines,
                        const std::array<std::string, 19>& lesson_keys) {
    Problems p;
    const std::string allowed = allowed_keys(n, lesson_keys);
    const std::string name = "exercise " + std::to_string(n);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (char c : lines[i]) {
            if (allowed.find(c) == std::string::npos) {
                p.push_back(where(name, i + 1) + "key '" + std::string(1, c) + "' not taught yet");
            }
        }
    }
    for (char key : drilled_keys(n, lesson_keys)) {
        int practice = 0, check = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int count = static_cast<int>(std::count(lines[i].begin(), lines[i].end(), key));
            (i < 16 ? practice : check) += count;
        }
        if (practice < 3 || check < 1) {
            p.push_back(name + ": key '" + std::string(1, key) + "' drilled " +
                        std::to_string(practice) + " times in practice, " + std::to_string(check) +
                        " in the progress check");
        }
    }
    return p;
}

Problems check_user_exam(std::string_view name, const std::vector<std::string>& lines) {
    Problems p;
    if (lines.size() != 24) {
        p.push_back(std::string(name) + ": " + std::to_string(lines.size()) + " lines, not 24");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() < 3 || lines[i].size() > 70) {
            p.push_back(where(name, i + 1) + std::to_string(lines[i].size()) + " characters");
        }
        if (!lines[i].empty() && lines[i].front() == ' ')
            p.push_back(where(name, i + 1) + "leading blank");
    }
    return p;
}

Problems check_user_words(std::string_view name, const std::vector<std::string>& lines) {
    Problems p;
    if (lines.size() != 50) {
        p.push_back(std::string(name) + ": " + std::to_string(lines.size()) + " lines, not 50");
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() < 3 || lines[i].size() > 15) {
            p.push_back(where(name, i + 1) + std::to_string(lines[i].size()) + " characters");
        }
        if (!seen.insert(lines[i]).second) p.push_back(where(name, i + 1) + "duplicate");
    }
    return p;
}

}  // namespace clv::testing
