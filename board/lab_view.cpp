// SPDX-License-Identifier: MIT
// Reading the watched classes, only what changed.
#include "board/lab_view.h"

#include <fcntl.h>

#include <cerrno>

#include "classdir/lab.h"
#include "machine/disk.h"
#include "machine/seat_folder.h"

namespace clv::board {

namespace {

// No OPTIONS is near this; a history is read up to the log's cap.
constexpr std::size_t max_options_bytes = 64 * 1024;

// The time is kept in nanoseconds, so two writes within one second can still differ: 5 s and 250
// ns give 5000000250. The cast comes first to make the product 64 bits wide.
FileMark mark_of(const struct stat& st) {
    return FileMark{
        st.st_ino, st.st_size,
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Callers ask this only about something they could not take in, which is why a regular file is
// called "not readable": a plain file named SEATS is reported so.
std::string kind_of(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a link, not followed";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISREG(st.st_mode)) return "not readable";
    return "a device";
}

std::string problem_of(const SeatFolder::Contents& c) {
    switch (c.result) {
        case SeatFolder::Read::NotRegular:
            return kind_of(c.st);
        case SeatFolder::Read::TooLarge:
            return "too large";
        case SeatFolder::Read::Unreadable:
            return "not readable";
        case SeatFolder::Read::Missing:
            return "gone";
        case SeatFolder::Read::Ok:
            break;
    }
    return {};
}

bool stat_in(FileSystem& files, const std::filesystem::path& dir, const char* name,
             struct stat& st) {
    const std::string p = (dir / name).string();
    return files.stat_at(AT_FDCWD, p.c_str(), &st) == 0;
}

bool refresh_options(ClassView& c, FileSystem& files) {
    struct stat st {};
    // A missing file gets the default mark, whose size of -1 no real file has, so a file that
    // appears or goes away always changes the mark.
    const FileMark mark = stat_in(files, c.dir, options_file, st) ? mark_of(st) : FileMark{};
    if (mark == c.options_mark) return false;
    // The mark is stored before the read is tried, so a file that fails to read is left alone
    // until it changes. The limits fall back to the defaults first, and stay there if the read
    // fails.
    c.options_mark = mark;
    c.limits = HelpLimits{};
    if (mark.size >= 0) {
        const auto got = read_class_file_from(files, c.dir, options_file, 0, max_options_bytes);
        if (got.result == SeatFolder::Read::Ok) c.limits = parse_class_options(got.bytes).help;
    }
    return true;
}

bool refresh_seats(ClassView& c, FileSystem& files) {
    const SeatFolder folder(c.dir, seats_folder, files);
    struct stat st {};
    c.seats_problem.clear();
    if (stat_in(files, c.dir, seats_folder, st) && !S_ISDIR(st.st_mode)) {
        c.seats_problem = std::string(seats_folder) + ": " + kind_of(st);
    }
    bool changed = false;
    std::map<std::string, SeatFile> now;
    for (const SeatFolder::Entry& e : folder.list()) {
        const FileMark mark = mark_of(e.st);
        auto old = c.seats.find(e.name);
        // An unchanged seat is moved across without opening its file, whether it held a presence
        // or a problem.
        if (old != c.seats.end() && old->second.mark == mark) {
            now.emplace(e.name, std::move(old->second));
            continue;
        }
        changed = true;
        SeatFile f;
        f.mark = mark;
        f.mtime_s = e.st.st_mtim.tv_sec;
        // Anything but a regular file is named from its stat alone, since opening a FIFO could
        // wait for a writer.
        if (!S_ISREG(e.st.st_mode)) {
            f.problem = kind_of(e.st);
        } else {
            const SeatFolder::Contents got = folder.read(e.name, max_presence_bytes);
            if (got.result != SeatFolder::Read::Ok) {
                f.problem = problem_of(got);
            } else if (!(f.presence = parse_presence(got.bytes))) {
                f.problem = "not a presence file";
            }
        }
        now.emplace(e.name, std::move(f));
    }
    // Finds seats that were removed, which the loop never meets. Moving a SeatFile out leaves its
    // key in the old map, so the old size still counts: 3 seats before and 2 unchanged now is a
    // change.
    if (now.size() != c.seats.size()) changed = true;
    c.seats = std::move(now);
    return changed;
}

bool refresh_history(ClassView& c, FileSystem& files) {
    struct stat st {};
    if (!stat_in(files, c.dir, history_file, st)) {
        const bool had = !c.history.empty() || !c.history_problem.empty();
        c.history.clear();
        c.history_read = 0;
        c.history_mark = FileMark{};
        c.history_problem.clear();
        return had;
    }
    const FileMark mark = mark_of(st);
    if (mark == c.history_mark) return false;
    c.history_problem.clear();
    // With 500 bytes taken in, a size of 560 in the same file continues at byte 500, while a size
    // of 420 starts again from 0.
    if (mark.inode != c.history_mark.inode ||
        static_cast<std::uint64_t>(mark.size) < c.history_read) {
        // Another file, or one made shorter (a student's lines taken out): all again.
        c.history.clear();
        c.history_read = 0;
    }
    // This mark dates from before the read, so lines added after the stat make the next mark
    // differ and bring another reading.
    c.history_mark = mark;
    const auto got =
        read_class_file_from(files, c.dir, history_file, c.history_read, Disk::max_log_bytes);
    if (got.result != SeatFolder::Read::Ok) {
        c.history_problem = std::string(history_file) + ": " + problem_of(got);
        return true;
    }
    // Whole lines only: a line being added is taken in with the next change.
    const std::size_t end = got.bytes.rfind('\n');
    if (end == std::string::npos) return true;
    const std::string_view whole(got.bytes.data(), end + 1);
    for (HistoryEntry& e : parse_history(whole)) c.history.push_back(std::move(e));
    // Moves past the whole lines only. If 70 bytes came and the last newline is at index 49, 50
    // are counted and the other 20 are read again next time.
    c.history_read += end + 1;
    return true;
}

}  // namespace

std::vector<ClassView> classes_of(const std::vector<std::string>& dirs) {
    std::vector<std::filesystem::path> paths;
    const std::vector<std::string> given = dirs.empty() ? std::vector<std::string>{"."} : dirs;
    for (const std::string& d : given) {
        std::optional<Lab> lab;
        // A folder whose lab file is absent or cannot be read is taken as a class directory
        // itself, so one bad lab does not stop the others.
        try {
            Disk disk(d);
            if (disk.exists(lab_file)) lab = read_lab(disk);
        } catch (...) {
            lab.reset();
        }
        if (!lab) {
            paths.emplace_back(d);
            continue;
        }
        for (const std::filesystem::path& p : lab->classes) paths.push_back(p);
    }
    std::vector<ClassView> classes;
    for (const std::filesystem::path& p : paths) {
        ClassView c;
        c.dir = p;
        // The name is made from the full path because "." says nothing of the folder's name; dir
        // keeps the path as it was given.
        c.name = class_name(std::filesystem::absolute(p).lexically_normal());
        classes.push_back(std::move(c));
    }
    return classes;
}

bool refresh(ClassView& c, FileSystem& files) {
    bool changed = refresh_options(c, files);
    // The call stands before the || so that it runs even when something has already changed; the
    // other way round, the seats would be left stale.
    changed = refresh_seats(c, files) || changed;
    changed = refresh_history(c, files) || changed;
    return changed;
}

// Within a class the folder's problem comes first, then the history's, then the seats by file
// name. The first two already carry their file's name; a seat's is added here.
std::vector<std::string> problems(const std::vector<ClassView>& classes) {
    std::vector<std::string> out;
    for (const ClassView& c : classes) {
        if (!c.seats_problem.empty()) out.push_back(c.name + "/" + c.seats_problem);
        if (!c.history_problem.empty()) out.push_back(c.name + "/" + c.history_problem);
        for (const auto& [name, f] : c.seats) {
            if (!f.problem.empty())
                out.push_back(c.name + "/" + seats_folder + "/" + name + ": " + f.problem);
        }
    }
    return out;
}

}  // namespace clv::board
