// SPDX-License-Identifier: MIT
// The students' workbook, built line by line from the menu files and the 48
// lesson files: the same text the exercises expect, numbered as DRILLS counts it.
#include <algorithm>
#include <cstdio>

#include "drills/course_files.h"
#include "drills/drills.h"

namespace clv::drills {

namespace {

// " 7  text" for a practice line, "17* text" for a line of the progress check.
std::string numbered(int n, const std::string& text) {
    // `%2d` pads one-digit numbers with a blank, so the text starts in the fifth column for 7 as
    // well as for 17. The longest prefix for a 24-line lesson is four characters and the
    // terminating null, which fits the eight bytes.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%2d%c ", n, n > practice_line_count ? '*' : ' ');
    return prefix + text;
}

std::string rule(std::size_t width, char c) { return std::string(width, c); }

const std::string form_feed = "\f";

}  // namespace

// Reads both menu files first, lays down the fixed front page, then adds three header lines and
// the numbered lesson lines for each exercise. Nothing is caught here, so a failure in a menu or
// lesson file leaves the function and no partial workbook is returned.
std::vector<std::string> workbook_lines(Disk& data) {
    const auto topics = read_main_menu(data);
    const auto titles = read_sub_menu(data);

    std::vector<std::string> out{
        "CLAVITOR TYPING COURSE",
        "The Students' Workbook",
        "",
        "Exercise 1 shows its lines on the screen. For exercises 2 to 48 you type",
        "from this workbook: each exercise has a page of its own, headed by its",
        "number and title, the topic it belongs to and its letter in that topic.",
        "",
        "Type each line exactly as it stands here, then press Enter.",
        "Spacing counts: a blank is a key like any other. Type one space wherever",
        "the line has one, two where it has two, and none where it has none.",
        "",
        "Lines 1 to 16 of an exercise are practice. The lines marked * (17 to 24)",
        "are the progress check: they are timed and scored against the topic's",
        "target speed.",
        "",
        "Print this workbook in a monospaced font (Courier or the like), where every",
        "character and every space has the same width, so that the spacing on the",
        "page is the spacing to type.",
    };
    for (int topic = 1; topic <= topic_count; ++topic) {
        // Topics count from 1, so topic 1 gives "a" and topic 3 gives "c"; the exercise index
        // below counts from 0, so it needs no such shift.
        const std::string topic_letter(1, static_cast<char>('a' + topic - 1));
        for (int i = 0; i < exercises_per_topic; ++i) {
            const char letter = static_cast<char>('a' + i);
            const int exercise = exercise_number(topic, letter);
            // Each exercise starts a new page.
            const std::string heading =
                "Exercise " + std::to_string(exercise) + ": " + titles[exercise];
            const std::string place = "Topic " + topic_letter + ": " + topics[topic] +
                                      ", exercise " + std::string(1, letter) + ". Target " +
                                      std::to_string(topic_table[topic].target_speed) +
                                      " words per minute.";
            // The form feed goes in front of the heading within the same entry, not as a line of
            // its own. It is added only here, so heading.size() below counts just the visible
            // characters.
            out.push_back(form_feed + heading);
            out.push_back(place);
            out.push_back(rule(std::max(heading.size(), place.size()), '-'));
            const auto lines = read_lesson(data, lesson_file_name(topic, std::string(1, letter)));
            // The lesson's lines are indexed from 1, like the numbers printed in front of them.
            for (int n = 1; n <= lesson_line_count; ++n) out.push_back(numbered(n, lines[n]));
        }
    }
    return out;
}

}  // namespace clv::drills
