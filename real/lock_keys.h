// SPDX-License-Identifier: MIT
// The keyboard status byte. Insert (bit 7) is toggled by the Insert key; Caps,
// Num and Scroll Lock (bits 6-4) come from the real keyboard where a lock source
// can read it (the Linux console, X11), and are the program's own otherwise.
#pragma once

#include <cstdint>
#include <memory>

#include "machine/machine.h"

namespace clv::real {

// Where the real lock states come from.
class LockSource {
  public:
    virtual ~LockSource() = default;
    // Bits 6-4 of the status byte as the keyboard has them.
    virtual std::uint8_t locks() = 0;
    virtual void set_caps_lock(bool on) = 0;
    // A descriptor that becomes readable when a lock changes, or -1.
    virtual int event_fd() { return -1; }
    // Without one: how often to look again while waiting for a change.
    virtual int poll_interval_ms() { return 100; }
    // Read and drop the events that made event_fd() readable.
    virtual void take_events() {}
};

// The Linux console's keyboard flags (KDGKBLED), when the terminal is a console.
std::unique_ptr<LockSource> make_console_lock_source();
// The X server's keyboard (XKB), when the build has libX11 and a display answers.
std::unique_ptr<LockSource> make_x11_lock_source();

class LockKeys final : public KeyboardStatus {
  public:
    explicit LockKeys(std::unique_ptr<LockSource> source);
    std::uint8_t read() override;
    void write(std::uint8_t value) override;
    bool locks_known() override { return m_source != nullptr; }
    void toggle_insert() { m_own ^= kbd::insert; }
    // Empty when the byte is the program's own.
    LockSource* source() { return m_source.get(); }

  private:
    std::unique_ptr<LockSource> m_source;
    std::uint8_t m_own = 0;  // the bits no source holds
};

}  // namespace clv::real
