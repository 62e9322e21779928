// SPDX-License-Identifier: MIT
// The page's "Needs help": the board's rules applied to the class history.
#include <string>
#include <string_view>
#include <vector>

#include "classdir/needs_help.h"
#include "export/export_register.h"

namespace clv {

// For each class with a history, collects the students in the order they first appear, gathers
// each one's entries, finds their last dated day, fills the facts from both and keeps whoever
// needs_help gives a reason for.
std::vector<PageHelp> page_help(const std::vector<ClassRecords>& classes) {
    std::vector<PageHelp> help;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        if (!classes[c].history) continue;
        const std::vector<HistoryEntry>& history = *classes[c].history;
        std::vector<std::string> names;
        for (const HistoryEntry& e : history) {
            bool known = false;
            for (const std::string& n : names) known = known || n == e.student;
            if (!known) names.push_back(e.student);
        }
        for (const std::string& name : names) {
            std::vector<HistoryEntry> own;
            for (const HistoryEntry& e : history) {
                if (e.student == name) own.push_back(e);
            }
            // The last day the student typed (a result with no date says no day).
            std::string day;
            for (const HistoryEntry& e : own) {
                // An entry of "2024-05-17T09:30" gives "2024-05-17"; a shorter text leaves the day
                // found so far.
                if (e.when.size() >= 10) day = e.when.substr(0, 10);
            }
            // Without a day there is nothing to hand most_below_target.
            if (day.empty()) continue;
            SeatFacts facts;
            facts.below_target = most_below_target(own, day);
            // `own` holds at least the entry its name came from, so back() is valid.
            const HistoryEntry& last = own.back();
            // A missing or zero character count leaves both recent fields at their defaults.
            if (last.characters && *last.characters > 0) {
                facts.recent_errors = last.errors;
                facts.recent_characters = *last.characters;
            }
            if (const auto nh = needs_help(facts, classes[c].help))
                help.push_back({c, name, nh->text + " (" + day + ")"});
        }
    }
    return help;
}

}  // namespace clv
