// SPDX-License-Identifier: MIT
// What the board knows of the classes it watches: each class's seats (from
// their presence files), its history (read a piece at a time, as it grows)
// and its needs-help limits, and the files it had to pass over. Reading a
// class again reads only the files that changed since (by their inode, size
// and time); a file that is huge, binary, torn, a folder, a FIFO or a link is
// passed over and named, never followed or waited on.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classdir/class_options.h"
#include "classdir/history.h"
#include "classdir/needs_help.h"
#include "classdir/presence.h"
#include "machine/file_system.h"

namespace clv::board {

// A file as the board last saw it: a change of any of these reads it again.
struct FileMark {
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t mtime_ns = 0;
    bool operator==(const FileMark&) const = default;
};

struct SeatFile {
    FileMark mark;
    std::optional<Presence> presence;  // none: passed over (problem says why)
    std::string problem;
    std::int64_t mtime_s = 0;  // seconds since 1970 of its last change
};

struct ClassView {
    std::filesystem::path dir;
    std::string name;
    HelpLimits limits;
    FileMark options_mark;
    std::map<std::string, SeatFile> seats;  // by file name
    FileMark history_mark;
    std::uint64_t history_read = 0;  // bytes of whole lines taken in
    std::vector<HistoryEntry> history;
    std::string history_problem;
    std::string seats_problem;  // the folder itself
    bool watched = false;
    bool seats_watched = false;
    bool told = false;  // every change of the class is told: read only then
};

// The classes `dirs` name, each a class directory or a lab's (its LAB file's
// classes in its place); none given: the current directory.
std::vector<ClassView> classes_of(const std::vector<std::string>& dirs);

// Read again what changed in `c`; whether anything did.
bool refresh(ClassView& c, FileSystem& files);

// The files passed over, as the status line names them ("2/SEATS/x: a FIFO").
std::vector<std::string> problems(const std::vector<ClassView>& classes);

}  // namespace clv::board
