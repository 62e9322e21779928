// SPDX-License-Identifier: MIT
// Reading a lab's LAB file and finding a class directory of it with room.
#include "classdir/lab.h"

#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

// Turns the text of LAB into a list of class directories, finds this directory's place in it, and
// walks the list as a ring to look for a free register entry. read_lab builds the Lab from the
// names parse_lab returns; class_with_room takes its order from round_from_here and opens a Disk
// on one candidate after another. Both steps of the walk depend on lab.current, where
// classes.size() means this directory is not listed.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Asks the file system, so differently spelled paths to one directory match; an error counts as
// not the same instead of throwing.
bool same_directory(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::vector<std::string> parse_lab(std::string_view bytes) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos) lf = bytes.size();
        const std::string_view line = trimmed(bytes.substr(pos, lf - pos));
        // Without a final line feed lf is the size, so pos passes the end and the loop stops.
        pos = lf + 1;
        if (line.empty() || line.front() == '#') continue;
        names.emplace_back(line);
    }
    return names;
}

std::optional<Lab> read_lab(Disk& disk) {
    if (!disk.exists(lab_file)) return std::nullopt;
    const std::vector<std::string> names = parse_lab(disk.read(lab_file));
    if (names.empty()) return std::nullopt;
    Lab lab;
    for (const std::string& name : names) {
        const std::filesystem::path p(name);
        lab.classes.push_back(p.is_absolute() ? p : disk.dir() / ".." / p);
    }
    lab.current = lab.classes.size();
    for (std::size_t i = 0; i < lab.classes.size(); ++i) {
        if (same_directory(lab.classes[i], disk.dir())) {
            lab.current = i;
            break;
        }
    }
    return lab;
}

std::string class_name(const std::filesystem::path& dir) {
    std::filesystem::path p = dir.lexically_normal();
    // A trailing slash leaves an empty last part: for labs/a/ the parent path is labs/a, which
    // gives a.
    if (p.filename().empty()) p = p.parent_path();
    std::string name = p.filename().string();
    return name.empty() || name == ".." ? p.string() : name;
}

std::vector<std::filesystem::path> round_from_here(const Lab& lab) {
    const std::size_t n = lab.classes.size();
    if (lab.current >= n) return lab.classes;
    std::vector<std::filesystem::path> round;
    // With three classes and current 1 the order is 1, 2, 0.
    for (std::size_t k = 0; k < n; ++k) round.push_back(lab.classes[(lab.current + k) % n]);
    return round;
}

std::optional<std::filesystem::path> class_with_room(const Lab& lab) {
    const std::vector<std::filesystem::path> round = round_from_here(lab);
    // The round starts with this class directory when LAB names it.
    for (std::size_t i = lab.current < round.size() ? 1 : 0; i < round.size(); ++i) {
        try {
            Disk other(round[i]);
            if (first_free_entry(read_progress(other)) != 0) return round[i];
        } catch (const Failure&) {
            // A class directory that cannot be read has no room to offer.
        }
    }
    return std::nullopt;
}

}  // namespace clv
