// SPDX-License-Identifier: MIT
// The simulated folder watch.
#include "sim/sim_folder_watch.h"

namespace clv {

bool SimFolderWatch::watch(const std::filesystem::path& dir) {
    (void)dir;
    if (!m_notifying) return false;
    ++m_watched;
    return true;
}

bool SimFolderWatch::wait(std::optional<std::int64_t> timeout_ms) {
    if (!m_told) {
        std::optional<std::int64_t> deadline;
        if (timeout_ms) deadline = m.now_ms() + *timeout_ms;
        m.wait_for_change(deadline);
    }
    const bool told = m_told;
    m_told = false;
    return told;
}

}  // namespace clv
