// SPDX-License-Identifier: MIT
// Whole sessions of every program, run on the simulated machine and written out
// as text: every distinct screen as it was presented (characters and video, with
// its virtual time), every sound, every printed line and the class directory's
// files at the end. Two runs of the same sessions on two builds give the same
// folder exactly when the programs behaved the same.
//
//   session_trace OUT_DIR [SESSIONS_PER_PROGRAM] [KEYS_PER_SESSION]
//
// Each session starts one program on a freshly installed class directory and
// follows its hand-overs; the keys are scripted prefixes (the password, a
// student's name) followed by a seeded stream of keys drawn from what the
// screens ask for. Half the sessions type on demand, the other half type at
// fixed gaps of virtual time so that waits run out and reminders appear.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "machine/keys.h"
#include "tests/support/suite_sim.h"

namespace {

using clv::Key;

std::vector<Key> alphabet() {
    std::vector<Key> keys;
    for (char c = 'a'; c <= 'z'; ++c) keys.emplace_back(1, c);
    for (char c = 'a'; c <= 'z'; ++c) keys.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
    for (const char* s : {" ", " ", " ", ".", ",", ";", "?", "-", "y", "n", "Y", "N", "q", "m"})
        keys.emplace_back(s);
    for (int i = 0; i < 8; ++i) keys.push_back(clv::keys::enter);
    for (int i = 0; i < 2; ++i) keys.push_back(clv::keys::backspace);
    keys.push_back(clv::keys::esc);
    for (const Key& k : {clv::keys::f1, clv::keys::f2, clv::keys::insert, clv::keys::del,
                         clv::keys::home, clv::keys::end, clv::keys::up, clv::keys::down,
                         clv::keys::left, clv::keys::right, clv::keys::tab})
        keys.push_back(k);
    return keys;
}

std::uint64_t fnv(const std::string& text) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

struct Session {
    std::string program;
    unsigned seed = 0;
    bool timed = false;
    std::string prefix;
};

std::string trace_session(const Session& session, int key_count) {
    clv::test::SuiteSim t;
    t.install_data();
    t.sim.set_idle_cap_ms(5 * 60 * 1000);
    std::ostringstream out;
    std::string last_screen;
    t.sim.on_present([&](const clv::Screen& screen, std::int64_t ms) {
        std::string text = clv::test::golden_text(screen);
        if (text == last_screen) return;
        last_screen = text;
        out << "present at " << ms << " ms\n" << text;
    });

    std::mt19937 random(session.seed);
    const std::vector<Key> keys = alphabet();
    std::vector<Key> script;
    for (char c : session.prefix) script.emplace_back(1, c);
    for (int i = 0; i < key_count; ++i) script.push_back(keys[random() % keys.size()]);
    std::int64_t at_ms = 500;
    for (const Key& k : script) {
        if (session.timed) {
            t.key(k, at_ms);
            at_ms += 150 + static_cast<std::int64_t>(random() % 4000);
        } else {
            t.key(k);
        }
    }

    std::string program = session.program;
    for (int hop = 0; hop < 40 && !program.empty(); ++hop) {
        out << "== run " << program << " at " << t.time_ms() << " ms\n";
        clv::RunOutcome outcome = t.run(program);
        program.clear();
        if (outcome.how == clv::RunOutcome::How::Switched) {
            out << "== switched to " << outcome.next << "\n";
            program = outcome.next;
        } else if (outcome.how == clv::RunOutcome::How::Ended) {
            out << "== ended\n";
        } else {
            out << "== waiting for input, " << t.sim.keys_left() << " keys left\n";
        }
    }

    out << "== sounds\n";
    for (const clv::SoundEvent& s : t.sounds()) {
        out << static_cast<int>(s.kind) << ' ' << s.called_ms << ' ' << s.start_ms << ' '
            << s.end_ms << ' ' << s.freq_hz << ' ' << s.ticks << ' ' << static_cast<int>(s.mode)
            << ' ' << s.text << '\n';
    }
    out << "== printed, " << t.print_runs() << " runs\n";
    for (const std::string& line : t.printed()) out << line << '\n';
    out << "== files\n";
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(t.sim.dir()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        if (name.string() == ".LOCK") continue;
        std::string bytes = t.file(name.string());
        // A stored password hash is salted afresh each time: compare what it
        // stands for, not its bytes.
        for (std::size_t at = bytes.find("$argon2"); at != std::string::npos;
             at = bytes.find("$argon2", at + 1)) {
            std::size_t end = bytes.find('"', at);
            if (end == std::string::npos) end = bytes.size();
            bytes.replace(at, end - at, "<hash>");
        }
        out << name.string() << ' ' << bytes.size() << ' ' << std::hex << fnv(bytes) << std::dec
            << '\n';
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: session_trace OUT_DIR [SESSIONS] [KEYS]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int sessions = argc > 2 ? std::stoi(argv[2]) : 12;
    const int key_count = argc > 3 ? std::stoi(argv[3]) : 1500;
    std::filesystem::create_directories(dir);
    const std::vector<std::string> programs = {"title",  "hello",   "drills",  "quorb",  "exams",
                                               "zinger", "keytour", "lettrix", "numeric"};
    int written = 0;
    for (const std::string& program : programs) {
        for (int i = 0; i < sessions; ++i) {
            Session s{program, static_cast<unsigned>(1000 * written + 17), i % 2 == 1, {}};
            if (program == "quorb" && i % 3 != 2) s.prefix = "CLAVITOR\r";
            if (program == "drills" && i % 4 == 0) s.prefix = "\r\rjane\ry";
            std::string trace = trace_session(s, key_count);
            std::ofstream file(dir / (program + "_" + std::to_string(i) + ".trace"),
                               std::ios::binary);
            file << trace;
            std::printf("%s %d: %zu bytes, %016llx\n", program.c_str(), i, trace.size(),
                        static_cast<unsigned long long>(fnv(trace)));
            ++written;
        }
    }
    return 0;
}
