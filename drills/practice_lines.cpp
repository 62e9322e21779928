// SPDX-License-Identifier: MIT
// Choosing the words of a practice drill and setting them in lines.
#include "drills/practice_lines.h"

#include <algorithm>
#include <set>

namespace clv::drills {

namespace {

bool printable(char c) { return c > ' ' && c < 127; }

// Misses of each key of `keys`, by key code.
struct Weights {
    int of[256] = {};
    int operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};

Weights weights_of(const MissedKeys& missed, std::string_view keys) {
    Weights w;
    for (const clv::MissedKey& m : missed) {
        if (keys.find(static_cast<char>(m.key)) != std::string_view::npos) w.of[m.key] += m.count;
    }
    return w;
}

// A word to practise `keys` in: it holds one of them and one key beside them,
// so that it reads as a word and not as a row of one key.
bool holds_keys(std::string_view word, std::string_view keys) {
    bool practised = false, known = false;
    for (char c : word) (keys.find(c) != std::string_view::npos ? practised : known) = true;
    return practised && known;
}

// A small generator whose numbers are the same on every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t m_state;
};

}  // namespace

std::vector<std::string> course_words(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    std::set<std::string, std::less<>> seen;
    for (const std::string& line : lines) {
        std::size_t pos = 0;
        while (pos < line.size()) {
            while (pos < line.size() && line[pos] == ' ') ++pos;
            std::size_t end = pos;
            while (end < line.size() && line[end] != ' ') ++end;
            const std::string_view word = std::string_view(line).substr(pos, end - pos);
            pos = end;
            if (word.empty() || !std::all_of(word.begin(), word.end(), printable)) continue;
            if (seen.insert(std::string(word)).second) words.emplace_back(word);
        }
    }
    return words;
}

std::string practised_keys(const MissedKeys& missed, const std::vector<std::string>& words,
                           std::size_t width) {
    MissedKeys order = missed;
    std::stable_sort(order.begin(), order.end(),
                     [](const clv::MissedKey& a, const clv::MissedKey& b) {
                         if (a.count != b.count) return a.count > b.count;
                         return a.key < b.key;
                     });
    std::string keys;
    for (const clv::MissedKey& m : order) {
        if (keys.size() == most_practised_keys) break;
        const char key = static_cast<char>(m.key);
        if (m.count < least_misses || !printable(key)) continue;
        if (keys.find(key) != std::string::npos) continue;
        const bool held = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return w.size() <= width && holds_keys(w, keys + key) &&
                   w.find(key) != std::string::npos;
        });
        if (held) keys += key;
    }
    return keys;
}

std::vector<std::string> practice_lines(const MissedKeys& missed,
                                        const std::vector<std::string>& words, std::size_t width,
                                        int count, std::uint64_t seed) {
    const std::string keys = practised_keys(missed, words, width);
    if (keys.empty() || count < 1) return {};
    const Weights misses = weights_of(missed, keys);

    // Each word that practises the keys, with its weight: the misses of its
    // practised keys for every thousand of its characters.
    std::vector<const std::string*> chosen_from;
    std::vector<std::uint64_t> upto;  // the running sum of the weights
    std::uint64_t total = 0;
    for (const std::string& w : words) {
        if (w.size() > width || !holds_keys(w, keys)) continue;
        std::uint64_t hits = 0;
        for (char c : w) hits += static_cast<std::uint64_t>(misses[c]);
        total += hits * 1000 / w.size() + 1;
        chosen_from.push_back(&w);
        upto.push_back(total);
    }

    Random random(seed);
    auto pick = [&]() -> const std::string& {
        const std::uint64_t at = random.next() % total;
        const auto i = std::upper_bound(upto.begin(), upto.end(), at) - upto.begin();
        return *chosen_from[static_cast<std::size_t>(i)];
    };

    std::vector<std::string> lines;
    std::string line;
    const std::string* last = nullptr;
    while (static_cast<int>(lines.size()) < count) {
        const std::string* word = &pick();
        // The same word twice running only where there is no other.
        if (word == last && chosen_from.size() > 1) continue;
        last = word;
        if (!line.empty() && line.size() + 1 + word->size() > width) {
            lines.push_back(line);
            line.clear();
            if (static_cast<int>(lines.size()) == count) break;
        }
        line += (line.empty() ? "" : " ") + *word;
    }
    return lines;
}

}  // namespace clv::drills
