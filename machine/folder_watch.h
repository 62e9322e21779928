// SPDX-License-Identifier: MIT
// Telling when files of some folders change, for a program that shows them as
// they change (the instructor's board): it blocks until a watched folder
// changes, a key waits at the terminal, or a deadline; it never spins. The
// real one is inotify; where a folder's changes cannot be told (a network
// share, no inotify), `watch` says so and the caller reads on a timer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace clv {

class FolderWatch {
  public:
    virtual ~FolderWatch() = default;
    // Watch the files of `dir` (never through a link). False when changes
    // there cannot be told.
    virtual bool watch(const std::filesystem::path& dir) = 0;
    // Block until a watched folder changed, a key waits at the terminal, or
    // `timeout_ms` has passed (none: no limit). Whether a change was told since
    // the last call.
    virtual bool wait(std::optional<std::int64_t> timeout_ms) = 0;
    // The folders the last wait told of, each as given to `watch`. Empty after
    // a change was told: which folders is not known, and every one is to be
    // read again.
    virtual std::vector<std::filesystem::path> told_folders() const { return {}; }
};

}  // namespace clv
