// SPDX-License-Identifier: MIT
// The simulated machine and the test harness that runs programs on it.
#include "sim/sim_machine.h"

#include <fcntl.h>
#include <sodium.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "machine/failure.h"
#include "machine/file_system.h"

namespace clv {

namespace {

// Runs programs against a machine whose clock, keyboard, sound and printer are plain data, so a
// test needs no real waiting. Tests script keys and status changes with virtual times; the
// program's calls through the Terminal, Clock, KeyboardStatus, Speaker and Printer interfaces
// consume them. Virtual time moves only in advance_to, which also applies status changes that have
// fallen due and throws OutOfInput when a run goes too far past the last scripted event.
// run_program turns that, and the ways a program can end, into a RunOutcome. Sounds and printed
// lines are logged for the test to read afterwards.
std::filesystem::path make_temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "clavitor-sim-XXXXXX").string();
    // mkdtemp writes the chosen letters over the X's in place, so the string must be writable and
    // is returned only after the call.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary class directory");
    return pattern;
}

constexpr std::int64_t beep_ms = 250;
constexpr double ticks_per_second = 18.2;

}  // namespace

const SodiumCalls* linked_sodium() {
    static const SodiumCalls calls{sodium_init, crypto_pwhash_str, crypto_pwhash_str_verify};
    return &calls;
}

const ProgramRegistry& no_programs() {
    static const ProgramRegistry none;
    return none;
}

// m_dir, m_files, m_passwords and m_seat are declared before m_machine and so exist when it is
// built. Declaring m_machine above them would hand it objects not yet constructed.
SimMachine::SimMachine(const ProgramRegistry& registry)
    : m_dir(make_temp_dir()),
      m_machine(Edges{*this, *this, *this, *this, *this, m_files, m_passwords, m_seat}, m_dir,
                registry) {}

SimMachine::~SimMachine() {
    // The error_code overload keeps a failed removal from throwing out of the destructor; the
    // failure is ignored.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void SimMachine::put_file(std::string_view name, std::string_view bytes) {
    // As the suite writes its files: a new temporary file beside it, renamed
    // over it, so a fixture never writes through a link a test planted.
    const std::filesystem::path path = m_dir / std::string(name);
    // The name may hold folders, as in "class/2b/notes.txt". The temporary file goes into the last
    // of them, which must already exist, and so the rename stays within one directory.
    const std::filesystem::path temp = path.parent_path() / new_temp_name(path.filename().string());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`. With no bytes it is
    // skipped and an empty file results.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = put > 0;
        if (ok) done += static_cast<std::size_t>(put);
    }
    // close can be the first call to report a failed write, so it is checked before the rename
    // puts the file in place.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write fixture " + std::string(name));
    }
}

std::string SimMachine::file(std::string_view name) const {
    std::ifstream in(m_dir / std::string(name), std::ios::binary);
    if (!in) throw std::runtime_error("no file " + std::string(name));
    std::ostringstream bytes;
    // An empty file inserts nothing and sets the fail bit on `bytes`, which is not looked at: the
    // result is an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

bool SimMachine::has_file(std::string_view name) const {
    return std::filesystem::is_regular_file(m_dir / std::string(name));
}

void SimMachine::install_data() {
    for (const auto& entry : std::filesystem::directory_iterator(CLAVITOR_SOURCE_DATA_DIR)) {
        if (entry.is_regular_file()) {
            std::filesystem::copy_file(entry.path(), m_dir / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

void SimMachine::key(const Key& key, std::optional<std::int64_t> at_ms) {
    if (at_ms) {
        // Arrival times never run backwards: after a key at 500, one scripted for 300 arrives at
        // 500. Keys without a time leave this mark alone.
        std::int64_t t = std::max(*at_ms, m_last_script_ms);
        m_last_script_ms = t;
        m_keys.push_back(Scripted{key, t});
    } else {
        m_keys.push_back(Scripted{key, std::nullopt});
    }
}

void SimMachine::type(std::string_view text, std::optional<std::int64_t> at_ms,
                      std::int64_t gap_ms) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::optional<std::int64_t> t;
        // With at_ms 1000 and gap_ms 50, "abc" arrives at 1000, 1050 and 1100.
        if (at_ms) t = *at_ms + static_cast<std::int64_t>(i) * gap_ms;
        key(Key(1, text[i]), t);
    }
}

std::size_t SimMachine::keys_left() const { return m_keys.size() - m_next_key; }

void SimMachine::status_at(std::uint8_t value, std::int64_t at_ms) {
    m_status_changes.push_back(StatusChange{value, at_ms});
    // Only changes not yet applied are sorted, so m_next_status stays right. The sort is stable:
    // of two changes at the same time, the one added later is applied last and holds.
    std::stable_sort(m_status_changes.begin() + static_cast<std::ptrdiff_t>(m_next_status),
                     m_status_changes.end(), [](const StatusChange& a, const StatusChange& b) {
                         return a.at_ms < b.at_ms;
                     });
    apply_status_changes();
}

void SimMachine::set_time_of_day(int hours, int minutes, int seconds) {
    // Today's day must be worked out before the bases change, because days_passed() reads them.
    // From 10:00, 15 hours on, it is 01:00 and one day has passed, so that day becomes the new
    // base.
    const std::int64_t today = m_day_base + days_passed();
    m_tod_base_s = hours * 3600 + minutes * 60 + seconds;
    m_tod_base_ms = m_now_ms;
    m_day_base = today;
}

std::int64_t SimMachine::days_passed() const {
    const std::int64_t s = m_tod_base_s + (m_now_ms - m_tod_base_ms) / 1000;
    // Division rounds toward zero, so negative seconds are shifted first to round down: -1 gives
    // day -1, not day 0.
    return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}

void SimMachine::set_date(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days d{std::chrono::year{year} / month / day};
    // The days already passed are taken off, so local_time(), which adds them again, gives the
    // date asked for now.
    m_day_base = d.time_since_epoch().count() - days_passed();
}

LocalTime SimMachine::local_time() {
    using namespace std::chrono;
    const year_month_day d{sys_days{days{m_day_base + days_passed()}}};
    return LocalTime{static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                     static_cast<int>(static_cast<unsigned>(d.day())), time_of_day(),
                     m_utc_offset_minutes};
}

std::int64_t SimMachine::last_event_ms() const {
    std::int64_t last = std::max(m_last_script_ms, m_last_arrival_ms);
    if (!m_status_changes.empty()) last = std::max(last, m_status_changes.back().at_ms);
    return last;
}

void SimMachine::apply_status_changes() {
    while (m_next_status < m_status_changes.size() &&
           m_status_changes[m_next_status].at_ms <= m_now_ms) {
        m_status = m_status_changes[m_next_status].value;
        ++m_next_status;
    }
}

void SimMachine::advance_to(std::int64_t ms, Cap cap) {
    if (ms <= m_now_ms) return;
    // With the last event at 5000 and the default cap of 600000, moving to 605000 is allowed and
    // 605001 throws. This is what ends a program that polls or sleeps without end; the clock is
    // left unmoved.
    if (cap == Cap::Check && ms > last_event_ms() + m_idle_cap_ms) throw OutOfInput{};
    m_now_ms = ms;
    apply_status_changes();
}

bool SimMachine::key_arrived() const {
    if (m_next_key >= m_keys.size()) return false;
    const Scripted& next = m_keys[m_next_key];
    return next.at_ms && *next.at_ms <= m_now_ms;
}

bool SimMachine::type_on_demand() {
    if (m_next_key >= m_keys.size() || m_keys[m_next_key].at_ms) return false;
    m_keys[m_next_key].at_ms = m_now_ms;
    // The arrival counts as an event, so each key typed on demand gives the run a fresh idle
    // allowance.
    m_last_arrival_ms = m_now_ms;
    return true;
}

void SimMachine::present(const Screen& screen) {
    if (m_present_watch) m_present_watch(screen, m_now_ms);
}

bool SimMachine::take_keys(KeyQueue& keys, Look /*look*/) {
    apply_status_changes();
    if (!key_arrived()) return false;
    // The index moves on before the action runs, so keys_left() no longer counts this key inside
    // it.
    Scripted& next = m_keys[m_next_key++];
    if (next.on_read) next.on_read();
    keys.push_back(next.key);
    return true;
}

void SimMachine::on_read(std::function<void()> action) {
    if (m_keys.empty()) throw Failure(fail::illegal_call, "no scripted key to act on");
    // The action belongs to one key: after type() that is the last character, and a second call
    // replaces the first action.
    m_keys.back().on_read = std::move(action);
}

void SimMachine::nothing_read(KeyQueue& /*keys*/) {
    // An empty look at the keyboard costs one millisecond. Without it a polling loop would stand
    // still in time and never reach a scripted key or the idle cap.
    advance_to(m_now_ms + 1);
    type_on_demand();
}

void SimMachine::wait(Wake wake, std::optional<std::int64_t> deadline_ms, KeyQueue& /*keys*/) {
    if (key_arrived() || type_on_demand()) return;
    std::optional<std::int64_t> next;
    // An on-demand key would have returned above, so the next key, if there is one, has a time
    // still to come.
    if (m_next_key < m_keys.size()) next = m_keys[m_next_key].at_ms;
    if (wake == Wake::KeyOrStatus && m_next_status < m_status_changes.size()) {
        std::int64_t t = m_status_changes[m_next_status].at_ms;
        next = next ? std::min(*next, t) : t;
    }
    // The earliest event wins. With a key at 900, a status change at 400 and a deadline of 700,
    // KeyOrStatus wakes at 400 and a wait for keys alone at 700.
    if (deadline_ms) next = next ? std::min(*next, *deadline_ms) : *deadline_ms;
    if (!next) throw OutOfInput{};
    advance_to(*next);
}

void SimMachine::sleep_until(std::int64_t ms) { advance_to(ms); }

TimeOfDay SimMachine::time_of_day() {
    std::int64_t since_ms = m_now_ms - m_tod_base_ms;
    std::int64_t s = m_tod_base_s + since_ms / 1000;
    // Wraps at midnight: 2500 ms after 23:59:59 the sum is 86401 seconds, which gives 00:00:01 and
    // 500 ms.
    s %= 86400;
    if (s < 0) s += 86400;
    return TimeOfDay{static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                     static_cast<int>(s % 60), static_cast<int>(since_ms % 1000)};
}

std::uint8_t SimMachine::read() {
    apply_status_changes();
    return m_status;
}

void SimMachine::write(std::uint8_t value) { m_status = value; }

std::int64_t SimMachine::queue_sound(std::int64_t duration_ms) {
    // Sounds queue up without moving the clock. Two beeps at 1000 run from 1000 to 1250 and from
    // 1250 to 1500.
    std::int64_t start = std::max(m_now_ms, m_sound_free_ms);
    m_sound_free_ms = start + duration_ms;
    return start;
}

void SimMachine::beep() {
    SoundEvent e;
    e.kind = SoundEvent::Kind::Beep;
    e.called_ms = m_now_ms;
    e.freq_hz = 800;
    e.start_ms = queue_sound(beep_ms);
    e.end_ms = e.start_ms + beep_ms;
    m_sounds.push_back(e);
}

std::int64_t SimMachine::tone(double freq_hz, double ticks) {
    SoundEvent e;
    e.kind = SoundEvent::Kind::Tone;
    e.called_ms = m_now_ms;
    e.freq_hz = freq_hz;
    e.ticks = ticks;
    // 18.2 ticks make 1000 ms, so one tick is rounded to 55 ms.
    auto duration = static_cast<std::int64_t>(std::llround(ticks * 1000.0 / ticks_per_second));
    e.start_ms = queue_sound(duration);
    e.end_ms = e.start_ms + duration;
    m_sounds.push_back(e);
    return e.end_ms;
}

std::int64_t SimMachine::tone_now(double freq_hz, double ticks) {
    // What still sounds ends now.
    for (SoundEvent& e : m_sounds) {
        // At 1100, a sound from 1000 to 1250 is cut to end at 1100, and one queued from 1250 to
        // 1500 shrinks to no length at 1250.
        if (e.end_ms > m_now_ms) e.end_ms = std::max(e.start_ms, m_now_ms);
    }
    m_sound_free_ms = m_now_ms;
    return tone(freq_hz, ticks);
}

void SimMachine::play(const Tune& tune, std::string_view text) {
    std::int64_t total_us = 0;
    for (const Note& n : tune.notes) total_us += n.sound_us + n.silent_us;
    SoundEvent e;
    e.kind = SoundEvent::Kind::Tune;
    e.called_ms = m_now_ms;
    e.text = std::string(text);
    e.notes = tune.notes;
    e.mode = tune.mode;
    // Rounded once over the whole tune, so errors do not add up: three notes of 1400 us make 4 ms,
    // where rounding each would give 3.
    std::int64_t duration = (total_us + 500) / 1000;
    e.start_ms = queue_sound(duration);
    e.end_ms = e.start_ms + duration;
    m_sounds.push_back(e);
    // The caller of a foreground tune waits for its last note.
    if (tune.mode == PlayMode::Foreground) advance_to(e.end_ms, Cap::Ignore);
}

void SimMachine::printer_status_at(std::uint8_t value, std::int64_t at_ms) {
    m_printer_changes.push_back(StatusChange{value, at_ms});
}

std::uint8_t SimMachine::status() {
    auto change = m_printer_changes.begin();
    // Stops at the first change still to come, so the list must be in time order. Changes are
    // applied only when the status is asked for, and a due one then replaces a value set by
    // set_printer_status().
    while (change != m_printer_changes.end() && change->at_ms <= m_now_ms) {
        m_printer_status = change->value;
        change = m_printer_changes.erase(change);
    }
    return m_printer_status;
}

void SimMachine::print_line(std::string_view line) {
    m_printed.emplace_back(line);
    m_run_lines.emplace_back(line);
}

void SimMachine::end_run() {
    // A run without a printed line is not counted.
    if (m_run_lines.empty()) return;
    ++m_print_runs;
    m_run_lines.clear();
}

RunOutcome run_program(SimMachine& sim, std::string_view short_name) {
    const ProgramRegistry::Entry* entry = sim.machine().registry().by_name(short_name);
    if (!entry) throw std::invalid_argument("no program " + std::string(short_name));
    sim.machine().begin_program();
    // Exceptions not caught below, Failure among them, pass through to the caller. The program is
    // destroyed before a handler runs, since its owner lives inside the try block.
    try {
        std::unique_ptr<Program> program = entry->make(sim.machine());
        program->run();
        return RunOutcome{RunOutcome::How::Ended, {}};
    } catch (const ProgramSwitch& to) {
        return RunOutcome{RunOutcome::How::Switched, to.next};
    } catch (const ProgramEnd&) {
        return RunOutcome{RunOutcome::How::Ended, {}};
    } catch (const OutOfInput&) {
        return RunOutcome{RunOutcome::How::WaitingForInput, {}};
    }
}

std::string row_trimmed(const Screen& screen, int row) {
    std::string line = screen.row_text(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::optional<std::pair<int, int>> find_text(const Screen& screen, std::string_view text) {
    for (int r = 1; r <= Screen::rows; ++r) {
        std::string line = screen.row_text(r);
        std::size_t at = line.find(text);
        // Rows and columns count from 1, so a match at offset 4 is column 5. Text that runs over
        // from one row to the next is not found.
        if (at != std::string::npos) return std::make_pair(r, static_cast<int>(at) + 1);
    }
    return std::nullopt;
}

bool screen_has(const Screen& screen, std::string_view text) {
    return find_text(screen, text).has_value();
}

int failure_code_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.code();
    }
    return 0;
}

}  // namespace clv
