// SPDX-License-Identifier: MIT
// The real machine put together: the order of construction is the order in
// which the terminal is taken, and the destructor gives everything back, last
// the signal that ended the program, if one did.
#include "real/real_machine.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "machine/machine.h"
#include "real/curses_terminal.h"
#include "real/lock_keys.h"
#include "real/passwords.h"
#include "real/printers.h"
#include "real/real_clock.h"
#include "real/sdl_speaker.h"
#include "real/signals.h"
#include "real/system_seat.h"

namespace clv {

namespace {

using namespace clv::real;

// Standard error goes to /dev/null while the terminal is taken, so no library
// (ALSA without a sound card, Xlib) can write over the screen.
class QuietStderr {
  public:
    QuietStderr() {
        int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_fd < 0) return;
        m_saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_saved >= 0) dup2(null_fd, STDERR_FILENO);
        close(null_fd);
    }
    ~QuietStderr() { restore(); }
    void restore() {
        if (m_saved < 0) return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

  private:
    int m_saved = -1;
};

Charset terminal_charset() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset && std::strcmp(codeset, "UTF-8") == 0 ? Charset::Utf8 : Charset::Ascii;
}

std::unique_ptr<LockSource> lock_source() {
    if (std::unique_ptr<LockSource> console = make_console_lock_source()) return console;
    return make_x11_lock_source();
}

class RealMachineImpl final : public RealMachine {
  public:
    RealMachineImpl(const RealOptions& options, const ProgramRegistry& registry)
        : m_charset(terminal_charset()),
          m_clock(m_signals),
          m_locks(lock_source()),
          m_printer(make_printer(options.printer)),
          m_speaker(m_clock, options.sound == RealOptions::Sound::Off ? SoundOutput::Silent
                                                                      : SoundOutput::Device),
          m_terminal(m_signals, m_clock, m_locks, m_charset),
          m_machine(Edges{m_terminal, m_clock, m_locks, m_speaker, *m_printer, class_files(),
                          m_passwords, m_seat},
                    options.class_dir, registry) {}

    ~RealMachineImpl() override {
        const bool signalled = m_signals.ending_signal() != 0;
        m_terminal.restore(signalled ? CursesTerminal::Leave::Quietly
                                     : CursesTerminal::Leave::Normal);
        // Standard error comes back last, after SDL has closed its device (the
        // sound libraries may still complain while they shut down).
        if (!signalled) {
            // A tune still sounding as the program ends plays out.
            m_speaker.drain(3000, [this] { return m_signals.ending_signal() != 0; });
        }
        m_signals.reraise_ending_signal();
    }

    Machine& machine() override { return m_machine; }

  private:
    QuietStderr m_quiet;
    Charset m_charset;
    SignalWatch m_signals;
    RealClock m_clock;
    LockKeys m_locks;
    std::unique_ptr<Printer> m_printer;
    SdlSpeaker m_speaker;
    CursesTerminal m_terminal;
    SodiumHasher m_passwords{load_sodium, HashCost::Interactive};
    Seat m_seat{system_seat()};
    Machine m_machine;
};

}  // namespace

std::unique_ptr<RealMachine> make_real_machine(const RealOptions& options,
                                               const ProgramRegistry& registry) {
    return std::make_unique<RealMachineImpl>(options, registry);
}

}  // namespace clv
