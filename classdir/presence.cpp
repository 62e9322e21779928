// SPDX-License-Identifier: MIT
// The presence file's format, the rule of a seat gone, and the seat's own file.
#include "classdir/presence.h"

#include <charconv>
#include <vector>

#include "classdir/history.h"
#include "machine/seat_folder.h"

namespace clv {

namespace {

// Turns a seat's state into `name=value` text and back, and keeps that text on disk while the seat
// runs. begin() first clears away files left by ended processes of the same node, then puts this
// seat's first state; change() and key_typed() likewise hand a new state to put(), through which
// the seat's file is written. put() compares the bytes and the directory with those of the last
// successful write and writes only when either differs. end() removes the file.
constexpr std::string_view mark = "clavitor-seat";
constexpr std::size_t max_value = 64;

// A value as the file holds it: no control characters, at most 64 bytes.
std::string value_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned: where char is signed, a byte from 128 up would be negative and be
        // dropped as a control character. Control bytes must go here because parse_presence
        // refuses a whole file for one of them in a value.
        if (u < 32 || u == 127) continue;
        if (out.size() == max_value) break;
        out += c;
    }
    return out;
}

std::optional<long> number(std::string_view text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at the a and gives nothing, as do an empty text,
    // a leading space and a number too large for long. A minus sign is taken, so the caller checks
    // the range.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

void add(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append("=").append(value_text(value)).append("\r\n");
}

std::string optional_text(const std::optional<int>& n) {
    return n ? std::to_string(*n) : std::string();
}

SeatFolder seats_of(Machine& m) {
    return SeatFolder(m.disk().dir(), seats_folder, m.disk().files());
}

}  // namespace

std::string format_presence(const Presence& p) {
    std::string out = std::string(mark) + "\r\n";
    add(out, "student", p.student);
    add(out, "program", p.program);
    add(out, "exercise", optional_text(p.exercise));
    add(out, "line", std::to_string(p.line));
    add(out, "lines", std::to_string(p.lines));
    add(out, "speed", optional_text(p.speed));
    add(out, "errors", optional_text(p.errors));
    add(out, "recent-errors", optional_text(p.recent_errors));
    add(out, "recent-chars", optional_text(p.recent_characters));
    add(out, "started", p.started);
    add(out, "last-key", p.last_key);
    add(out, "login", p.login);
    add(out, "host", p.host);
    add(out, "node", p.node);
    add(out, "pid", std::to_string(p.pid));
    return out;
}

std::optional<Presence> parse_presence(std::string_view bytes) {
    if (bytes.size() > max_presence_bytes) return std::nullopt;
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos) lf = bytes.size();
        std::string_view line = bytes.substr(pos, lf - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > 255) return std::nullopt;
        lines.push_back(line);
        // Without a final line feed lf is the size, so pos ends one past it and the loop stops;
        // with one, no empty line is added.
        pos = lf + 1;
    }
    if (lines.empty() || lines[0] != mark) return std::nullopt;
    Presence p;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            if (line.empty()) continue;
            return std::nullopt;
        }
        // Only the first equals sign divides, so a value may itself contain more.
        const std::string_view name = line.substr(0, eq), value = line.substr(eq + 1);
        for (char c : value) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u == 127) return std::nullopt;
        }
        // A long text is cut, not refused; the numbers below are read from the uncut value.
        const std::string text(value.substr(0, max_value));
        // The upper bound keeps the cast in range for a 32-bit int as well as for the long pid. A
        // refused number leaves its field untouched and, through `ok`, rejects the whole file.
        auto whole = [&](auto& field) {
            const auto n = number(value);
            if (!n || *n < 0 || *n > 1'000'000'000) return false;
            field = static_cast<std::remove_reference_t<decltype(field)>>(*n);
            return true;
        };
        // format_presence writes an unset optional as an empty value, so empty is accepted here
        // and leaves the field alone; 0 is a value of its own.
        auto maybe = [&](std::optional<int>& field) {
            if (value.empty()) return true;
            int n = 0;
            if (!whole(n)) return false;
            field = n;
            return true;
        };
        bool ok = true;
        if (name == "student")
            p.student = text;
        else if (name == "program")
            p.program = text;
        else if (name == "exercise")
            ok = maybe(p.exercise);
        else if (name == "line")
            ok = whole(p.line);
        else if (name == "lines")
            ok = whole(p.lines);
        else if (name == "speed")
            ok = maybe(p.speed);
        else if (name == "errors")
            ok = maybe(p.errors);
        else if (name == "recent-errors")
            ok = maybe(p.recent_errors);
        else if (name == "recent-chars")
            ok = maybe(p.recent_characters);
        else if (name == "started")
            p.started = text;
        else if (name == "last-key")
            p.last_key = text;
        else if (name == "login")
            p.login = text;
        else if (name == "host")
            p.host = text;
        else if (name == "node")
            p.node = text;
        else if (name == "pid")
            ok = whole(p.pid);
        // A name that matches none of the branches leaves `ok` true, so a file with additional
        // fields can still be read.
        if (!ok) return std::nullopt;
    }
    return p;
}

std::string presence_file_name(const Seat& seat) {
    std::string node;
    for (char c : seat.node) {
        // Each byte outside the plain set becomes one underscore, and the node part stops at 48
        // bytes: node "lab pc.07" with process 4711 gives "lab_pc_07.4711".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (node.size() < 48) node += plain ? c : '_';
    }
    if (node.empty()) node = "seat";
    return node + "." + std::to_string(seat.process);
}

bool presence_gone(const Presence& p, std::string_view this_node, bool process_running,
                   long long file_age_s) {
    // On the same node the process alone decides, however old the file. Otherwise, or with no node
    // recorded, age decides: at 1800 seconds the seat still counts as there, at 1801 it is gone.
    if (!p.node.empty() && p.node == this_node) return !process_running;
    return file_age_s > presence_stale_after_s;
}

std::string minute_of(const LocalTime& t) {
    LocalTime minute = t;
    minute.time.seconds = 0;
    minute.time.milliseconds = 0;
    return iso_8601(minute);
}

namespace {
// Only a borrowed pointer, null until set: the object must outlive its use through here, or be
// replaced first.
SeatPresence* g_presence = nullptr;
}  // namespace

SeatPresence* seat_presence() { return g_presence; }
void set_seat_presence(SeatPresence* presence) { g_presence = presence; }

SeatPresence::SeatPresence(Machine& machine) : m(machine) {}

void SeatPresence::begin(std::string_view program) {
    const Seat& seat = m.seat();
    const SeatFolder seats = seats_of(m);
    if (seats.exists()) {
        // Seats of this machine that were killed left their files.
        const std::string own = presence_file_name(seat);
        for (const SeatFolder::Entry& e : seats.list()) {
            // This seat's own file is passed over because put() below replaces it.
            if (e.name == own || !S_ISREG(e.st.st_mode)) continue;
            const SeatFolder::Contents c = seats.read(e.name, max_presence_bytes);
            if (c.result != SeatFolder::Read::Ok) continue;
            const auto p = parse_presence(c.bytes);
            // Removal needs a readable presence, a known node equal to this one and an ended
            // process. A process number from another node means nothing here, so those files stay.
            if (p && !seat.node.empty() && p->node == seat.node && !process_running(p->pid))
                seats.remove(e.name);
        }
    }
    Presence p;
    p.program = std::string(program);
    p.started = minute_of(m.local_time());
    p.login = seat.login;
    p.host = seat.host;
    p.node = seat.node;
    p.pid = seat.process;
    m_now = Presence{};
    put(p);
}

void SeatPresence::key_typed() {
    const std::int64_t now = m.now_ms();
    if (now < m_typing_due_ms) return;
    // Set before the write, so a failing disk is not tried again on each key. A key at 100,000 ms
    // moves the time to 160,000, and keys up to 159,999 return above.
    m_typing_due_ms = now + 60'000;
    change([&](Presence& p) { p.last_key = minute_of(m.local_time()); });
}

void SeatPresence::put(Presence next) {
    // The state is kept even if the write fails, so later changes build on it.
    m_now = std::move(next);
    const std::string bytes = format_presence(m_now);
    const std::string dir = m.disk().dir().string();
    const std::string name = presence_file_name(m.seat());
    if (bytes == m_written && dir == m_written_dir) return;
    // A seat that moved to another class of its lab leaves the one before.
    if (!m_written_dir.empty() && dir != m_written_dir) {
        SeatFolder(m_written_dir, seats_folder, m.disk().files()).remove(name);
        // Cleared at once, so that end() does not go back to the old class if the new one has no
        // folder, and a return to the old class writes the file again.
        m_written_dir.clear();
    }
    const SeatFolder seats = seats_of(m);
    if (!seats.exists()) {
        m_error = ENOENT;
        return;
    }
    m_error = seats.write(name, bytes);
    // Recorded only on success: after a failure the comparison above still sees a difference, and
    // the next put() of this state tries again.
    if (m_error == 0) {
        m_written = bytes;
        m_written_dir = dir;
    }
}

void SeatPresence::end() {
    if (!m_written_dir.empty())
        SeatFolder(m_written_dir, seats_folder, m.disk().files())
            .remove(presence_file_name(m.seat()));
    // Forgetting bytes and directory makes a second end() do nothing and lets a later begin()
    // write even identical text.
    m_written.clear();
    m_written_dir.clear();
}

}  // namespace clv
