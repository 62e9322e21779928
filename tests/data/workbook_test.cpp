// The students' workbook: every line of the 48 lesson files, numbered under its
// topic and exercise titles, in the class files it is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/disk.h"
#include "common/failure.h"
#include "common/sim/sim_machine.h"
#include "drills/course_files.h"
#include "drills/drills.h"

namespace clv::drills {
namespace {

std::string numbered(int n, const std::string& text) {
    std::string number = std::to_string(n);
    if (number.size() < 2) number = " " + number;
    return number + (n >= 17 ? "* " : "  ") + text;
}

std::size_t index_of(const std::vector<std::string>& lines, const std::string& line,
                     std::size_t from = 0) {
    auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
    return static_cast<std::size_t>(it - lines.begin());
}

TEST(Workbook, HoldsEveryLessonLineNumberedUnderItsTopicAndExerciseTitles) {
    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    const std::vector<std::string> book = workbook_lines(data);
    const auto topics = read_main_menu(data);
    const auto titles = read_sub_menu(data);

    std::size_t at = 0;
    for (int topic = 1; topic <= topic_count; ++topic) {
        const std::string letter(1, static_cast<char>('a' + topic - 1));
        const std::size_t topic_at =
            std::find_if(book.begin() + static_cast<std::ptrdiff_t>(at), book.end(),
                         [&](const std::string& l) {
                             return l.rfind("Topic " + letter + ": " + topics[topic], 0) == 0;
                         }) -
            book.begin();
        ASSERT_LT(topic_at, book.size()) << "no heading for topic " << topic;
        at = topic_at;
        for (int i = 0; i < exercises_per_topic; ++i) {
            const char exercise_letter = static_cast<char>('a' + i);
            const int exercise = exercise_number(topic, exercise_letter);
            const std::string heading =
                std::string("Exercise ") + exercise_letter + ": " + titles[exercise];
            at = index_of(book, heading, at);
            ASSERT_LT(at, book.size()) << "no heading " << heading;
            const auto lesson =
                read_lesson(data, lesson_file_name(topic, std::string(1, exercise_letter)));
            // The heading is underlined; the 24 numbered lines follow.
            ASSERT_LE(at + 2 + 24, book.size());
            for (int n = 1; n <= 24; ++n) {
                EXPECT_EQ(book[at + 1 + n], numbered(n, lesson[n])) << heading << " line " << n;
            }
        }
    }
    EXPECT_EQ(std::count_if(book.begin(), book.end(),
                            [](const std::string& l) { return l.rfind("Exercise ", 0) == 0; }),
              48);
    for (const std::string& line : book) {
        EXPECT_LE(line.size(), 80u) << "wider than the printer: " << line;
    }
}

TEST(Workbook, FollowsTheFilesItIsBuiltFrom) {
    SimMachine sim;
    sim.install_data();
    std::string lesson = sim.file("SPEEDc");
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

// `clavitor --workbook` run where there are no class files of its own prints the
// workbook of the installed files, line for line.
TEST(Workbook, CommandLinePrintsItToStandardOutput) {
    SimMachine sim;  // an empty directory to run in
    const std::string command =
        "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "' --workbook";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);

    Disk data(CLAVITOR_SOURCE_DATA_DIR);
    std::string expected;
    for (const std::string& line : workbook_lines(data)) expected += line + "\n";
    EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace clv::drills
