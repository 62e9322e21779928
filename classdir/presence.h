// SPDX-License-Identifier: MIT
// Seat presence: each seat running the suite keeps one small file of its own
// in the class directory's SEATS folder, which the instructor's board reads.
// It says who types there and how the exercise goes; it is written at sign-in,
// at each line's end, at each change of screen and at most once a minute while
// typing, never on each key, and goes when the seat ends normally. A seat
// writes it only where the folder is there (the board makes it the first time
// it is run on the class), so a class nobody watches changes nothing. A seat
// whose file cannot be written carries on as if there were no folder.
//
// The file, one `name=value` a line, ended CR LF, the first line the mark:
//   clavitor-seat
//   student=ANNA             (empty until one signs in)
//   program=DRILLS
//   exercise=9               (none: not in an exercise; 0 a practice drill)
//   line=17  lines=24        (the line typed now, of how many)
//   speed=18  errors=2       (of the last line typed to its end)
//   recent-errors=3  recent-chars=60     (the last two scored lines together)
//   started=2026-03-02T10:15:00+01:00
//   last-key=2026-03-02T10:20:00+01:00   (rounded down to the minute)
//   login=anna  host=10.0.4.17          (as the history has them)
//   node=lab-pc-07  pid=4711            (where the run is, for a seat gone)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "machine/machine.h"

namespace clv {

inline constexpr const char* seats_folder = "SEATS";
// No presence file is anywhere near this: a larger one is damaged.
inline constexpr std::size_t max_presence_bytes = 4096;
// A seat of another machine whose file has not changed for this long is gone
// (its process cannot be asked).
inline constexpr long long presence_stale_after_s = 30 * 60;

struct Presence {
    std::string student;
    std::string program;
    std::optional<int> exercise;
    int line = 0;
    int lines = 0;
    std::optional<int> speed;
    std::optional<int> errors;
    // Errors and characters of the last two scored lines together (none: fewer
    // than two typed in this exercise).
    std::optional<int> recent_errors;
    std::optional<int> recent_characters;
    std::string started;   // ISO 8601
    std::string last_key;  // ISO 8601, seconds 00
    std::string login;
    std::string host;
    std::string node;
    long pid = 0;
    bool operator==(const Presence&) const = default;
};

std::string format_presence(const Presence& p);
// The presence a file holds, or nothing when it is none (no mark, a number
// that is none, a line over 255 characters, a control byte in a value).
std::optional<Presence> parse_presence(std::string_view bytes);

// The file name of a seat's presence: its machine and process, so that two
// seats never share one ("lab-pc-07.4711"); letters, digits, '-' and '_' only.
std::string presence_file_name(const Seat& seat);

// Whether the seat of `p` is gone: its process ended, on `this_node`; or, on
// another machine, its file not changed for presence_stale_after_s.
bool presence_gone(const Presence& p, std::string_view this_node, bool process_running,
                   long long file_age_s);

// A time rounded down to its minute, as ISO 8601.
std::string minute_of(const LocalTime& t);

// The seat's own presence, as the programs keep it: each change is written at
// once (when it changes the file), typing at most once a minute. Never fails:
// a file that cannot be written is left, and the seat goes on.
class SeatPresence {
  public:
    SeatPresence(Machine& m);
    // A new run of the suite: the files of this machine's seats that are gone
    // are removed, and this seat's file is begun for `program`.
    void begin(std::string_view program);
    // Change what the file says and write it if that changed it.
    template <class F>
    void change(F&& f) {
        Presence next = m_now;
        f(next);
        put(next);
    }
    // A key typed in an exercise: the last key time, written at most once a minute.
    void key_typed();
    // The seat ends normally: the file goes.
    void end();
    const Presence& now() const { return m_now; }
    // The errno of the last write (ENOENT: no folder), or 0.
    int last_error() const { return m_error; }
    // The errors and characters of the last scored line of the exercise under way.
    std::optional<std::pair<int, int>> last_scored;

  private:
    void put(Presence next);

    Machine& m;
    Presence m_now;
    std::string m_written;             // the bytes on disk now
    std::string m_written_dir;         // in which class directory
    std::int64_t m_typing_due_ms = 0;  // when typing may write again
    int m_error = 0;
};

// The one presence of this run of the suite (made by begin()).
SeatPresence* seat_presence();
void set_seat_presence(SeatPresence* presence);

}  // namespace clv
