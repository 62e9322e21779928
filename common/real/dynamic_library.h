// Libraries the real machine loads only when it first needs them (sound, CUPS,
// X11), so a run that uses none of them carries none of them.
#pragma once

#include <dlfcn.h>

namespace clv {

// Look up `name` in a library opened with dlopen; whether it was there.
template <typename F>
bool find_symbol(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

}  // namespace clv
