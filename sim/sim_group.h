// SPDX-License-Identifier: MIT
// The simulated program group: no group changes, but every taking of it is
// recorded (which call, on which name), and whether it is held now, so a test
// can see that the group is held around a guarded class's file calls alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/group_guarded_files.h"

namespace clv {

class SimGroup final : public GroupPrivilege {
  public:
    struct Raise {
        std::string call;
        std::string name;  // empty: a call on a descriptor
    };
    void raise(std::string_view call, std::string_view name) override;
    void drop() override;

    bool held() const { return m_held; }
    const std::vector<Raise>& raises() const { return m_raises; }
    // Whether any taking of the group named `name`.
    bool raised_for(std::string_view name) const;

  private:
    bool m_held = false;
    std::vector<Raise> m_raises;
};

}  // namespace clv
