// SPDX-License-Identifier: MIT
// The "Status of Special Keys" screen of DRILLS.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "drills/prompts.h"
#include "drills/stages.h"
#include "kit/box.h"
#include "machine/keys.h"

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

}  // namespace

Stage lock_key_status(DrillsState& s) {
    s.step = Step::HubScreen;
    open_screen(s.m);
    s.m.beep();
    draw_box(s.m.screen(), 3, 15, 20, 52);
    show(s, 5, 30, "Status of Special Keys");
    for (const LockKey& key : lock_keys) show(s, key.row, 18, key.label);
    show(s, 15, 18, "Press flashing key to release.");
    show(s, 17, 18, "If Num Lock is on, press it first.");
    show(s, 19, 18, "Press SPACE if no keys are flashing.");

    // Keys typed while a lock key is on wait here, to be read one per pass once
    // all are off. They are taken from the terminal at once all the same: the
    // Insert bit changes only when the terminal reads the Insert key.
    std::deque<Key> waiting;
    for (;;) {
        const std::uint8_t status = s.m.keyboard_status();
        bool any_on = false;
        for (const LockKey& key : lock_keys) {
            if ((status & key.mask) != 0) {
                show(s, key.row, 40, "Press to release!", Video::BlinkBright);
                any_on = true;
            } else {
                show(s, key.row, 40, std::string(20, ' '));
            }
        }
        if (any_on) {
            bool typed = false;
            s.m.present();
            for (Key key = s.m.inkey(); !key.empty(); key = s.m.inkey()) {
                waiting.push_back(key);
                typed = true;
            }
            if (!typed) s.m.wait_for_change();
            continue;
        }
        Key key;
        if (!waiting.empty()) {
            key = waiting.front();
            waiting.pop_front();
        } else {
            s.m.present();
            key = s.m.inkey();
        }
        if (key == " ") return Stage::MainMenu;
        if (key.empty()) s.m.wait_for_change();
    }
}

}  // namespace clv::drills
