// SPDX-License-Identifier: MIT
// Signals that end the program (SIGINT, SIGQUIT, SIGTERM, SIGHUP), window size changes
// and the stop from the keyboard (SIGTSTP, Ctrl+Z), turned into flags and a byte on a pipe that
// every wait polls. A second ending signal, for a program that never comes back to a wait, puts the
// terminal's modes back from the handler itself and ends the process.
#pragma once

#include <termios.h>

#include <string>

namespace clv::real {

class SignalWatch {
  public:
    // Installs the handlers; one watch at a time.
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable when a signal has arrived.
    int fd() const;
    // Empty the pipe (the flags stay).
    void drain();
    // The ending signal that arrived, or 0.
    int ending_signal() const;
    // Whether the window size changed since the last call.
    bool take_resize();
    // Whether a stop from the keyboard (SIGTSTP) arrived since the last call.
    bool take_stop();
    // Stop the process as the keyboard asked (the terminal given back first by
    // the caller); returns once it continues.
    void stop_now();
    // What the second ending signal restores: the terminal's modes on standard
    // input and the text that leaves full-screen mode (written to standard output).
    void set_emergency_restore(const termios& modes, const std::string& leave_text);
    // The terminal is back in order; a second signal only ends the process.
    void clear_emergency_restore();
    // Put the default handlers back and raise the ending signal again, so the
    // shell sees how the program ended. Call after the terminal is restored.
    void reraise_ending_signal();
};

}  // namespace clv::real
