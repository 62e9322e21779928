// SPDX-License-Identifier: MIT
// The class history HISTORY.STU: every recorded result, dated, one line each,
// kept for good. The register holds a student's last ten; the history holds all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace clv {

inline constexpr const char* history_file = "HISTORY.STU";

// One line of the history, in this order, separated by commas and ended CR LF:
//   when        ISO 8601 local date and time with its offset, 2026-03-02T10:15:00+01:00
//   student     the name, as in the register
//   exercise    1-49, or 0 for a practice drill (is_practice)
//   speed       words per minute
//   errors      errors of the scored lines
//   characters  characters of the scored lines that were typed (empty: not known)
//   login       the account the suite ran under (empty: not known)
//   host        where the seat is: the ssh client's address, else this machine's name
//               (login and host: Machine::seat())
//   missed      the keys missed in the scored lines with their counts (empty: none
//               missed; a line of eight fields, written before it was kept, too)
//
// The missed keys are pairs KEY*COUNT separated by one blank, the most missed
// first and equal counts by key code: `q*3 z*2 %2C*1 %20*1`. A letter or digit
// is itself, any other key %XX, the two capital hex digits of its CP437 code,
// so the field holds no separator, quote or formula sign.
struct MissedKey {
    unsigned char key = 0;
    int count = 0;
    bool operator==(const MissedKey&) const = default;
};
using MissedKeys = std::vector<MissedKey>;

struct HistoryEntry {
    std::string when;
    std::string student;
    int exercise = 0;
    int speed = 0;
    int errors = 0;
    std::optional<int> characters;
    std::string login;
    std::string host;
    MissedKeys missed;
    bool operator==(const HistoryEntry&) const = default;
};

// The exercise number a practice drill is recorded under.
inline constexpr int practice_exercise = 0;
constexpr bool is_practice(int exercise) { return exercise == practice_exercise; }

// The keys of `expected` (one entry per error: the key that should have been
// typed) counted, in the field's order.
MissedKeys count_missed_keys(std::string_view expected);
// `missed` as the field holds it (sorted into the field's order first).
std::string format_missed_keys(MissedKeys missed);
// The field read back, in the field's order, or nothing when it is not one
// (a key written twice, a count below 1, a pair not of the form above).
std::optional<MissedKeys> parse_missed_keys(std::string_view field);

// The line of `entry`, ended CR LF. Commas, quotes and control characters are
// left out of the login and the host, so every line has its nine fields.
std::string format_history_line(const HistoryEntry& entry);
// The entries of the whole lines of a history, in order; a line of eight
// fields has no missed keys. A line that is not one (a hand edit) is skipped.
std::vector<HistoryEntry> parse_history(std::string_view bytes);

// ISO 8601 with the offset: 2026-03-02T10:15:00+01:00.
std::string iso_8601(const LocalTime& t);
// Seconds since 1970-01-01 UTC of an ISO 8601 text as the history holds it, or
// nothing when it is not one.
std::optional<long long> utc_seconds(std::string_view iso);

}  // namespace clv
