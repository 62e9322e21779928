// Signals that end the program (SIGINT, SIGTERM, SIGHUP) and window size
// changes, turned into flags and a byte on a pipe that every wait polls.
#pragma once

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
    // Put the default handlers back and raise the ending signal again, so the
    // shell sees how the program ended. Call after the terminal is restored.
    void reraise_ending_signal();
};

}  // namespace clv::real
