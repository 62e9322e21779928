// SPDX-License-Identifier: MIT
// Libraries the real machine opens only when it first needs them (sound, CUPS,
// X11, the password library), so a run that uses none of them carries none of
// them. A library's functions are looked up into a table of pointers.
//
// Nothing a library writes as it loads may reach the terminal: the real
// machine sends standard error to /dev/null for as long as it holds the
// terminal, and the libraries are opened only while it does, or (the password
// library) by a command that does not draw on the terminal.
#pragma once

#include <dlfcn.h>

#include <mutex>

namespace clv::real {

// The functions of one library, looked up by name.
class Symbols {
  public:
    explicit Symbols(void* handle) : m_handle(handle) {}
    // Look `name` up into `f`; whether it was there.
    template <typename F>
    bool find(const char* name, F& f) const {
        f = reinterpret_cast<F>(dlsym(m_handle, name));
        return f != nullptr;
    }

  private:
    void* m_handle;
};

// The library `soname`, opened at the first call and never closed, with its
// table filled by `bind(const Symbols&, Table&)` (which says whether every
// function was found). Null when the library or one of its functions is
// missing; tried once, from any thread.
template <typename Table, typename Bind>
const Table* lazy_library(const char* soname, Bind bind) {
    static Table table;
    static const Table* loaded = nullptr;
    static std::once_flag once;
    std::call_once(once, [&] {
        void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (handle && bind(Symbols(handle), table)) loaded = &table;
    });
    return loaded;
}

}  // namespace clv::real
