// SPDX-License-Identifier: MIT
// The lock keys of the X server's keyboard through XKB. Built only when the
// libX11 headers are found; the library itself is loaded at run time, only
// when a display is named. The X connection wakes a wait when a lock changes.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>

#include "real/lazy_library.h"
#include "real/lock_keys.h"

namespace clv::real {

namespace {

// Reads and sets the lock keys over an X connection, calling libX11 through a table of pointers
// filled at run time. make_x11_lock_source gives null unless DISPLAY is set, the library loads and
// the display opens; then an X11Locks takes over the display. Events serve only to make the
// descriptor readable: locks throws them away and asks the server for the present state. Once the
// connection is lost, m_lost stays set and locks answers with the last byte it read.
struct Xlib {
    decltype(&XkbOpenDisplay) OpenDisplay = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    decltype(&XkbKeysymToModifiers) KeysymToModifiers = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XkbSelectEventDetails) SelectEventDetails = nullptr;
    decltype(&XkbSelectEvents) SelectEvents = nullptr;
    decltype(&XFlush) Flush = nullptr;
    decltype(&XkbGetState) GetState = nullptr;
    decltype(&XkbGetNamedIndicator) GetNamedIndicator = nullptr;
    decltype(&XkbLockModifiers) LockModifiers = nullptr;
    decltype(&XConnectionNumber) connection_number = nullptr;
    decltype(&XPending) Pending = nullptr;
    decltype(&XNextEvent) NextEvent = nullptr;
    decltype(&XSetIOErrorExitHandler) SetIOErrorExitHandler = nullptr;
    decltype(&XSetIOErrorHandler) SetIOErrorHandler = nullptr;
};

// Null when libX11 is not installed.
const Xlib* load_xlib() {
    return lazy_library<Xlib>("libX11.so.6", [](const Symbols& lib, Xlib& x) {
        // The chain is true only when each pointer was found, as X11Locks calls them without a
        // null check.
        return lib.find("XkbOpenDisplay", x.OpenDisplay) &&
               lib.find("XCloseDisplay", x.CloseDisplay) &&
               lib.find("XkbKeysymToModifiers", x.KeysymToModifiers) &&
               lib.find("XInternAtom", x.InternAtom) &&
               lib.find("XkbSelectEventDetails", x.SelectEventDetails) &&
               lib.find("XkbSelectEvents", x.SelectEvents) && lib.find("XFlush", x.Flush) &&
               lib.find("XkbGetState", x.GetState) &&
               lib.find("XkbGetNamedIndicator", x.GetNamedIndicator) &&
               lib.find("XkbLockModifiers", x.LockModifiers) &&
               lib.find("XConnectionNumber", x.connection_number) &&
               lib.find("XPending", x.Pending) && lib.find("XNextEvent", x.NextEvent) &&
               lib.find("XSetIOErrorExitHandler", x.SetIOErrorExitHandler) &&
               lib.find("XSetIOErrorHandler", x.SetIOErrorHandler);
    });
}

class X11Locks final : public LockSource {
  public:
    X11Locks(const Xlib& x, Display* display) : m_x(x), m_display(display) {
        // Without this Xlib ends the process when the X server goes away,
        // leaving the terminal in full-screen mode; the locks go stale instead.
        m_x.SetIOErrorHandler(quiet_io_error);
        // The handler gets this object's address, so the object must not move while the display is
        // in use. When the handler returns, the failed Xlib call returns too instead of ending the
        // process.
        m_x.SetIOErrorExitHandler(m_display, on_lost_connection, this);
        // Num Lock has no fixed modifier bit: the keymap says which one it is, and 0 means none is
        // bound.
        m_num_mask = m_x.KeysymToModifiers(m_display, XK_Num_Lock);
        m_scroll_atom = m_x.InternAtom(m_display, "Scroll Lock", False);
        // Only changes of the locked modifiers are asked for, so holding Shift does not wake the
        // wait.
        m_x.SelectEventDetails(m_display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask,
                               XkbModifierLockMask);
        m_x.SelectEvents(m_display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask,
                         XkbIndicatorStateNotifyMask);
        // Xlib buffers requests; without the flush the selections could sit unsent while the
        // program waits on the descriptor.
        m_x.Flush(m_display);
    }
    ~X11Locks() override {
        if (!m_lost) m_x.CloseDisplay(m_display);
    }

    std::uint8_t locks() override {
        take_events();
        if (m_lost) return m_last;
        XkbStateRec state{};
        if (m_x.GetState(m_display, XkbUseCoreKbd, &state) != Success || m_lost) return m_last;
        std::uint8_t byte = 0;
        if ((state.locked_mods & LockMask) != 0) byte |= kbd::caps_lock;
        if (m_num_mask != 0 && (state.locked_mods & m_num_mask) != 0) byte |= kbd::num_lock;
        Bool scroll = False;
        int index = 0;
        if (m_x.GetNamedIndicator(m_display, m_scroll_atom, &index, &scroll, nullptr, nullptr) !=
                False &&
            scroll != False) {
            byte |= kbd::scroll_lock;
        }
        // The connection can break during either query, which would leave the byte incomplete, so
        // m_lost is tested again after each.
        if (m_lost) return m_last;
        m_last = byte;
        return byte;
    }

    void set_caps_lock(bool on) override {
        if (m_lost) return;
        // The mask names the bits to change and the last argument their new state, so Num Lock is
        // left as it was.
        m_x.LockModifiers(m_display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
        m_x.Flush(m_display);
    }

    // A lost connection gives -1, as its dead socket would otherwise keep waking the wait.
    int event_fd() override { return m_lost ? -1 : m_x.connection_number(m_display); }

    void take_events() override {
        // XPending also counts events already read into Xlib's queue, which the descriptor no
        // longer shows as readable, so the loop runs until the queue is empty.
        while (!m_lost && m_x.Pending(m_display) > 0) {
            XEvent event;
            m_x.NextEvent(m_display, &event);
        }
    }

  private:
    static int quiet_io_error(Display*) { return 0; }
    static void on_lost_connection(Display*, void* self) {
        static_cast<X11Locks*>(self)->m_lost = true;
    }

    const Xlib& m_x;
    Display* m_display;
    bool m_lost = false;
    std::uint8_t m_last = 0;
    unsigned m_num_mask = 0;
    Atom m_scroll_atom = None;
};

}  // namespace

std::unique_ptr<LockSource> make_x11_lock_source() {
    const char* name = std::getenv("DISPLAY");
    if (!name || *name == '\0') return nullptr;
    int event = 0, error = 0, reason = 0;
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    const Xlib* x = load_xlib();
    if (!x) return nullptr;
    Display* display = x->OpenDisplay(nullptr, &event, &error, &major, &minor, &reason);
    if (!display) return nullptr;
    return std::make_unique<X11Locks>(*x, display);
}

}  // namespace clv::real
