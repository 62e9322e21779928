// SPDX-License-Identifier: MIT
// `clavitor-probe`: a small program run on the real machine by the end-to-end
// tests. It draws a fixed screen of glyphs and colours, shows every key it
// reads as its codes together with the keyboard status byte, and does one
// thing per command key: a pause, tunes, a hidden cursor, a wait for the lock
// keys, Caps Lock switched off, bare reads, a loop that never waits, the end.
#include <cstdio>
#include <exception>
#include <string>

#include "kit/suite_runner.h"
#include "machine/failure.h"
#include "machine/machine.h"
#include "real/real_machine.h"

namespace {

using namespace clv;

class Probe final : public Program {
  public:
    explicit Probe(Machine& m) : m_m(m) {}

    void run() override {
        Screen& s = m_m.screen();
        s.clear();
        s.locate(1, 1);
        s.print("PROBE READY");
        s.locate(2, 1);
        s.print("\xC9\xCD\xBB \xB0\xB1\xB2\xDB \x18\x19 \x82 \x01 \x9C", End::Stay);
        s.locate(3, 1);
        s.color(0, 7);
        s.print("REVERSE", End::Stay);
        s.color(15, 0);
        s.print(" BRIGHT", End::Stay);
        s.color(23, 0);
        s.print(" BLINK", End::Stay);
        s.color(0, 10);
        s.print(" GREEN", End::Stay);
        s.color(7, 0);
        s.locate(25, 1);
        s.print("BOTTOM", End::Stay);
        s.locate(25, 80);
        s.put_char('Z');
        s.locate(5, 1);
        for (;;) {
            Key key = m_m.get_key();
            show_key(key);
            if (key == "p") {
                // Keys typed during the pause stay queued.
                m_m.pause_ms(1500);
                s.locate(6, 1);
                s.print("PAUSE OVER", End::Stay);
            } else if (key == "t") {
                m_m.play("MB ML O3 L16 C C#");
            } else if (key == "f") {
                m_m.play("MF T120 L4 O3 C");
                s.locate(6, 1);
                s.print("TUNE OVER ", End::Stay);
            } else if (key == "h") {
                s.set_cursor(Cursor::Hidden);
            } else if (key == "w") {
                // Wait for the keyboard status byte to change, without reading keys.
                std::uint8_t before = m_m.keyboard_status();
                while (m_m.keyboard_status() == before && !m_m.key_waiting()) {
                    m_m.wait_for_change();
                }
                s.locate(7, 1);
                s.print("CHANGED " + std::to_string(m_m.keyboard_status()) + "   ", End::Stay);
            } else if (key == "i") {
                // 500 bare reads that find nothing.
                for (int polls = 0; polls < 500;) {
                    if (m_m.inkey().empty()) ++polls;
                }
                s.locate(6, 1);
                s.print("POLLS OVER", End::Stay);
            } else if (key == "l") {
                // Stuck: a loop that never waits nor reads a key.
                s.locate(6, 1);
                s.print("LOOPING", End::Stay);
                m_m.present();
                volatile int spin = 0;
                while (spin == 0) {
                }
            } else if (key == "c") {
                m_m.set_keyboard_status(
                    static_cast<std::uint8_t>(m_m.keyboard_status() & ~kbd::caps_lock));
            } else if (key == "q") {
                s.clear();
                s.locate(12, 20);
                s.print("That's all!");
                m_m.end_program();
            }
        }
    }

  private:
    void show_key(const Key& key) {
        std::string codes;
        for (unsigned char c : key) {
            if (!codes.empty()) codes += ';';
            codes += std::to_string(c);
        }
        Screen& s = m_m.screen();
        s.locate(20, 1);
        s.print("KEY " + codes + " STATUS " + std::to_string(m_m.keyboard_status()) + "      ",
                End::Stay);
        s.locate(5, 1);
    }

    Machine& m_m;
};

}  // namespace

int main(int argc, char** argv) {
    clv::ProgramRegistry registry;
    registry.add("probe", "PROBE.EXE", [](clv::Machine& m) { return std::make_unique<Probe>(m); });
    clv::RealOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sound=off") options.sound = clv::RealOptions::Sound::Off;
        if (a.rfind("--printer=", 0) == 0) options.printer = a.substr(10);
    }
    try {
        std::unique_ptr<clv::RealMachine> real = clv::make_real_machine(options, registry);
        clv::run_suite(real->machine(), "probe");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clavitor-probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
