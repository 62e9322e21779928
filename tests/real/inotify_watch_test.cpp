// SPDX-License-Identifier: MIT
// The real folder watch tells which watched folders changed: the board reads
// those again and no other.
#include "real/inotify_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace clv::real {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sorted(std::vector<fs::path> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(InotifyWatch, TellsTheFoldersThatChangedUnderEveryNameTheyWereWatchedBy) {
    const fs::path dir = fs::temp_directory_path() / ("clv-watch-" + std::to_string(getpid()));
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    auto watch = make_inotify_watch();
    ASSERT_TRUE(watch->watch(dir / "a"));
    ASSERT_TRUE(watch->watch(dir / "a" / "."));  // the same folder by a second name
    ASSERT_TRUE(watch->watch(dir / "b"));

    std::ofstream(dir / "b" / "seat") << "x";
    ASSERT_TRUE(watch->wait(1000));
    EXPECT_EQ(watch->told_folders(), std::vector<fs::path>{dir / "b"});

    std::ofstream(dir / "a" / "seat") << "x";
    fs::rename(dir / "b" / "seat", dir / "b" / "moved");
    ASSERT_TRUE(watch->wait(1000));
    EXPECT_EQ(sorted(watch->told_folders()), sorted({dir / "a", dir / "a" / ".", dir / "b"}));

    // Nothing changed since: nothing told.
    EXPECT_FALSE(watch->wait(0));
    EXPECT_TRUE(watch->told_folders().empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace clv::real
