// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a settings file. A failure is a clv::Failure;
// whatever parses must be written in a form that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "classdir/settings.h"
#include "machine/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::string written = clv::format_settings(clv::parse_settings(bytes));
        if (clv::format_settings(clv::parse_settings(written)) != written) __builtin_trap();
    } catch (const clv::Failure&) {
    }
    return 0;
}
