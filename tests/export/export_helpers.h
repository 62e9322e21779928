// SPDX-License-Identifier: MIT
// What the register export's tests share: the class files they export, a CSV
// reader, and ways of running clavitor itself.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/export_register.h"
#include "sim/sim_machine.h"

namespace clv::export_tests {

// The class files most tests export: exercise titles with quotes, HTML's own
// characters and a CP437 letter; ANNA's and BERT's results, CARL without any.
ExerciseTitles titles();
StudentTable two_students();

// The CSV as rows of cells, undoing RFC 4180's quoting.
std::vector<std::vector<std::string>> parse_csv(const std::string& csv);

std::string slurp(const std::filesystem::path& path);

// Run a command and give back what it printed.
std::string run(const std::string& command, int* status = nullptr);

// A class whose register was kept before its history began: ANNA's slots 1-2
// are older than the history, 3-4 are its last two lines; the history also
// holds a line the register dropped (her eleventh-oldest) and the lines of DAN,
// deleted since.
ClassRecords class_with_history();

// How a child running clavitor ended, and what it said on standard error.
struct Outcome {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
    std::string error;
};

struct Limits {
    rlim_t file_size = RLIM_INFINITY;  // RLIMIT_FSIZE
    bool ignore_size_signal = false;   // SIGXFSZ ignored: the write fails with EFBIG
};

// clavitor with `args` in `dir`, given at most five seconds (a FIFO would
// block it for ever).
Outcome clavitor_in(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    Limits limits = {});

// A class directory with two students' results, as SimMachine keeps it.
void put_class(SimMachine& sim);

std::vector<std::string> names_in(const std::filesystem::path& dir);

}  // namespace clv::export_tests
