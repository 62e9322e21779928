// SPDX-License-Identifier: MIT
// The keyboard status byte and the Linux console's lock keys.
#include "real/lock_keys.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace clv::real {

namespace {

// Joins the status byte from two places: bits the program owns, kept in memory, and the three lock
// bits, asked of the lock source at each read. A write splits the byte the same way. With no
// source, the whole byte is plain memory.
constexpr std::uint8_t lock_bits = kbd::caps_lock | kbd::num_lock | kbd::scroll_lock;

class ConsoleLocks final : public LockSource {
  public:
    explicit ConsoleLocks(int fd) : m_fd(fd) {}
    ~ConsoleLocks() override { close(m_fd); }

    std::uint8_t locks() override {
        char flags = 0;
        if (ioctl(m_fd, KDGKBLED, &flags) != 0) return 0;
        std::uint8_t byte = 0;
        if ((flags & K_CAPSLOCK) != 0) byte |= kbd::caps_lock;
        if ((flags & K_NUMLOCK) != 0) byte |= kbd::num_lock;
        if ((flags & K_SCROLLLOCK) != 0) byte |= kbd::scroll_lock;
        return byte;
    }

    void set_caps_lock(bool on) override {
        char flags = 0;
        if (ioctl(m_fd, KDGKBLED, &flags) != 0) return;
        // The flags just read go back with one bit changed, so Num and Scroll Lock keep their
        // state.
        flags = static_cast<char>(on ? (flags | K_CAPSLOCK) : (flags & ~K_CAPSLOCK));
        ioctl(m_fd, KDSKBLED, static_cast<unsigned long>(static_cast<unsigned char>(flags)));
    }

  private:
    int m_fd;
};

}  // namespace

std::unique_ptr<LockSource> make_console_lock_source() {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    char flags = 0;
    // This trial query decides whether the terminal is a console; on failure no ConsoleLocks owns
    // the descriptor yet, so it is closed here.
    if (ioctl(fd, KDGKBLED, &flags) != 0) {
        close(fd);
        return nullptr;
    }
    return std::make_unique<ConsoleLocks>(fd);
}

#ifndef CLAVITOR_HAVE_X11
std::unique_ptr<LockSource> make_x11_lock_source() { return nullptr; }
#endif

LockKeys::LockKeys(std::unique_ptr<LockSource> source) : m_source(std::move(source)) {}

std::uint8_t LockKeys::read() {
    if (!m_source) return m_own;
    // With Insert on in m_own (0x80) and Caps Lock on at the source (0x40), this gives 0xC0.
    return static_cast<std::uint8_t>((m_own & ~lock_bits) | (m_source->locks() & lock_bits));
}

void LockKeys::write(std::uint8_t value) {
    if (!m_source) {
        m_own = value;
        return;
    }
    // The real keyboard keeps its locks; a program switching Caps Lock changes it there.
    m_own = static_cast<std::uint8_t>(value & ~lock_bits);
    bool caps_now = (m_source->locks() & kbd::caps_lock) != 0;
    bool caps_wanted = (value & kbd::caps_lock) != 0;
    // Num and Scroll Lock bits in the value are dropped; the source is called only when Caps Lock
    // differs.
    if (caps_now != caps_wanted) m_source->set_caps_lock(caps_wanted);
}

}  // namespace clv::real
