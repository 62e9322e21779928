// SPDX-License-Identifier: MIT
// The history's line format and dates in ISO 8601.
#include "classdir/history.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace clv {

namespace {

// A login or host name as a field: no separators, quotes or control characters.
std::string field_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // These are dropped, not replaced: "a,b" becomes "ab". A comma left in would split the
        // field in two and upset the field count that parse_history checks.
        if (u < 32 || u == 127 || c == ',' || c == '"') continue;
        out += c;
    }
    return out;
}

// Empty fields are kept, so a line with 8 commas always gives 9 fields, the last one empty if the
// line ends in a comma. The fields are views into the line.
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // At the last field comma is npos, and npos - start is still at least what remains, so
        // substr takes the rest.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" and "" give nothing. A leading minus is accepted, a
    // leading plus or blank is not.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool is_student_name(std::string_view name) {
    if (name.empty() || name.size() > 12) return false;
    for (char c : name) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

bool is_letter_or_digit(unsigned char c) {
    // Plain ASCII ranges, unlike isalnum, do not depend on the locale, so a key is written the
    // same way on every machine.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void sort_missed(MissedKeys& missed) {
    std::sort(missed.begin(), missed.end(), [](const MissedKey& a, const MissedKey& b) {
        // Most missed first, and on equal counts the lower key code, so the order is always the
        // same: T 5, E 3, A 3 sorts as T, A, E.
        return a.count != b.count ? a.count > b.count : a.key < b.key;
    });
}

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Capitals only, as format_missed_keys writes them; "%2c" is refused.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// One KEY*COUNT pair.
std::optional<MissedKey> parse_pair(std::string_view pair) {
    // The first star is always the separator, because a missed star key is itself written as %2A.
    const std::size_t star = pair.find('*');
    if (star == std::string_view::npos) return std::nullopt;
    const std::string_view key = pair.substr(0, star);
    MissedKey out;
    if (key.size() == 1 && is_letter_or_digit(static_cast<unsigned char>(key[0]))) {
        out.key = static_cast<unsigned char>(key[0]);
    } else if (key.size() == 3 && key[0] == '%') {
        const auto high = hex_digit(key[1]), low = hex_digit(key[2]);
        if (!high || !low) return std::nullopt;
        // "%2C" gives 2 * 16 + 12 = 44, the comma.
        out.key = static_cast<unsigned char>(*high * 16 + *low);
        // A letter or digit must stand as itself: %41 for A is refused, so each key has one
        // spelling.
        if (is_letter_or_digit(out.key)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    const auto count = whole_number(pair.substr(star + 1));
    if (!count || *count < 1) return std::nullopt;
    out.count = *count;
    return out;
}

}  // namespace

MissedKeys count_missed_keys(std::string_view expected) {
    std::array<int, 256> counts{};
    // The cast keeps the index within 0 to 255 where char is signed. "eel" counts e 2 and l 1.
    for (char c : expected) ++counts[static_cast<unsigned char>(c)];
    MissedKeys missed;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] > 0) missed.push_back({static_cast<unsigned char>(k), counts[k]});
    }
    sort_missed(missed);
    return missed;
}

std::string format_missed_keys(MissedKeys missed) {
    // The list was passed by value, so sorting it leaves the caller's order alone.
    sort_missed(missed);
    std::string out;
    for (const MissedKey& m : missed) {
        // parse_pair refuses a count below 1, and one such pair would cost the whole history line
        // when it is read back.
        if (m.count < 1) continue;
        if (!out.empty()) out += ' ';
        // Anything else goes out in hex, so a blank (%20) or a comma (%2C) cannot be mistaken for
        // the separators between pairs and fields.
        if (is_letter_or_digit(m.key)) {
            out += static_cast<char>(m.key);
        } else {
            constexpr std::string_view hex = "0123456789ABCDEF";
            out += '%';
            out += hex[m.key >> 4];
            out += hex[m.key & 15];
        }
        out += '*' + std::to_string(m.count);
    }
    return out;
}

std::optional<MissedKeys> parse_missed_keys(std::string_view field) {
    MissedKeys missed;
    // An empty field is a good list of no keys, unlike the nothing returned for a bad one.
    if (field.empty()) return missed;
    std::array<bool, 256> seen{};
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = field.find(' ', start);
        const auto pair = parse_pair(field.substr(start, blank - start));
        // One bad or repeated key spoils the whole field. Two blanks in a row or a blank at the
        // end make an empty pair, which is refused too.
        if (!pair || seen[pair->key]) return std::nullopt;
        seen[pair->key] = true;
        missed.push_back(*pair);
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    sort_missed(missed);
    return missed;
}

std::string format_history_line(const HistoryEntry& e) {
    // The time and the student are written just as given, so the caller must pass ones
    // parse_history accepts; login and host are cleaned below.
    std::string line = e.when + "," + e.student + "," + std::to_string(e.exercise) + "," +
                       std::to_string(e.speed) + "," + std::to_string(e.errors) + ",";
    // An unknown count leaves the field empty, which reads back as unknown and not as 0.
    if (e.characters) line += std::to_string(*e.characters);
    line += "," + field_text(e.login) + "," + field_text(e.host) + "," +
            format_missed_keys(e.missed) + "\r\n";
    return line;
}

std::vector<HistoryEntry> parse_history(std::string_view bytes) {
    std::vector<HistoryEntry> entries;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos) break;  // a torn tail is no line
        std::string_view line = bytes.substr(pos, lf - pos);
        pos = lf + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> f = split_fields(line);
        // A line of 8 fields has no missed keys and is still taken. A line that does not fit is
        // skipped and the rest are read on.
        if ((f.size() != 8 && f.size() != 9) || !utc_seconds(f[0]) || !is_student_name(f[1]))
            continue;
        const auto exercise = whole_number(f[2]);
        const auto speed = whole_number(f[3]);
        const auto errors = whole_number(f[4]);
        const auto characters = whole_number(f[5]);
        // An empty characters field is allowed, but one with text that is no number drops the
        // line.
        if (!exercise || !speed || !errors || (!f[5].empty() && !characters)) continue;
        // Eight fields give an empty list, so missing here can only mean a ninth field that did
        // not parse.
        const auto missed = f.size() == 9 ? parse_missed_keys(f[8]) : MissedKeys{};
        if (!missed) continue;
        // The login and host as a line would hold them: a hand edit may have
        // put a control character there.
        entries.push_back(HistoryEntry{std::string(f[0]), std::string(f[1]), *exercise, *speed,
                                       *errors, characters, field_text(f[6]), field_text(f[7]),
                                       *missed});
    }
    return entries;
}

std::string iso_8601(const LocalTime& t) {
    const int offset = t.utc_offset_minutes;
    // The sign is printed on its own, so the parts must be positive: -90 becomes 90 and prints as
    // -01:30, where -90 / 60 and -90 % 60 would each bring a minus.
    const int off = offset < 0 ? -offset : offset;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month,
                  t.day, t.time.hours, t.time.minutes, t.time.seconds, offset < 0 ? '-' : '+',
                  off / 60, off % 60);
    return text;
}

std::optional<long long> utc_seconds(std::string_view iso) {
    // YYYY-MM-DDTHH:MM:SS+HH:MM (or Z)
    if (iso.size() != 25 && iso.size() != 20) return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) {
        return whole_number(iso.substr(at, length));
    };
    // The length test above makes every index used from here on valid; index 19 holds the Z or the
    // sign of the offset.
    if (iso[4] != '-' || iso[7] != '-' || iso[10] != 'T' || iso[13] != ':' || iso[16] != ':')
        return std::nullopt;
    const auto y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const auto h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    int offset_s = 0;
    if (iso.size() == 20) {
        if (iso[19] != 'Z') return std::nullopt;
    } else {
        const char sign = iso[19];
        const auto oh = number(20, 2), om = number(23, 2);
        if ((sign != '+' && sign != '-') || iso[22] != ':' || !oh || !om) return std::nullopt;
        // The offset is how far local time is ahead of UTC, so it is subtracted at the end: 09:00
        // at +02:00 takes off 7200 seconds and gives 07:00 UTC.
        offset_s = (*oh * 3600 + *om * 60) * (sign == '-' ? -1 : 1);
    }
    using namespace std::chrono;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    // ok() turns down days the month does not have, leap years included. A leap second's 60 is let
    // through and counts as the first second of the next minute.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 60) return std::nullopt;
    // sys_days counts whole days from the start of 1970, which makes the result comparable with
    // Now::utc_s.
    const long long days_since = sys_days{date}.time_since_epoch().count();
    return days_since * 86400 + *h * 3600 + *mi * 60 + *s - offset_s;
}

}  // namespace clv
