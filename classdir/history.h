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
//   exercise    1-49
//   speed       words per minute
//   errors      errors of the scored lines
//   characters  characters of the scored lines that were typed (empty: not known)
//   login       the account the suite ran under (empty: not known)
//   host        where the seat is: the ssh client's address, else this machine's name
//               (login and host: Machine::seat())
struct HistoryEntry {
    std::string when;
    std::string student;
    int exercise = 0;
    int speed = 0;
    int errors = 0;
    std::optional<int> characters;
    std::string login;
    std::string host;
    bool operator==(const HistoryEntry&) const = default;
};

// The line of `entry`, ended CR LF. Commas, quotes and control characters are
// left out of the login and the host, so every line has its eight fields.
std::string format_history_line(const HistoryEntry& entry);
// The entries of the whole lines of a history, in order. A line that is not
// one (a hand edit) is skipped.
std::vector<HistoryEntry> parse_history(std::string_view bytes);

// ISO 8601 with the offset: 2026-03-02T10:15:00+01:00.
std::string iso_8601(const LocalTime& t);
// Seconds since 1970-01-01 UTC of an ISO 8601 text as the history holds it, or
// nothing when it is not one.
std::optional<long long> utc_seconds(std::string_view iso);

}  // namespace clv
