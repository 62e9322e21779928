// SPDX-License-Identifier: MIT
// The rules of a key-by-key lesson that need no screen: the lesson keys, the
// rotation of praise and rebuke, and the list of missed keys with its room.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "machine/keys.h"

namespace clv::lessons {

// One key of a lesson: what the student types, its partner (the same key in the
// other Shift or Num Lock state; empty when it has none) and where the picture
// shows it.
struct LessonKey {
    Key key;
    Key partner;
    int code = 0;
    bool operator==(const LessonKey&) const = default;
};

// Praise and rebuke phrases, each advanced just before use, 5 followed by 1; a
// correction pass or a repeat does not reset them.
class Phrases {
  public:
    std::string_view next_praise();
    std::string_view next_rebuke();
    int praise_index() const { return m_praise; }
    int rebuke_index() const { return m_rebuke; }

  private:
    int m_praise = 0;
    int m_rebuke = 0;
};

// Every wrong key of a pass, in order. When the room is used up, a miss of a key
// already listed is dropped (the key is practised all the same), and a miss of a
// key not listed yet takes the place of the latest entry of a key listed more
// than once, so every key missed in a pass comes back in the correction pass.
class MissedList {
  public:
    static constexpr std::size_t room = 72;

    void add(const LessonKey& key);
    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<LessonKey>& entries() const { return m_entries; }

  private:
    std::vector<LessonKey> m_entries;
};

// What a key typed at a request means.
enum class Verdict {
    Right,
    Partner,  // the right key in the wrong Shift (or Num Lock) state
    Wrong,
};
Verdict judge(const LessonKey& asked, const Key& typed);

}  // namespace clv::lessons
