// SPDX-License-Identifier: MIT
// clavitor --help as a terminal shows it: every line fits 80 columns.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace clv {
namespace {

std::string output_of(const std::string& command) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Columns of a UTF-8 line: one for each character, whatever its bytes.
std::size_t columns(const std::string& line) {
    std::size_t n = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

TEST(Help, EveryLineFitsEightyColumns) {
    const std::string help = output_of("'" CLAVITOR_BINARY "' --help");
    ASSERT_NE(help.find("Usage: clavitor"), std::string::npos) << help;
    std::istringstream lines(help);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        EXPECT_EQ(line.find('\t'), std::string::npos) << "line " << number << ": " << line;
        EXPECT_LE(columns(line), 80U) << "line " << number << ": " << line;
    }
    EXPECT_GT(number, 5);
}

}  // namespace
}  // namespace clv
