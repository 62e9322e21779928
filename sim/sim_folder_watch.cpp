// SPDX-License-Identifier: MIT
// The simulated folder watch.
#include "sim/sim_folder_watch.h"

namespace clv {

// Keeps the changes a test tells until the next wait hands them over. watch records the folders
// whose changes can be told by name; wait returns at once when something is pending, else runs the
// machine's clock, during which tell may be called.
bool SimFolderWatch::watch(const std::filesystem::path& dir) {
    if (!m_notifying || m_refused.count(dir) != 0) return false;
    ++m_watched;
    m_watching.insert(dir);
    return true;
}

void SimFolderWatch::tell() {
    if (!m_notifying) return;
    m_told = true;
    m_unnamed = true;
}

void SimFolderWatch::tell(const std::filesystem::path& dir) {
    if (!m_notifying || m_watching.count(dir) == 0) return;
    m_told = true;
    m_folders.push_back(dir);
}

bool SimFolderWatch::wait(std::optional<std::int64_t> timeout_ms) {
    if (!m_told) {
        std::optional<std::int64_t> deadline;
        if (timeout_ms) deadline = m.now_ms() + *timeout_ms;
        m.wait_for_change(deadline);
    }
    const bool told = m_told;
    // One change of no folder in particular empties the list, even when named folders were told
    // too.
    m_last = m_unnamed ? std::vector<std::filesystem::path>{} : std::move(m_folders);
    m_folders.clear();
    m_told = false;
    m_unnamed = false;
    return told;
}

}  // namespace clv
