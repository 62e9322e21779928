// SPDX-License-Identifier: MIT
// The shipped program's stand-in for the C++ library's demangler. Nothing in
// the program demangles a name; only the library's handler of an uncaught
// exception does, for its last message, and linking the library statically
// would bring the demangler's tables of pointers (3 kB, relocated and so
// written at every start) for that alone. The message names the exception's
// type as the compiler spells it instead.
#include <cstddef>

// NOLINTNEXTLINE(readability-identifier-naming,bugprone-reserved-identifier)
extern "C" char* __cxa_demangle(const char* /*mangled*/, char* /*buffer*/, std::size_t* /*length*/,
                                int* status) {
    // -2: not a name this demangler can read, so the caller shows it as it is.
    if (status != nullptr) *status = -2;
    return nullptr;
}
