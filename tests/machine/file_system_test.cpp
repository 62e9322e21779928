// SPDX-License-Identifier: MIT
// Reading a file on to its end, whatever size it was said to have.
#include "machine/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace clv {
namespace {

// Checks read_to_end against real files in the temporary directory, read through POSIX
// descriptors. One test runs a table of file sizes, size hints, caps and offsets, rewriting the
// same file for each case; the other hands over a descriptor that cannot be read. Together they
// pin down that the hint never limits what is read, that bytes are appended to the string, and
// that failure shows in the result and errno.
struct ReadCase {
    const char* what;
    std::size_t size;  // of the file
    std::size_t hint;  // the size the caller thinks it has
    std::size_t cap;
    std::optional<off_t> offset;
};

TEST(FileSystem, ReadToEndReadsAllThereIsWhateverTheSizeItWasToldAndStopsPastTheCap) {
    const ReadCase cases[] = {
        {"the size it was told", 3000, 3000, 1'000'000, std::nullopt},
        {"grown since its size was taken", 5000, 1200, 1'000'000, std::nullopt},
        {"grown by more than one small step", 70'000, 0, 1'000'000, std::nullopt},
        {"shrunk since", 800, 4000, 1'000'000, std::nullopt},
        {"empty", 0, 0, 100, std::nullopt},
        {"from an offset", 3000, 1000, 1'000'000, off_t{2000}},
        {"over the cap, told its size", 9000, 9000, 4096, std::nullopt},
        {"over the cap, told less", 9000, 100, 4096, std::nullopt},
    };
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("clv-read-" + std::to_string(::getpid()));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string content;
        // The letters repeat every 23 bytes, which divides no power of two, so a block of such a
        // size read twice or skipped would show in the comparison.
        for (std::size_t i = 0; i < c.size; ++i) content.push_back(static_cast<char>('a' + i % 23));
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before it is opened for reading.
        std::ofstream(path, std::ios::binary) << content;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string out = "kept:";
        const bool ok = read_to_end(posix_files(), fd, out, c.cap, c.hint, c.offset);
        ::close(fd);
        ASSERT_TRUE(ok);
        const std::string expected = "kept:" + content.substr(c.offset ? *c.offset : 0);
        if (expected.size() <= c.cap) {
            EXPECT_EQ(out, expected);
        } else {
            // Passing the cap is still a successful read: the caller knows it by the size alone.
            // The cap is measured against the whole string, "kept:" included, and how far past it
            // the read goes is left open.
            EXPECT_GT(out.size(), c.cap);
            EXPECT_EQ(out, expected.substr(0, out.size()));
        }
    }
    std::filesystem::remove(path);
}

TEST(FileSystem, ReadToEndSaysSoWhenTheReadFails) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("clv-unread-" + std::to_string(::getpid()));
    std::ofstream(path) << "bytes";
    // Opened for writing only, the descriptor makes the read fail with EBADF even for root, whom
    // file permissions would not stop.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string out;
    EXPECT_FALSE(read_to_end(posix_files(), fd, out, 100, 5));
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(out, "");
    ::close(fd);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace clv
