// SPDX-License-Identifier: MIT
// The register export: the classes read, every result of each, and the export
// written as CSV or as a page (export_csv.cpp, export_page.cpp) to its file.
#include "export/export_register.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "classdir/class_options.h"
#include "classdir/lab.h"
#include "export/export_file.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

bool same_result(const Slot& slot, const HistoryEntry& e) {
    return slot.exercise == e.exercise && slot.speed == e.speed && slot.errors == e.errors;
}

ResultRow row_of_slot(const std::string& class_name, const std::string& student, int slot,
                      const Slot& result) {
    ResultRow row;
    row.class_name = class_name;
    row.student = student;
    row.slot = slot;
    row.exercise = result.exercise;
    row.speed = result.speed;
    row.errors = result.errors;
    return row;
}

ResultRow row_of_line(const std::string& class_name, const HistoryEntry& e) {
    ResultRow row;
    row.class_name = class_name;
    row.student = e.student;
    row.exercise = e.exercise;
    row.speed = e.speed;
    row.errors = e.errors;
    row.date = e.when;
    row.characters = e.characters;
    row.missed = e.missed;
    return row;
}

// One student's rows: the register's slots that the history does not hold (recorded
// before it), then every line of the history, each with its slot when it is one of
// the register's ten. The slots are matched to the longest run of lines that ends
// with the same results in the same order (a crash may have left a line whose
// register write never came).
std::vector<ResultRow> rows_of_student(const std::string& class_name, const Student* student,
                                       const std::string& name,
                                       const std::vector<const HistoryEntry*>& lines) {
    std::vector<std::pair<int, const Slot*>> slots;
    if (student) {
        for (int j = 1; j <= slot_count; ++j) {
            const Slot& s = student->slots[static_cast<std::size_t>(j - 1)];
            if (s.exercise >= 1 && s.exercise <= exercise_title_count) slots.emplace_back(j, &s);
        }
    }
    std::size_t best_run = 0, best_end = 0;  // lines [best_end - best_run, best_end)
    for (std::size_t end = lines.size(); end > 0 && best_run < slots.size(); --end) {
        std::size_t run = 0;
        while (run < slots.size() && run < end &&
               same_result(*slots[slots.size() - 1 - run].second, *lines[end - 1 - run]))
            ++run;
        if (run > best_run) {
            best_run = run;
            best_end = end;
        }
    }
    std::vector<ResultRow> rows;
    const std::size_t undated = slots.size() - best_run;
    for (std::size_t k = 0; k < undated; ++k)
        rows.push_back(row_of_slot(class_name, name, slots[k].first, *slots[k].second));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ResultRow row = row_of_line(class_name, *lines[i]);
        if (i + best_run >= best_end && i < best_end)
            row.slot = slots[undated + (i - (best_end - best_run))].first;
        rows.push_back(std::move(row));
    }
    for (ResultRow& row : rows) row.in_register = student != nullptr;
    return rows;
}

}  // namespace

std::vector<ResultRow> result_rows(const ClassRecords& records) {
    std::vector<ResultRow> rows;
    std::vector<std::string> names;  // register order, then the history's other names
    for (const Student& s : records.table) {
        if (!s.name.empty()) names.push_back(s.name);
    }
    const std::vector<HistoryEntry> none;
    const std::vector<HistoryEntry>& history = records.history ? *records.history : none;
    for (const HistoryEntry& e : history) {
        if (std::find(names.begin(), names.end(), e.student) == names.end())
            names.push_back(e.student);
    }
    for (const std::string& name : names) {
        const int entry = find_student(records.table, name);
        const Student* student =
            entry == 0 ? nullptr : &records.table[static_cast<std::size_t>(entry - 1)];
        std::vector<const HistoryEntry*> lines;
        for (const HistoryEntry& e : history) {
            if (e.student == name && e.exercise >= 1 && e.exercise <= exercise_title_count)
                lines.push_back(&e);
        }
        // The register's results, then the history's in its order, a practice
        // drill's (never one of the register's) among them where it was typed.
        std::vector<ResultRow> own = rows_of_student(records.name, student, name, lines);
        const std::size_t undated = own.size() - lines.size();
        for (std::size_t k = 0; k < undated; ++k) rows.push_back(std::move(own[k]));
        std::size_t next = undated;
        for (const HistoryEntry& e : history) {
            if (e.student != name) continue;
            if (is_practice(e.exercise)) {
                ResultRow row = row_of_line(records.name, e);
                row.in_register = student != nullptr;
                rows.push_back(std::move(row));
            } else if (e.exercise >= 1 && e.exercise <= exercise_title_count) {
                rows.push_back(std::move(own[next++]));
            }
        }
    }
    return rows;
}

namespace {

bool is_page_path(const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.ends_with(".html") || lower.ends_with(".htm");
}

bool is_folder(const std::filesystem::path& dir) {
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether `dir` is a lab's folder: one of its folders is a class directory of a lab.
bool is_lab_folder(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code e;
        if (entry.is_directory(e) && std::filesystem::is_regular_file(entry.path() / lab_file, e))
            return true;
    }
    return false;
}

// Whether `dir` holds a class's settings or register at all.
bool is_class_dir(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::exists(dir / "CONTROLS", ec) ||
           std::filesystem::exists(dir / progress_file, ec);
}

// The directory as the instructor knows it.
std::string dir_text(const std::filesystem::path& dir) {
    const std::filesystem::path normal = dir.lexically_normal();
    return normal == "." || normal == "./" ? std::string("the current directory") : normal.string();
}

// Why the class directory `dir` could not be read, in a sentence.
std::string read_error(const std::filesystem::path& dir, const Failure& f) {
    const std::string where = dir_text(dir);
    if (!is_folder(dir)) {
        return "cannot export " + where + ": " +
               (::access(dir.c_str(), F_OK) == 0 ? "it is not a folder" : "not found");
    }
    const std::string file = f.file().empty() ? "a class file" : f.file();
    if (f.code() == fail::file_not_found && file == progress_file) {
        return "cannot export " + where + ": not a class directory: " +
               (is_lab_folder(dir)
                    ? "this is a lab folder, export from one of its classes or name them"
                    : std::string("it holds no ") + progress_file);
    }
    std::string reason;
    switch (f.code()) {
        case fail::file_not_found:
            reason = "not found";
            break;
        case fail::write_protected:
            reason = "no permission";
            break;
        case fail::not_regular_file:
            reason = f.file_fault() == Failure::FileFault::Damaged ? "it is damaged or too large"
                     : f.file_fault() == Failure::FileFault::Unreadable
                         ? "no permission"
                         : "it is not a regular file";
            break;
        default:
            reason = damaged_file_code(f.code()) ? "it is damaged" : "the disk is not ready";
    }
    return "cannot read " + file + " in " + where + ": " + reason;
}

// What a class directory holds for the export; an error message on failure.
std::optional<std::string> read_class(const std::filesystem::path& dir, ClassRecords& out) {
    try {
        Disk disk(dir);
        out.table = read_progress(disk);
        out.titles = read_sub_menu(disk);
        if (const auto log = disk.read_log(history_file)) out.history = parse_history(*log);
        out.help = read_class_options(disk).help;
    } catch (const Failure& f) {
        return read_error(dir, f);
    }
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(dir, ec).lexically_normal();
    const std::filesystem::path named = ec ? dir : full;
    out.name = class_name(named);
    const std::filesystem::path folder =
        (named.filename().empty() ? named.parent_path() : named).parent_path();
    if (!folder.empty() && folder != folder.root_path()) out.lab = class_name(folder);
    return std::nullopt;
}

}  // namespace

Export export_register(const std::filesystem::path& class_dir,
                       const std::optional<std::string>& path, const std::vector<std::string>& dirs,
                       const LocalTime& now, FileSystem& files) {
    Export result;
    std::vector<std::filesystem::path> wanted(dirs.begin(), dirs.end());
    bool in_lab = false;
    if (wanted.empty()) {
        try {
            Disk here(class_dir);
            if (const std::optional<Lab> lab = read_lab(here)) {
                wanted = lab->classes;
                in_lab = true;
            }
        } catch (const Failure& f) {
            result.error = read_error(class_dir, f);
            return result;
        }
        if (!in_lab) wanted.push_back(class_dir);
    }
    std::vector<ClassRecords> classes(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (auto error = read_class(wanted[i], classes[i])) {
            result.error = *error;
            result.outside_class_dir = dirs.empty() && !in_lab && !is_class_dir(class_dir);
            return result;
        }
    }
    // A class on its own without a history is exported as it always was.
    const bool as_before = dirs.empty() && !in_lab && !classes.front().history;
    const bool html = path && is_page_path(*path);
    std::string text;
    if (as_before) {
        text = html ? register_html(classes.front().table, classes.front().titles)
                    : register_csv(classes.front().table, classes.front().titles);
    } else {
        text = html ? lab_html(classes, now, page_help(classes)) : lab_csv(classes);
    }
    if (!path) {
        result.text = std::move(text);
        return result;
    }
    if (auto error = write_export_file(*path, text, files)) result.error = *error;
    return result;
}

}  // namespace clv
