// SPDX-License-Identifier: MIT
// The simulated program group's record.
#include "sim/sim_group.h"

#include <stdexcept>

namespace clv {

void SimGroup::raise(std::string_view call, std::string_view name) {
    // Taken twice over would mean a call inside a call: the record would lie.
    if (m_held) throw std::logic_error("the group is taken while it is held");
    m_held = true;
    m_raises.push_back({std::string(call), std::string(name)});
}

void SimGroup::drop() { m_held = false; }

bool SimGroup::raised_for(std::string_view name) const {
    for (const Raise& r : m_raises) {
        if (r.name == name) return true;
    }
    return false;
}

}  // namespace clv
