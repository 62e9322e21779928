// SPDX-License-Identifier: MIT
// The lock-key screen on a keyboard whose Insert bit, as on the real terminal,
// changes only when the Insert key itself is read from the terminal.
#include "machine/keys.h"
#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

// Passes everything to the simulated machine; reading the Insert key toggles bit 7.
class InsertTogglingTerminal final : public Terminal {
  public:
    explicit InsertTogglingTerminal(SimMachine& sim) : m_sim(sim) {}
    void present(const Screen& screen) override { m_sim.present(screen); }
    bool take_keys(KeyQueue& keys, Look look) override {
        if (!m_sim.take_keys(keys, look)) return false;
        if (keys.back() == keys::insert)
            m_sim.write(static_cast<std::uint8_t>(m_sim.read() ^ kbd::insert));
        return true;
    }
    void nothing_read(KeyQueue& keys) override { m_sim.nothing_read(keys); }
    void wait(Wake wake, std::optional<std::int64_t> deadline_ms, KeyQueue& keys) override {
        m_sim.wait(wake, deadline_ms, keys);
    }

  private:
    SimMachine& m_sim;
};

TEST(HubLockKeys, InsertReleasedWhileOtherKeysWait) {
    struct Case {
        const char* name;
        std::vector<Key> before;  // typed before Insert is pressed again
    };
    const Case cases[] = {
        {"F1 from the menu leaves its carriage return", {}},
        {"a letter typed first", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        hub.write_files();
        InsertTogglingTerminal terminal(hub.sim);
        Machine machine(Edges{terminal, hub.sim, hub.sim, hub.sim, hub.sim, hub.sim.files(),
                              hub.sim.passwords(), hub.sim.seat()},
                        hub.sim.dir(), hub.registry);
        machine.assign_function_key(1, "\n\r");
        DrillsState s(machine);
        hub.sim.set_idle_cap_ms(5000);
        hub.sim.write(kbd::insert);
        hub.sim.key(keys::f1);
        ASSERT_EQ(machine.get_key(), "\n");  // the menu's read; "\r" is still to come
        for (const Key& key : c.before) hub.sim.key(key);
        hub.sim.key(keys::insert);
        hub.sim.type(" ");
        Stage next{};
        EXPECT_TRUE(returns([&] { next = lock_key_status(s); }));
        EXPECT_EQ(next, Stage::MainMenu);
        EXPECT_EQ(hub.sim.read(), 0);
        EXPECT_EQ(hub.sim.keys_left(), 0u);
    }
}

}  // namespace
}  // namespace hub_test
