// SPDX-License-Identifier: MIT
// The simulated folder watch: a test tells it of a change (usually from a
// key's on_read action, at that key's virtual time), and its waits run on the
// simulated machine's clock and keys.
#pragma once

#include "machine/folder_watch.h"
#include "machine/machine.h"

namespace clv {

class SimFolderWatch final : public FolderWatch {
  public:
    explicit SimFolderWatch(Machine& machine) : m(machine) {}

    // Whether changes can be told (false: as a network share).
    void set_notifying(bool notifying) { m_notifying = notifying; }
    // A change to tell at the next wait.
    void tell() { m_told = m_notifying; }
    int watched() const { return m_watched; }

    bool watch(const std::filesystem::path& dir) override;
    bool wait(std::optional<std::int64_t> timeout_ms) override;

  private:
    Machine& m;
    bool m_notifying = true;
    bool m_told = false;
    int m_watched = 0;
};

}  // namespace clv
