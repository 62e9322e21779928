// SPDX-License-Identifier: MIT
// Phrase rotation, the missed list and the verdict on a typed key.
#include "lessons/lesson_rules.h"

#include <algorithm>
#include <array>

namespace clv::lessons {

namespace {

// Holds the decisions of a key lesson apart from any drawing: two phrase tables stepped through by
// separate indexes, a list of misses kept within its room, and the comparison of a typed key with
// the asked one.
constexpr std::array<std::string_view, 5> praise_phrases = {
    "Yes!", "You're right!", "Great!", "Yes, right again!", "Right!  Keep it up!"};
constexpr std::array<std::string_view, 5> rebuke_phrases = {
    "No, wrong key.", "No, that's not it.", "Wrong key.", "No, but keep trying!", "No, wrong key"};

// 0 gives 1, 4 gives 5 and 5 gives 1, so index - 1 stays within the five phrases.
int advance(int index) { return index % 5 + 1; }

}  // namespace

std::string_view Phrases::next_praise() {
    m_praise = advance(m_praise);
    return praise_phrases[static_cast<std::size_t>(m_praise - 1)];
}

std::string_view Phrases::next_rebuke() {
    m_rebuke = advance(m_rebuke);
    return rebuke_phrases[static_cast<std::size_t>(m_rebuke - 1)];
}

void MissedList::add(const LessonKey& key) {
    if (m_entries.size() < room) {
        m_entries.push_back(key);
        return;
    }
    if (std::find(m_entries.begin(), m_entries.end(), key) != m_entries.end()) return;
    // With A B A B C listed, a new D removes the second B and leaves A B A C D.
    for (auto it = m_entries.end(); it != m_entries.begin();) {
        --it;
        if (std::count(m_entries.begin(), m_entries.end(), *it) > 1) {
            m_entries.erase(it);
            m_entries.push_back(key);
            return;
        }
    }
}

Verdict judge(const LessonKey& asked, const Key& typed) {
    if (typed == asked.key) return Verdict::Right;
    // Without the empty check, an empty typed key would match a missing partner.
    if (!asked.partner.empty() && typed == asked.partner) return Verdict::Partner;
    return Verdict::Wrong;
}

}  // namespace clv::lessons
