// SPDX-License-Identifier: MIT
// Reading and changing the class options file.
#include "classdir/class_options.h"

#include <array>
#include <charconv>

#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

// Reads, checks and rewrites a class's OPTIONS file. Two tables tie each name in the file to a
// member of ClassOptions or HelpLimits, and parsing, listing, checking and setting all look names
// up there. Parsing passes over what it does not know, while set_class_option has
// check_class_option refuse it before the disk is touched. Both read_class_options and
// set_class_option test for an overlong line before they use the content.
struct Option {
    const char* name;
    bool ClassOptions::*flag;
};

// The size must match the entries: one entry too many does not compile, and a spare slot would
// leave option_named a null name to compare with. The same goes for the limits below.
constexpr std::array<Option, 2> options = {{
    {"lines-on-screen", &ClassOptions::lines_on_screen},
    {"practise-missed", &ClassOptions::practise_missed},
}};

struct Limit {
    const char* name;
    int HelpLimits::*value;
};

constexpr std::array<Limit, 3> limits = {{
    {"help-below-target", &HelpLimits::below_target_times},
    {"help-errors", &HelpLimits::errors_per_100},
    {"help-idle", &HelpLimits::idle_minutes},
}};

// The refusal in check_class_option spells out 1 to 99 itself, so a new maximum has to be changed
// there too.
constexpr int max_limit = 99;

const Limit* limit_named(std::string_view name) {
    for (const Limit& l : limits) {
        if (name == l.name) return &l;
    }
    return nullptr;
}

std::optional<int> limit_value(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so for "12x" ptr falls short of
    // the end and the value is refused. A number too large for an int is caught by ec.
    if (text.empty() || ec != std::errc{} || ptr != end || value < 1 || value > max_limit)
        return std::nullopt;
    return value;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // lines_of cuts at the LF alone, so the CR of a CRLF line end is still there and is taken off
    // here.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Name and value of a `name=value` line, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> assignment_of(std::string_view line) {
    line = trimmed(line);
    const std::size_t eq = line.find('=');
    if (line.empty() || line.front() == '#' || eq == std::string_view::npos) return std::nullopt;
    // The first '=' splits the line, and any later one belongs to the value. Both parts are views
    // into the caller's bytes and must not outlive them.
    return std::pair{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))};
}

// Text after the last LF counts as a line, but a closing LF adds no empty one: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos) lf = bytes.size();
        lines.push_back(bytes.substr(pos, lf - pos));
        pos = lf + 1;
    }
    return lines;
}

const Option* option_named(std::string_view name) {
    for (const Option& o : options) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

}  // namespace

ClassOptions parse_class_options(std::string_view bytes) {
    ClassOptions result;
    for (std::string_view line : lines_of(bytes)) {
        auto a = assignment_of(line);
        if (!a) continue;
        if (const Limit* l = limit_named(a->first)) {
            // A bad value changes nothing, so an earlier good line for the same name still holds;
            // among good lines the last wins.
            if (const auto v = limit_value(a->second)) result.help.*(l->value) = *v;
            continue;
        }
        const Option* o = option_named(a->first);
        if (!o) continue;
        if (a->second == "on") result.*(o->flag) = true;
        if (a->second == "off") result.*(o->flag) = false;
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> class_option_values(const ClassOptions& given) {
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(options.size());
    for (const Option& o : options) values.emplace_back(o.name, given.*(o.flag) ? "on" : "off");
    for (const Limit& l : limits)
        values.emplace_back(l.name, std::to_string(given.help.*(l.value)));
    return values;
}

bool class_options_damaged(std::string_view bytes) {
    for (std::string_view line : lines_of(bytes)) {
        // The CR is part of the line end, so 255 characters and a CR still pass.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > max_class_options_line) return true;
    }
    return false;
}

ClassOptions read_class_options(Disk& disk) {
    if (!disk.exists(options_file)) return ClassOptions{};
    const std::string bytes = disk.read(options_file);
    if (class_options_damaged(bytes)) throw Failure::damaged_file(options_file);
    return parse_class_options(bytes);
}

std::optional<std::string> check_class_option(std::string_view assignment) {
    // Without an '=' the whole text is taken as the name and the value is empty, which neither an
    // option nor a limit accepts. Nothing is trimmed here, unlike in the file: "help-idle = 5" is
    // refused because its name ends in a blank.
    const std::size_t eq = assignment.find('=');
    const std::string_view name = assignment.substr(0, eq);
    const Option* option = option_named(name);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : assignment.substr(eq + 1);
    // Limits come first because option is null for them and the next test would call the name
    // unknown.
    if (limit_named(name)) {
        if (limit_value(value)) return std::nullopt;
        return std::string(name) + " takes a whole number from 1 to 99, not '" +
               std::string(value) + "'";
    }
    if (!option) {
        std::string known;
        for (const Option& o : options) known += std::string(known.empty() ? "" : ", ") + o.name;
        for (const Limit& l : limits) known += std::string(", ") + l.name;
        return "no class setting '" + std::string(name) + "' (there is: " + known + ")";
    }
    if (value != "on" && value != "off") {
        return std::string(name) + " takes on or off, not '" + std::string(value) + "'";
    }
    return std::nullopt;
}

std::optional<std::string> set_class_option(Disk& disk, std::string_view assignment,
                                            std::string* was) {
    if (auto refused = check_class_option(assignment)) return refused;
    // The check above has refused any text without an '=', so eq is a real position here.
    const std::size_t eq = assignment.find('=');
    const std::string_view name = assignment.substr(0, eq);
    const std::string_view value = assignment.substr(eq + 1);
    const Option* option = option_named(name);
    const std::string line = std::string(name) + "=" + std::string(value);
    disk.update(
        options_file,
        [&](const std::string& now) -> std::optional<std::string> {
            if (class_options_damaged(now)) throw Failure::damaged_file(options_file);
            if (was) {
                // Parsed as any reader would, so a file without the option gives its default and
                // repeated lines give the last good value.
                const ClassOptions before = parse_class_options(now);
                *was = option ? (before.*(option->flag) ? "on" : "off")
                              : std::to_string(before.help.*(limit_named(name)->value));
            }
            std::string next;
            bool placed = false;
            for (std::string_view l : lines_of(now)) {
                auto a = assignment_of(l);
                // A line commented out with '#' is no assignment, so it is kept and the new line
                // is put elsewhere.
                if (a && a->first == name) {
                    if (placed) continue;  // a second line for the option would contradict it
                    next += line + "\r\n";
                    placed = true;
                } else {
                    // Taking the CR off before adding CRLF keeps it from doubling; lines that
                    // ended in a bare LF come out with CRLF.
                    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
                    next += std::string(l) + "\r\n";
                }
            }
            if (!placed) next += line + "\r\n";
            return next;
        },
        IfMissing::Empty);
    return std::nullopt;
}

}  // namespace clv
