// SPDX-License-Identifier: MIT
// What the register export's tests share.
#include "tests/export/export_helpers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "classdir/progress.h"

namespace clv::export_tests {

ExerciseTitles titles() {
    ExerciseTitles t{};
    for (int n = 1; n <= exercise_title_count; ++n) t[n] = "Exercise " + std::to_string(n);
    t[12] = "Quotes \" and commas, together";
    t[20] = "Caf\x82 <menu> & more";  // CP437 e-acute and HTML's own characters
    return t;
}

StudentTable two_students() {
    StudentTable table{};
    table[0].name = "ANNA";
    table[0].slots[0] = {9, 18, 3};
    table[0].slots[1] = {0, 4, 4};  // empty
    table[0].slots[2] = {12, 21, 0};
    table[0].slots[3] = {50, 9, 9};  // no such exercise
    table[1].name = "BERT";
    table[1].slots[0] = {20, 15, 7};
    table[1].slots[1] = {49, 30, 1};
    table[2].name = "CARL";  // no results: no rows, no chart
    return table;
}

// The CSV as rows of cells, undoing RFC 4180's quoting.
std::vector<std::vector<std::string>> parse_csv(const std::string& csv) {
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    rows.pop_back();  // after the last line end
    return rows;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Run a command and give back what it printed.
std::string run(const std::string& command, int* status) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    int rc = pclose(pipe);
    if (status) *status = rc;
    return out;
}

// A class whose register was kept before its history began: ANNA's slots 1-2
// are older than the history, 3-4 are its last two lines; the history also
// holds a line the register dropped (her eleventh-oldest) and the lines of DAN,
// deleted since.
ClassRecords class_with_history() {
    ClassRecords c;
    c.name = "room12";
    c.titles = titles();
    c.table[0].name = "ANNA";
    c.table[0].slots[0] = {1, 10, 2};
    c.table[0].slots[1] = {2, 11, 1};
    c.table[0].slots[2] = {3, 14, 0};
    c.table[0].slots[3] = {4, 16, 3};
    c.table[1].name = "BERT";  // no results
    c.history = std::vector<HistoryEntry>{
        {"2026-02-23T09:00:00+01:00", "DAN", 9, 20, 4, 250, "dan", "pc1"},
        {"2026-02-24T09:00:00+01:00", "ANNA", 3, 14, 0, 300, "anna", "pc2"},
        {"2026-02-25T09:00:00+01:00", "ANNA", 3, 14, 0, 300, "anna", "pc2"},
        {"2026-03-02T09:00:00+01:00", "ANNA", 4, 16, 3, std::nullopt, "anna", "pc2"},
    };
    return c;
}

// clavitor with `args` in `dir`, given at most five seconds (a FIFO would
// block it for ever).
Outcome clavitor_in(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    Limits limits) {
    // Standard error through a pipe: a file limit must not cut the message short.
    int err[2];
    if (::pipe(err) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        ::dup2(err[1], 2);
        ::close(err[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 0);
        const rlimit r{limits.file_size, limits.file_size};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, limits.ignore_size_signal ? SIG_IGN : SIG_DFL);
        ::alarm(5);
        std::vector<char*> argv{const_cast<char*>(CLAVITOR_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(CLAVITOR_BINARY, argv.data());
        ::_exit(121);
    }
    ::close(err[1]);
    Outcome out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        out.error.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) out.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    return out;
}

// A class directory with two students' results, as SimMachine keeps it.
void put_class(SimMachine& sim) {
    std::string submenu;
    const ExerciseTitles t = titles();
    for (int n = 1; n <= exercise_title_count; ++n) submenu += t[n] + "\r\n";
    sim.put_file("SUBMENU", submenu);
    sim.put_file("REPORT.STU", format_progress(two_students()));
}

std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace clv::export_tests
