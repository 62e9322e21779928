// The lock keys of the X server's keyboard through XKB. Built only when libX11
// is found; the X connection's descriptor wakes a wait when a lock changes.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>

#include "lock_keys.h"

namespace clv::real {

namespace {

// Reads and sets the lock keys over its own X connection, which it owns and closes. The
// constructor asks for lock and indicator events so that the descriptor from event_fd() becomes
// readable on a change. The events serve only as a wake-up: locks() discards them and asks the
// server for the present state.
class X11Locks final : public LockSource {
public:
    explicit X11Locks(Display* display) : m_display(display) {
        // Num Lock has no fixed modifier bit in X, so the mask is looked up; 0 means none is
        // assigned.
        m_num_mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
        m_scroll_atom = XInternAtom(m_display, "Scroll Lock", False);
        XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask,
                              XkbModifierLockMask);
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask,
                        XkbIndicatorStateNotifyMask);
        // Requests wait in Xlib's buffer until flushed, and a caller that only polls the
        // descriptor would not send them.
        XFlush(m_display);
    }
    ~X11Locks() override { XCloseDisplay(m_display); }

    std::uint8_t locks() override {
        take_events();
        XkbStateRec state{};
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success) return 0;
        std::uint8_t byte = 0;
        if (state.locked_mods & LockMask) byte |= kbd::caps_lock;
        if (m_num_mask != 0 && (state.locked_mods & m_num_mask)) byte |= kbd::num_lock;
        Bool scroll = False;
        // Scroll Lock is read from its indicator, not from the modifiers.
        if (XkbGetNamedIndicator(m_display, m_scroll_atom, nullptr, &scroll, nullptr, nullptr) &&
            scroll) {
            byte |= kbd::scroll_lock;
        }
        return byte;
    }

    void set_caps_lock(bool on) override {
        // The mask limits the change to Caps Lock; other locked modifiers keep their state.
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
        XFlush(m_display);
    }

    int event_fd() override { return ConnectionNumber(m_display); }

    void take_events() override {
        // XNextEvent blocks on an empty queue, so XPending is asked first each time.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

private:
    Display* m_display;
    unsigned m_num_mask = 0;
    Atom m_scroll_atom = None;
};

}  // namespace

std::unique_ptr<LockSource> make_x11_lock_source() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return nullptr;
    int event = 0, error = 0, reason = 0;
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    Display* display = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, &reason);
    // Also null when the server offers no compatible XKB, so callers must be ready for no source.
    if (!display) return nullptr;
    return std::make_unique<X11Locks>(display);
}

}  // namespace clv::real
