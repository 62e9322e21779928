// SPDX-License-Identifier: MIT
// The students' workbook: every line of the 48 lesson files, numbered under its
// topic and exercise titles, in the class files it is built from.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "drills/course_files.h"
#include "drills/drills.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv::drills {
namespace {

// Compares the workbook with the class files it is made from, first through workbook_lines and
// then through the program run as a separate process. The page test takes the form feeds as page
// starts and checks headings and numbered lines against what the readers return. Other tests
// change or remove a lesson file, or look at standard output, a printer file and error sentences.
// Where the process prints the book, the expected text comes from workbook_lines, so its content
// rests on the page test.
std::string numbered(int n, const std::string& text) {
    std::string number = std::to_string(n);
    if (number.size() < 2) number = " " + number;
    return number + (n >= 17 ? "* " : "  ") + text;
}

// Returns lines.size() when the line is absent, so callers compare with that. `from` must not be
// above lines.size().
std::size_t index_of(const std::vector<std::string>& lines, const std::string& line,
                     std::size_t from = 0) {
    auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
    return static_cast<std::size_t>(it - lines.begin());
}

TEST(Workbook, EachExerciseHasAPageOfItsOwnUnderItsNumberTitleAndTopic) {
    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    const std::vector<std::string> book = workbook_lines(data);
    const auto topics = read_main_menu(data);
    const auto titles = read_sub_menu(data);

    std::vector<std::size_t> pages;
    for (std::size_t i = 0; i < book.size(); ++i) {
        const std::size_t ff = book[i].find('\f');
        if (ff == std::string::npos) continue;
        EXPECT_EQ(ff, 0u) << "a form feed inside line " << i;
        pages.push_back(i);
    }
    ASSERT_EQ(pages.size(), 48u);
    for (int topic = 1; topic <= topic_count; ++topic) {
        for (int i = 0; i < exercises_per_topic; ++i) {
            const char letter = static_cast<char>('a' + i);
            const int exercise = exercise_number(topic, letter);
            // Exercises count from 1 and pages from 0, so exercise 1 is pages[0]; the assertion on
            // 48 pages above makes the index valid.
            const std::size_t at = pages[static_cast<std::size_t>(exercise - 1)];
            EXPECT_EQ(book[at], "\fExercise " + std::to_string(exercise) + ": " + titles[exercise]);
            EXPECT_EQ(
                book[at + 1].rfind(std::string("Topic ") + static_cast<char>('a' + topic - 1) +
                                       ": " + topics[topic] + ", exercise " + letter + ". Target ",
                                   0),
                0u)
                << book[at + 1];
            EXPECT_EQ(book[at + 2].find_first_not_of('-'), std::string::npos) << book[at + 2];
            const auto lesson = read_lesson(data, lesson_file_name(topic, std::string(1, letter)));
            ASSERT_LE(at + 3 + 24, book.size());
            for (int n = 1; n <= 24; ++n) {
                EXPECT_EQ(book[at + 2 + n], numbered(n, lesson[n])) << exercise << " line " << n;
            }
            // Nothing else on the page.
            const std::size_t next = exercise < 48 ? pages[exercise] : book.size();
            EXPECT_EQ(next, at + 3 + 24) << exercise;
        }
    }
    for (const std::string& line : book) {
        // A form feed at the front is a character but takes no column, so its line may have 81.
        EXPECT_LE(line.size(), line.rfind('\f', 0) == 0 ? 81u : 80u)
            << "wider than the printer: " << line;
    }

    // The first page, before any exercise: how to type from the book and print it.
    std::string first_page;
    // Lines are joined with a blank so that a phrase broken over two lines is still found.
    for (std::size_t i = 0; i < pages[0]; ++i) first_page += book[i] + " ";
    for (const char* said : {"Spacing counts", "monospaced font", "exercises 2 to 48"}) {
        EXPECT_NE(first_page.find(said), std::string::npos) << said;
    }
}

TEST(Workbook, FollowsTheFilesItIsBuiltFrom) {
    SimMachine sim;
    sim.install_data();
    std::string lesson = sim.file("SPEEDc");
    // The text after the first LF is kept, so the file still has the 24 lines that read_lesson
    // needs.
    sim.put_file("SPEEDc", "A changed first line.\r\n" + lesson.substr(lesson.find('\n') + 1));
    std::vector<std::string> book = workbook_lines(sim.disk());
    EXPECT_NE(index_of(book, numbered(1, "A changed first line.")), book.size());

    std::filesystem::remove(sim.dir() / "APPLYd");
    int code = 0;
    try {
        workbook_lines(sim.disk());
    } catch (const Failure& f) {
        code = f.code();
    }
    EXPECT_EQ(code, fail::file_not_found);
}

// Run `clavitor --workbook` and `options` in `dir`: its exit status and what
// it wrote (standard error too when `with_errors`).
enum class Output { Standard, WithErrors };
std::pair<int, std::string> run_workbook(const std::filesystem::path& dir,
                                         const std::string& options,
                                         Output output = Output::Standard) {
    // `options` is pasted in without quotes, so an empty string adds no argument. The cd makes a
    // relative printer file land in `dir`.
    const std::string command = "cd '" + dir.string() + "' && '" CLAVITOR_BINARY "' --workbook " +
                                options + (output == Output::WithErrors ? " 2>&1" : "");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    char buffer[4096];
    // The pipe is read to its end before pclose(), which waits for the process; a full pipe that
    // nobody reads would block it.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose() returns a wait status, not the exit code. A process ended by a signal gives -1, as
    // does a popen() that fails; an exit code lies between 0 and 255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// `clavitor --workbook` run where there are no class files of its own prints the
// workbook of the installed files, line for line.
TEST(Workbook, CommandLinePrintsItToStandardOutput) {
    SimMachine sim;  // an empty directory to run in
    const auto [status, out] = run_workbook(sim.dir(), "");
    EXPECT_EQ(status, 0);

    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    std::string expected;
    for (const std::string& line : workbook_lines(data)) expected += line + "\n";
    EXPECT_EQ(out, expected);
}

TEST(Workbook, AFilePrinterGetsAFreshFileWithTheFormFeeds) {
    SimMachine sim;
    // With older content in place, the exact comparison below shows that the file is replaced and
    // not appended to.
    sim.put_file("book.txt", "an older workbook\n");
    const auto [status, out] = run_workbook(sim.dir(), "--printer=file:book.txt");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "");
    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    std::string expected;
    for (const std::string& line : workbook_lines(data)) expected += line + "\n";
    EXPECT_EQ(sim.file("book.txt"), expected);
}

TEST(Workbook, APrinterThatCannotPrintIsASentenceNamingItAndWhy) {
    struct Case {
        const char* option;
        const char* said;
    } cases[] = {
        {"--printer=file:no/such/dir/book.txt",
         "clavitor: the workbook could not be written to the file no/such/dir/book.txt: No such "
         "file or directory.\n"},
        {"--printer=none",
         "clavitor: the workbook was not printed: --printer=none names no printer.\n"},
        {"--printer=cups:clavitor-no-such-queue",
         "clavitor: the workbook was not printed: the CUPS printer 'clavitor-no-such-queue' was "
         "not found"},
    };
    for (const Case& c : cases) {
        SimMachine sim;
        const auto [status, out] = run_workbook(sim.dir(), c.option, Output::WithErrors);
        EXPECT_EQ(status, 1) << c.option;
        // The start alone is compared, because the CUPS sentence goes on after the text given in
        // its case.
        EXPECT_EQ(out.rfind(c.said, 0), 0u) << c.option << ": " << out;
    }
}

}  // namespace
}  // namespace clv::drills
