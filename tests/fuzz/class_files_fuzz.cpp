// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a class history, a class options file, a LAB file
// and a seat's presence file. None of the readers fails; every history entry
// read is written as a line that reads back as the same entry, and a presence
// read is written as a file that reads back as the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "classdir/class_options.h"
#include "classdir/history.h"
#include "classdir/lab.h"
#include "classdir/presence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const clv::HistoryEntry& entry : clv::parse_history(bytes)) {
        const std::vector<clv::HistoryEntry> again =
            clv::parse_history(clv::format_history_line(entry));
        if (again.size() != 1 || !(again[0] == entry)) __builtin_trap();
    }
    (void)clv::class_option_values(clv::parse_class_options(bytes));
    for (const std::string& name : clv::parse_lab(bytes)) {
        if (name.empty() || name.find('\n') != std::string::npos) __builtin_trap();
    }
    if (const auto presence = clv::parse_presence(bytes)) {
        if (clv::parse_presence(clv::format_presence(*presence)) != presence) __builtin_trap();
    }
    return 0;
}
