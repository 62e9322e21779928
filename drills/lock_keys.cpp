// The "Status of Special Keys" screen of DRILLS.
#include "lock_keys.h"

#include <array>
#include <cstdint>
#include <string>

#include "keys.h"
#include "prompts.h"

namespace clv::drills {

namespace {

struct LockKey {
    unsigned mask;
    int row;
    const char* label;
};

constexpr std::array<LockKey, 4> lock_keys{{
    {kbd::insert, 7, "Ins Key: "},
    {kbd::caps_lock, 9, "Caps Lock Key: "},
    {kbd::num_lock, 11, "Num Lock Key: "},
    {kbd::scroll_lock, 13, "Scroll Lock Key: "},
}};

// While a lock key is on, pending keys stay in the buffer and only the status
// byte can change: the screen looks at it again after this long.
constexpr std::int64_t status_poll_ms = 55;

}  // namespace

Stage lock_key_status(DrillsState& s) {
    s.step = steps::screen;
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    s.m.beep();
    draw_state_box(s, 3, 15, 20, 52);
    show(s, 5, 30, "Status of Special Keys");
    for (const LockKey& key : lock_keys) show(s, key.row, 18, key.label);
    show(s, 15, 18, "Press flashing key to release.");
    show(s, 17, 18, "If Num Lock is on, press it first.");
    show(s, 19, 18, "Press SPACE if no keys are flashing.");

    for (;;) {
        const std::uint8_t status = s.m.keyboard_status();
        bool any_on = false;
        for (const LockKey& key : lock_keys) {
            if (status & key.mask) {
                show(s, key.row, 40, "Press to release!", Video::BlinkBright);
                any_on = true;
            } else {
                show(s, key.row, 40, std::string(20, ' '));
            }
        }
        if (any_on) {
            if (s.m.key_waiting()) {
                s.m.pause_ms(status_poll_ms);
            } else {
                s.m.wait_for_change();
            }
            continue;
        }
        Key key = s.m.inkey();
        if (key == " ") return Stage::MainMenu;
        if (key.empty()) s.m.wait_for_change();
    }
}

}  // namespace clv::drills
