// SPDX-License-Identifier: MIT
// The keyboard status byte with and without the real keyboard behind it.
#include "real/lock_keys.h"

#include <gtest/gtest.h>

namespace clv::real {
namespace {

class FakeKeyboard final : public LockSource {
  public:
    explicit FakeKeyboard(std::uint8_t& locks) : m_locks(locks) {}
    std::uint8_t locks() override { return m_locks; }
    void set_caps_lock(bool on) override {
        m_locks =
            static_cast<std::uint8_t>(on ? m_locks | kbd::caps_lock : m_locks & ~kbd::caps_lock);
        ++calls;
    }
    int calls = 0;

  private:
    std::uint8_t& m_locks;
};

TEST(LockKeys, ProgramOwnsTheByteWithoutAKeyboard) {
    LockKeys status(nullptr);
    EXPECT_FALSE(status.locks_known());
    EXPECT_EQ(status.read(), 0);
    status.write(kbd::caps_lock | kbd::scroll_lock);
    EXPECT_EQ(status.read(), kbd::caps_lock | kbd::scroll_lock);
    status.toggle_insert();
    EXPECT_EQ(status.read(), kbd::insert | kbd::caps_lock | kbd::scroll_lock);
    status.toggle_insert();
    EXPECT_EQ(status.read(), kbd::caps_lock | kbd::scroll_lock);
}

TEST(LockKeys, LocksComeFromTheKeyboardAndCapsLockIsSwitchedThere) {
    std::uint8_t keyboard = kbd::caps_lock | kbd::num_lock;
    auto source = std::make_unique<FakeKeyboard>(keyboard);
    FakeKeyboard* fake = source.get();
    LockKeys status(std::move(source));
    EXPECT_TRUE(status.locks_known());
    EXPECT_EQ(status.read(), kbd::caps_lock | kbd::num_lock);
    status.toggle_insert();
    EXPECT_EQ(status.read(), kbd::insert | kbd::caps_lock | kbd::num_lock);

    // A program clears bit 6: Caps Lock goes off on the keyboard, the rest stays.
    status.write(static_cast<std::uint8_t>(status.read() & ~kbd::caps_lock));
    EXPECT_EQ(keyboard, kbd::num_lock);
    EXPECT_EQ(status.read(), kbd::insert | kbd::num_lock);
    EXPECT_EQ(fake->calls, 1);

    // Writing the byte back unchanged touches nothing; the student's own key does.
    status.write(status.read());
    EXPECT_EQ(fake->calls, 1);
    keyboard |= kbd::scroll_lock;
    EXPECT_EQ(status.read(), kbd::insert | kbd::num_lock | kbd::scroll_lock);
}

}  // namespace
}  // namespace clv::real
