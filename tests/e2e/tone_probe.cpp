// SPDX-License-Identifier: MIT
// `tone-probe FILE RATE`: reads 16-bit little-endian mono samples (as SDL's disk
// audio driver writes them) and prints each note of the square waves in it as
// "NOTE <frequency Hz> <length ms> <start ms>", or "SILENCE" when nothing sounds.
// A note ends at silence or where the half-period changes by more than 3%; a
// half-period that holds the change is split where the phase says it changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Run {
    double start = 0;  // in samples
    double length = 0;
    int sign = 0;  // 1, -1, or 0 for silence
};

struct Note {
    double start = 0;
    double end = 0;
    double inner_samples = 0;  // whole half-periods inside the note
    int inner_runs = 0;
};

void print(const Note& n, double rate) {
    double freq = n.inner_runs > 0 ? rate * n.inner_runs / (2 * n.inner_samples) : 0;
    std::printf("NOTE %.2f %.2f %.2f\n", freq, (n.end - n.start) * 1000 / rate,
                n.start * 1000 / rate);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tone-probe FILE RATE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double rate = std::atof(argv[2]);
    std::vector<Run> runs;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        int sign = v > 0 ? 1 : v < 0 ? -1 : 0;
        if (runs.empty() || runs.back().sign != sign) {
            const std::size_t sample = i / 2;  // two bytes a sample
            runs.push_back(Run{static_cast<double>(sample), 0, sign});
        }
        runs.back().length += 1;
    }
    bool any = false;
    std::size_t a = 0;
    while (a < runs.size()) {
        if (runs[a].sign == 0) {
            ++a;
            continue;
        }
        std::size_t b = a;  // the stretch of sound is runs a..b
        while (b + 1 < runs.size() && runs[b + 1].sign != 0) ++b;
        Note note{runs[a].start, 0, 0, 0};
        double ref = 0;  // the note's half-period so far
        for (std::size_t k = a; k <= b; ++k) {
            const Run& r = runs[k];
            bool whole = k > a && k < b;  // the ends of a stretch may be cut short
            if (whole && ref > 0 && std::fabs(r.length - ref) > 0.03 * ref) {
                // A new note. The change lies in the half-period that fits neither
                // note: this run, or the one before it when this one is already whole.
                bool first_of_next = k + 1 < b && std::fabs(runs[k + 1].length - r.length) <= 1.0;
                std::size_t mixed = first_of_next ? 0 : k;
                if (first_of_next && note.inner_runs > 1) {
                    const Run& before = runs[k - 1];
                    double before_ref =
                        (note.inner_samples - before.length) / (note.inner_runs - 1);
                    if (std::fabs(before.length - before_ref) > 1.0) {
                        mixed = k - 1;
                        note.inner_samples -= before.length;
                        note.inner_runs -= 1;
                        ref = before_ref;
                    }
                }
                double boundary = r.start;
                if (mixed != 0 && mixed + 1 < b) {
                    // The phase runs on through the change: x samples at the old
                    // half-period p and the rest at the new one n make one half-period.
                    double n = 0;
                    int count = 0;
                    for (std::size_t j = mixed + 1; j < b && count < 8; ++j, ++count) {
                        n += runs[j].length;
                    }
                    n /= count;
                    const Run& m = runs[mixed];
                    double x = (1 - m.length / n) / (1 / ref - 1 / n);
                    boundary = m.start + std::clamp(x, 0.0, m.length);
                }
                note.end = boundary;
                print(note, rate);
                note = Note{boundary, 0, 0, 0};
                ref = 0;
                if (first_of_next) {
                    note.inner_samples += r.length;
                    note.inner_runs += 1;
                    ref = r.length;
                }
                continue;
            }
            if (whole) {
                note.inner_samples += r.length;
                note.inner_runs += 1;
                ref = note.inner_samples / note.inner_runs;
            }
        }
        note.end = runs[b].start + runs[b].length;
        print(note, rate);
        any = true;
        a = b + 1;
    }
    if (!any) std::printf("SILENCE\n");
    return 0;
}
