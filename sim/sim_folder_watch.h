// SPDX-License-Identifier: MIT
// The simulated folder watch: a test tells it of a change (usually from a
// key's on_read action, at that key's virtual time), and its waits run on the
// simulated machine's clock and keys.
#pragma once

#include <set>
#include <vector>

#include "machine/folder_watch.h"
#include "machine/machine.h"

namespace clv {

class SimFolderWatch final : public FolderWatch {
  public:
    explicit SimFolderWatch(Machine& machine) : m(machine) {}

    // Whether changes can be told (false: as a network share).
    void set_notifying(bool notifying) { m_notifying = notifying; }
    // Changes of `dir` cannot be told (one folder on a network share).
    void refuse(const std::filesystem::path& dir) { m_refused.insert(dir); }
    // A change to tell at the next wait, of no folder in particular.
    void tell();
    // A change of the watched folder `dir` to tell at the next wait.
    void tell(const std::filesystem::path& dir);
    int watched() const { return m_watched; }

    bool watch(const std::filesystem::path& dir) override;
    bool wait(std::optional<std::int64_t> timeout_ms) override;
    std::vector<std::filesystem::path> told_folders() const override { return m_last; }

  private:
    Machine& m;
    bool m_notifying = true;
    bool m_told = false;
    int m_watched = 0;
    std::set<std::filesystem::path> m_refused;
    std::set<std::filesystem::path> m_watching;
    std::vector<std::filesystem::path> m_folders;  // told since the last wait
    std::vector<std::filesystem::path> m_last;     // told by the last wait
    bool m_unnamed = false;                        // a change of no folder in particular
};

}  // namespace clv
