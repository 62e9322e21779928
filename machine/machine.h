// SPDX-License-Identifier: MIT
// The run-time services every program reaches the machine through. Machine holds
// what both machines share (the screen model, files, the tune parser, chance,
// function keys, line entry, program chaining); the edges that differ (display
// and keys, clock, keyboard status byte, speaker, printer, the seat) are small
// interfaces or values with a real and a simulated implementation.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "machine/disk.h"
#include "machine/keys.h"
#include "machine/screen.h"
#include "machine/tune.h"

namespace clv {

class ProgramRegistry;
class PasswordHasher;

enum class Wake { Key, KeyOrStatus };

// How line entry shows what is typed: as typed, or one asterisk per character
// (a password) while the typed characters are still what it returns.
enum class Echo { Plain, Masked };

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // Into the current second (0-999): when the next whole second begins.
    int milliseconds = 0;
    // hours * 3600 + minutes * 60 + seconds
    int seconds_of_day() const { return hours * 3600 + minutes * 60 + seconds; }
};

// The date and time of day of local time and its offset from UTC: what a
// result is dated with.
struct LocalTime {
    int year = 2000;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    TimeOfDay time;
    int utc_offset_minutes = 0;  // east of UTC positive
};

// The keys taken in from the keyboard and not yet read, oldest first. The
// machine holds the one queue; a terminal only decodes what the keyboard sends
// into it.
using KeyQueue = std::deque<Key>;

// Where a read without waiting looks for keys.
enum class Look {
    // At the keyboard: what it has sent since the last look.
    Keyboard,
    // Only at what the terminal holds already (a key cut short whose escape
    // delay is over): for reads that wait anyway when there is none, since the
    // wait finds a key that is there at once.
    Held,
};

// Shows the screen and takes in keys. Nothing here draws but present().
class Terminal {
  public:
    virtual ~Terminal() = default;
    // Bring the display up to date with the model.
    virtual void present(const Screen& screen) = 0;
    // Append keys the keyboard has sent to `keys`, without waiting (at least
    // one when there is any); whether it appended any.
    virtual bool take_keys(KeyQueue& keys, Look look) = 0;
    // Called when a bare read found nothing (the simulated clock lets 1 ms
    // pass); keys that come meanwhile are appended to `keys`.
    virtual void nothing_read(KeyQueue& /*keys*/) {}
    // Block until a key comes (appended to `keys`, or there for take_keys), or
    // (Wake::KeyOrStatus) the keyboard status byte changes, or the clock
    // reaches `deadline_ms`. Never spins.
    virtual void wait(Wake wake, std::optional<std::int64_t> deadline_ms, KeyQueue& keys) = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic clock.
    virtual std::int64_t now_ms() = 0;
    // Wait until the monotonic clock reaches `ms`; keys typed meanwhile stay queued.
    virtual void sleep_until(std::int64_t ms) = 0;
    virtual TimeOfDay time_of_day() = 0;
    // The date and time of day in one reading, so they never straddle midnight.
    virtual LocalTime local_time() = 0;
};

// The BIOS keyboard flag byte: bit 7 Insert, 6 Caps Lock, 5 Num Lock, 4 Scroll Lock.
class KeyboardStatus {
  public:
    virtual ~KeyboardStatus() = default;
    virtual std::uint8_t read() = 0;
    virtual void write(std::uint8_t value) = 0;
    // Whether Caps, Num and Scroll Lock (bits 6-4) are the keyboard's own;
    // false where the terminal tells no lock state and the bits are only the
    // program's.
    virtual bool locks_known() { return true; }
};

class Speaker {
  public:
    virtual ~Speaker() = default;
    // 800 Hz for a quarter second, queued.
    virtual void beep() = 0;
    // A tone of `freq_hz` for `ticks` clock ticks (18.2 a second), queued; the
    // clock's time (ms) at which it ends.
    virtual std::int64_t tone(double freq_hz, double ticks) = 0;
    // The same tone at once: what still sounds is cut short. The clock's time
    // (ms) at which it ends.
    virtual std::int64_t tone_now(double freq_hz, double ticks) = 0;
    // Background: queue and return. Foreground: return when its last note ends.
    virtual void play(const Tune& tune, std::string_view text) = 0;
};

class Printer {
  public:
    virtual ~Printer() = default;
    // The status port: 0xDF when ready.
    virtual std::uint8_t status() = 0;
    // One line of the current print run.
    virtual void print_line(std::string_view line) = 0;
    // The lines printed so far become one job.
    virtual void end_run() = 0;
};

inline constexpr std::uint8_t printer_ready = 0xDF;

// Who is typing, as a history line records it: the account the suite runs
// under, and where the seat is (the ssh client's address for a seat on ssh,
// else this machine's name). Empty: not known.
struct Seat {
    std::string login;
    std::string host;
    // The machine the run is on and its process id, which tell a seat gone
    // from one still running (empty, 0: not known).
    std::string node;
    long process = 0;
    bool operator==(const Seat&) const = default;
};

struct Edges {
    Terminal& terminal;
    Clock& clock;
    KeyboardStatus& keyboard_status;
    Speaker& speaker;
    Printer& printer;
    // The file-system calls of the class directory.
    FileSystem& files;
    // Makes and checks the instructor's password hashes.
    PasswordHasher& passwords;
    // The seat this run types at; it outlives the machine.
    const Seat& seat;
};

class Machine final : private LockWaiter {
  public:
    // While another seat holds the class lock for longer than
    // lock_notice_after_ms, the bottom row says so (lock_notice) until the lock
    // is had; Esc then stops waiting with failure 71, which the program's error
    // handler takes as it takes a drive that is not ready. The row is given
    // back as it was.
    static constexpr std::int64_t lock_notice_after_ms = 2000;
    // The longest gap between two tries for a held class lock.
    static constexpr std::int64_t lock_retry_max_ms = 32;
    static constexpr int lock_notice_row = 25;
    static constexpr const char* lock_notice =
        "Another seat is saving.  Waiting...  (Esc: stop waiting)";

    // `registry` holds the programs start_program can find; it outlives the machine.
    Machine(Edges edges, std::filesystem::path class_dir, const ProgramRegistry& registry);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine() override = default;

    Screen& screen() { return m_screen; }
    Disk& disk() { return m_disk; }
    PasswordHasher& passwords() { return m_edges.passwords; }
    // Who is typing and where.
    const Seat& seat() const { return m_edges.seat; }

    // Keys. A read that waits (get_key, get_key_until, line entry) shows the
    // screen first; one that does not (inkey, key_waiting, flush_keys) never
    // draws: a program that draws while it polls presents what it drew. The
    // keys after the first of a function key's text are one press with it: a
    // read takes them with no present between.
    // One key without waiting; empty when none.
    Key inkey();
    // Wait for a key.
    Key get_key();
    // Wait for a key until the clock reaches `deadline_ms`; empty then.
    Key get_key_until(std::int64_t deadline_ms);
    // Whether a key is waiting (finding none counts as a bare read).
    bool key_waiting();
    // Discard the keys already waiting.
    void flush_keys();
    // Show the screen and wait for the next key or change of the keyboard
    // status byte (or the deadline); reads nothing.
    void wait_for_change(std::optional<std::int64_t> deadline_ms = std::nullopt);
    // Line entry at the cursor with echo over what the screen shows; Backspace
    // erases; Enter returns what was typed from the entry's start to the cursor.
    // Echo::Plain: that is the screen's text there. Echo::Masked: the screen shows
    // an asterisk for each character, and the characters typed are returned.
    std::string line_input(Echo echo = Echo::Plain);
    // Line entry at the cursor over the text the row already shows: it can be
    // typed over or edited in place (machine/line_editor.h); Enter returns the
    // screen's text from the entry's start to the cursor. A character typed on
    // the row's last cell, which could never be taken, beeps and is not shown.
    std::string edit_line_input();
    // F1 (n = 1) or F2 (n = 2) produce `text` from now on (empty: the plain key code).
    void assign_function_key(int n, std::string text);

    std::uint8_t keyboard_status();
    void set_keyboard_status(std::uint8_t value);
    // Whether keyboard_status() tells the lock keys as the keyboard has them.
    bool lock_states_known();

    // Clock.
    std::int64_t now_ms();
    // A pause that reads no keys.
    void pause_ms(std::int64_t ms);
    TimeOfDay time_of_day();
    LocalTime local_time();

    // Chance.
    void randomize(double seed);
    // 0 <= r < 1
    double rnd();

    // Sound.
    void beep();
    // Tones pace the program: a tone asked for while the one before still
    // sounds waits for it to end (keys typed meanwhile stay queued). The
    // screen is shown as the tone starts.
    void tone(double freq_hz, double ticks);
    // The tone that answers a typed key: it sounds at once, cutting short the
    // one before, and never holds the program up, so keys show as fast as they
    // are typed.
    void key_tone(double freq_hz, double ticks);
    // Parse and play a tune string; failure 5 if it is outside the notation.
    void play(std::string_view tune);

    // Printer.
    std::uint8_t printer_status();
    void lprint(std::string_view line);
    void end_print_run();

    // Programs.
    // Start another program by file name ("DRILLS.EXE"): the screen is shown and
    // the current one ends at once. Unknown name: failure 53.
    [[noreturn]] void start_program(std::string_view file_name);
    // Start a program that has no file name (one started only from outside the
    // suite, such as KEYTOUR) by its short name, the same way.
    [[noreturn]] void start_program_named(std::string_view short_name);
    // Show the screen, end the program and return to the shell.
    [[noreturn]] void end_program();

    // The programs that start_program can find.
    const ProgramRegistry& registry() const { return m_registry; }
    // A program starts: function keys, tune state and colours are as new.
    // `handed_over_by` is the short name of the program that started it (empty:
    // it is the first of the run).
    void begin_program(std::string_view handed_over_by = {});
    // The short name of the program that started the running one; empty for the
    // first program of the run.
    const std::string& handed_over_by() const { return m_handed_over_by; }

    // Show the screen now. The machine does so before every wait: a waiting
    // read, a pause, a tone, a foreground tune, the end of the program.
    void present();

  private:
    // The next key of the queue, looking at the terminal (`look`) when it is
    // empty; a function key becomes its text.
    std::optional<Key> next_key(Look look);
    // A waiting read's present: none within one press.
    void present_before_read();
    void lock_busy() override;
    void lock_wait_over() override;

    Edges m_edges;
    Screen m_screen;
    Disk m_disk;
    std::string m_handed_over_by;
    TuneParser m_tunes;
    const ProgramRegistry& m_registry;
    std::mt19937_64 m_rng{0};
    KeyQueue m_keys;  // typed and not yet read, held while waiting for the class lock too
    std::size_t m_press_rest = 0;  // the keys at its front that end a function key's text
    std::int64_t m_lock_wait_start_ms = -1;
    std::int64_t m_lock_retry_ms = 1;  // the gap before the next try
    bool m_lock_notice_shown = false;
    std::array<Cell, Screen::cols> m_under_notice{};  // the row the notice covers
    std::string m_fkeys[3];
    std::uint64_t m_presented = ~0ull;
    std::int64_t m_tone_end_ms = 0;  // when the last tone asked for ends
};

}  // namespace clv
