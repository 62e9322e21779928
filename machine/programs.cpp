// SPDX-License-Identifier: MIT
// The registry of programs.
#include "machine/programs.h"

#include <cctype>

namespace clv {

namespace {
// Keeps the programs in the order they were added and finds one by a linear search in any letter
// case, where the first match wins and null means none.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values, hence the casts.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

void ProgramRegistry::add(std::string short_name, std::string file_name, ProgramFactory make,
                          std::vector<std::string> needs) {
    // Growing the vector may move its entries, so pointers from earlier lookups must not be kept
    // across an add.
    m_entries.push_back(
        Entry{std::move(short_name), std::move(file_name), std::move(make), std::move(needs)});
}

const ProgramRegistry::Entry* ProgramRegistry::by_name(std::string_view short_name) const {
    for (const Entry& e : m_entries) {
        if (same_name(e.short_name, short_name)) return &e;
    }
    return nullptr;
}

const ProgramRegistry::Entry* ProgramRegistry::by_file(std::string_view file_name) const {
    for (const Entry& e : m_entries) {
        // Without the empty check, an empty name would match a program that has no file.
        if (!e.file_name.empty() && same_name(e.file_name, file_name)) return &e;
    }
    return nullptr;
}

}  // namespace clv
