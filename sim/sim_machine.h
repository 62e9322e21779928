// SPDX-License-Identifier: MIT
// The simulated machine: virtual time, scripted keys with arrival times, logs of
// sound and printing, settable status bytes and a temporary class directory.
// Tests and tools link it; the suite's executable never does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "machine/password_hasher.h"
#include "machine/programs.h"
#include "sim/sim_files.h"

namespace clv {

// Thrown when a program waits for input that will never come. Only the harness
// catches it; it is no std::exception so no program handler swallows it.
struct OutOfInput {};

struct SoundEvent {
    enum class Kind { Beep, Tone, Tune };
    Kind kind = Kind::Beep;
    std::int64_t start_ms = 0;  // when it starts sounding (after what was queued)
    std::int64_t end_ms = 0;
    double freq_hz = 0;       // Beep, Tone
    double ticks = 0;         // Tone
    std::string text;         // Tune: the tune string as given
    std::vector<Note> notes;  // Tune
    PlayMode mode = PlayMode::Background;
    std::int64_t called_ms = 0;  // when the program asked for it
};

// libsodium's calls as linked into the tests: the simulated machine hashes
// passwords with them at the least cost (HashCost::Minimum).
const SodiumCalls* linked_sodium();

// A registry that holds no program.
const ProgramRegistry& no_programs();

class SimMachine final : public Terminal,
                         public Clock,
                         public KeyboardStatus,
                         public Speaker,
                         public Printer {
  public:
    // A fresh temporary class directory, removed again with the machine. The
    // machine starts programs from `registry`, which outlives it (by default one
    // that holds no program).
    explicit SimMachine(const ProgramRegistry& registry = no_programs());
    ~SimMachine() override;

    Machine& machine() { return m_machine; }
    Screen& screen() { return m_machine.screen(); }
    Disk& disk() { return m_machine.disk(); }
    // The class directory's file system, with its fault injection.
    SimFiles& files() { return m_files; }
    // The password hasher: the real format at the least cost.
    PasswordHasher& passwords() { return m_passwords; }
    // Who is typing and where (default_seat unless set).
    const Seat& seat() const { return m_seat; }
    void set_seat(Seat seat) { m_seat = std::move(seat); }
    static inline const Seat default_seat{"student", "classroom"};
    const std::filesystem::path& dir() const { return m_dir; }

    // Files of the class directory.
    void put_file(std::string_view name, std::string_view bytes);
    std::string file(std::string_view name) const;
    bool has_file(std::string_view name) const;
    // Copy the installed class files from data/ into the class directory.
    void install_data();

    // Scripted keys, read in the order scripted. A key with a time arrives at that
    // virtual time (never before the key scripted before it), so a flush of the
    // keyboard discards it once it has arrived. A key without a time is typed when
    // the program next waits for input with nothing pending: it survives flushes
    // and pauses, as if the student answered each prompt as it appeared.
    void key(const Key& key, std::optional<std::int64_t> at_ms = std::nullopt);
    // Each character of `text` is a key; with a time, the first arrives at `at_ms`
    // and the rest `gap_ms` apart; without, each is typed on demand.
    void type(std::string_view text, std::optional<std::int64_t> at_ms = std::nullopt,
              std::int64_t gap_ms = 0);
    // `action` runs when the key scripted last is read, before the program sees
    // it: a disk swapped or a file changed while the program waits.
    void on_read(std::function<void()> action);
    // Keys not yet read.
    std::size_t keys_left() const;
    // The keyboard status byte becomes `value` at `at_ms`.
    void status_at(std::uint8_t value, std::int64_t at_ms);
    // Whether the status byte stands for a keyboard whose locks are known (by
    // default), or for a terminal that tells no lock state.
    void set_locks_known(bool known) { m_locks_known = known; }
    // Time of day at the present virtual time (the date stays).
    void set_time_of_day(int hours, int minutes, int seconds);
    // The date at the present virtual time (Monday 2 March 2026 unless set); it
    // moves on as the time of day passes midnight.
    void set_date(int year, int month, int day);
    // The offset of local time from UTC (0 unless set).
    void set_utc_offset_minutes(int minutes) { m_utc_offset_minutes = minutes; }
    // How far virtual time may run past the last scripted event before the run ends.
    void set_idle_cap_ms(std::int64_t ms) { m_idle_cap_ms = ms; }
    void set_printer_status(std::uint8_t value) { m_printer_status = value; }
    // Called each time the machine brings the display up to date, with the
    // virtual time.
    void on_present(std::function<void(const Screen&, std::int64_t)> watch) {
        m_present_watch = std::move(watch);
    }
    // The printer status byte becomes `value` at `at_ms` (changes in time order).
    void printer_status_at(std::uint8_t value, std::int64_t at_ms);

    // Logs.
    const std::vector<SoundEvent>& sounds() const { return m_sounds; }
    // Lines printed, in order, and the runs (jobs) they formed.
    const std::vector<std::string>& printed() const { return m_printed; }
    std::size_t print_runs() const { return m_print_runs; }
    std::int64_t time_ms() const { return m_now_ms; }

    // Terminal
    void present(const Screen& screen) override;
    // One scripted key that has arrived, at each call.
    bool take_keys(KeyQueue& keys, Look look) override;
    void nothing_read(KeyQueue& keys) override;
    void wait(Wake wake, std::optional<std::int64_t> deadline_ms, KeyQueue& keys) override;
    // Clock
    std::int64_t now_ms() override { return m_now_ms; }
    void sleep_until(std::int64_t ms) override;
    TimeOfDay time_of_day() override;
    LocalTime local_time() override;
    // KeyboardStatus
    std::uint8_t read() override;
    void write(std::uint8_t value) override;
    bool locks_known() override { return m_locks_known; }
    // Speaker
    void beep() override;
    std::int64_t tone(double freq_hz, double ticks) override;
    std::int64_t tone_now(double freq_hz, double ticks) override;
    void play(const Tune& tune, std::string_view text) override;
    // Printer
    std::uint8_t status() override;
    void print_line(std::string_view line) override;
    void end_run() override;

  private:
    struct Scripted {
        Key key;
        std::optional<std::int64_t> at_ms;  // empty: typed on demand, not yet arrived
        std::function<void()> on_read;
    };
    struct StatusChange {
        std::uint8_t value = 0;
        std::int64_t at_ms = 0;
    };
    enum class Cap { Check, Ignore };
    void advance_to(std::int64_t ms, Cap cap = Cap::Check);
    // Let the next on-demand key arrive now; whether one did.
    bool type_on_demand();
    void apply_status_changes();
    std::int64_t last_event_ms() const;
    bool key_arrived() const;
    std::int64_t queue_sound(std::int64_t duration_ms);

    std::filesystem::path m_dir;
    SimFiles m_files;
    SodiumHasher m_passwords{linked_sodium, HashCost::Minimum};
    Seat m_seat = default_seat;
    Machine m_machine;
    std::vector<Scripted> m_keys;
    std::size_t m_next_key = 0;
    std::vector<StatusChange> m_status_changes;
    std::size_t m_next_status = 0;
    std::int64_t m_now_ms = 0;
    std::int64_t m_last_script_ms = 0;
    std::int64_t m_last_arrival_ms = 0;
    std::int64_t m_idle_cap_ms = 10 * 60 * 1000;
    std::int64_t m_tod_base_s = 10 * 3600;  // 10:00:00 at virtual time 0
    std::int64_t m_tod_base_ms = 0;
    // The day (days since 1970-01-01) of the day the time-of-day base falls in.
    std::int64_t m_day_base = 20514;  // 2026-03-02
    int m_utc_offset_minutes = 0;
    // Whole days since the time-of-day base, at the present virtual time.
    std::int64_t days_passed() const;
    std::uint8_t m_status = 0;
    bool m_locks_known = true;
    std::uint8_t m_printer_status = printer_ready;
    std::vector<StatusChange> m_printer_changes;
    std::int64_t m_sound_free_ms = 0;  // when the queued sound has finished
    std::vector<SoundEvent> m_sounds;
    std::vector<std::string> m_printed;
    std::vector<std::string> m_run_lines;
    std::size_t m_print_runs = 0;
    std::function<void(const Screen&, std::int64_t)> m_present_watch;
};

struct RunOutcome {
    enum class How { Ended, Switched, WaitingForInput };
    How how = How::Ended;
    std::string next;  // the program switched to
};

// Run one program (by short name, from the machine's registry) on the simulated
// machine until it ends, starts another program (not followed) or waits for
// input that never comes.
RunOutcome run_program(SimMachine& sim, std::string_view short_name);

// Test helpers on the screen model.
// Row `row` with trailing blanks removed, CP437.
std::string row_trimmed(const Screen& screen, int row);
// Where `text` first appears (row, column), scanning rows top to bottom.
std::optional<std::pair<int, int>> find_text(const Screen& screen, std::string_view text);
bool screen_has(const Screen& screen, std::string_view text);

// The failure code `f` raises, or 0 when it returns normally.
int failure_code_of(const std::function<void()>& f);

}  // namespace clv
