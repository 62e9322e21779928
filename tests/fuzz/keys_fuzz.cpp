// Fuzz target: any bytes typed at the terminal, decoded by ncurses as the real
// terminal sets it up (keypad, the numeric keypad's sequences) and turned into
// PC key codes. Every key is empty, one character, or a zero and a scan code.
#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/real/key_codes.h"

namespace {

int g_typed = -1;  // the terminal's input: the write end of a pipe

void set_up() {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    g_typed = fds[1];
    FILE* in = ::fdopen(fds[0], "r");
    FILE* out = std::fopen("/dev/null", "w");
    if (!in || !out || !newterm("xterm", out, in)) std::abort();
    set_escdelay(1);
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    clv::real::define_keypad_keys();
}

// Every key the bytes make, with the checks every key must pass.
std::vector<clv::Key> decode(const std::uint8_t* data, std::size_t size) {
    std::vector<clv::Key> keys;
    if (::write(g_typed, data, size) != static_cast<ssize_t>(size)) return keys;
    // Read until nothing is left, and once more after the escape delay when a
    // sequence may have been cut short.
    const bool escape = std::memchr(data, 0x1B, size) != nullptr;
    for (int round = 0; round < (escape ? 2 : 1); ++round) {
        if (round == 1) napms(3);
        for (;;) {
            wint_t ch = 0;
            int result = get_wch(&ch);
            if (result == ERR) break;
            bool insert = false;
            clv::Key key = clv::real::translate_key(result, ch, insert);
            if (key.size() > 2) __builtin_trap();
            if (key.size() == 2 && key[0] != '\0') __builtin_trap();
            if (insert && key != clv::keys::insert) __builtin_trap();
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (g_typed < 0) {
        set_up();
        // The harness itself: an up arrow (as xterm sends it in keypad mode), a keypad 7 and a
        // letter come out as such.
        const char known[] = "\033OA\033Owa";
        const std::vector<clv::Key> keys =
            decode(reinterpret_cast<const std::uint8_t*>(known), sizeof known - 1);
        if (keys != std::vector<clv::Key>{clv::keys::up, "7", "a"}) std::abort();
    }
    decode(data, std::min<std::size_t>(size, 4096));  // within what the pipe holds
    return 0;
}
