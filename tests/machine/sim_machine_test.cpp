// SPDX-License-Identifier: MIT
// The simulated machine: scripted keys, virtual time, deadlines, end of input,
// line entry, function keys, sound and print logs, and the runner.
#include "sim/sim_machine.h"

#include <gtest/gtest.h>

#include "kit/suite_runner.h"
#include "machine/failure.h"

namespace clv {
namespace {

// Scripts keys, status changes and clock settings on a SimMachine, then calls its Machine as a
// program would and compares the answers with the virtual clock, the screen and the logs of sound
// and print. Waiting moves the virtual clock straight to the next event or deadline, and a wait
// that nothing scripted can end throws OutOfInput. The Runner tests put small programs in a
// registry and check how a hand-over, an end or a lack of keys comes back from run_program.
TEST(SimMachine, TimedKeysArriveAtTheirTimeAndDeadlinesJump) {
    SimMachine sim;
    Machine& m = sim.machine();
    sim.key("a", 40000);
    // The key is due at 40000, so the deadline comes first: the result is an empty key and the
    // clock stands exactly at 1500.
    EXPECT_EQ(m.get_key_until(1500), "");
    EXPECT_EQ(m.now_ms(), 1500);
    EXPECT_EQ(m.get_key(), "a");
    EXPECT_EQ(m.now_ms(), 40000);
}

TEST(SimMachine, EndOfInputEndsAWaitThatWouldNeverReturn) {
    SimMachine sim;
    sim.type("x");
    EXPECT_EQ(sim.machine().get_key(), "x");
    EXPECT_THROW(sim.machine().get_key(), OutOfInput);
}

TEST(SimMachine, APollingLoopThatNeverReadsAKeyStillEnds) {
    SimMachine sim;
    sim.set_idle_cap_ms(5000);
    Machine& m = sim.machine();
    // Each empty inkey costs one virtual millisecond, so the loop comes to the idle cap by itself;
    // without the cap this statement would never finish.
    EXPECT_THROW(for (;;) m.inkey(), OutOfInput);
    EXPECT_LE(m.now_ms(), 5001);
}

TEST(SimMachine, FlushDiscardsArrivedKeysButNotTheOnesTypedLater) {
    SimMachine sim;
    Machine& m = sim.machine();
    // q has arrived by the time of the flush. y is typed without a time and does not count as
    // arrived until the program reads for it, so the flush leaves it alone.
    sim.key("q", 0);
    sim.type("y");
    m.pause_ms(10);
    m.flush_keys();
    EXPECT_EQ(m.get_key(), "y");
}

TEST(SimMachine, KeysTypedDuringAPauseStayQueued) {
    SimMachine sim;
    Machine& m = sim.machine();
    sim.type("ab", 100, 50);
    m.pause_ms(8000);
    EXPECT_EQ(m.now_ms(), 8000);
    // Reads that find a key cost no time; of these three only the last, empty one moves the clock.
    EXPECT_EQ(m.inkey(), "a");
    EXPECT_EQ(m.inkey(), "b");
    EXPECT_EQ(m.inkey(), "");
    EXPECT_EQ(m.now_ms(), 8001);  // a bare read that finds nothing lets a millisecond pass
}

TEST(SimMachine, TimeOfDayFollowsTheVirtualClockThroughMidnight) {
    SimMachine sim;
    Machine& m = sim.machine();
    sim.set_time_of_day(10, 59, 58);
    EXPECT_EQ(m.time_of_day().seconds_of_day(), 10 * 3600 + 59 * 60 + 58);
    m.pause_ms(5000);
    TimeOfDay t = m.time_of_day();
    EXPECT_EQ(t.hours, 11);
    EXPECT_EQ(t.minutes, 0);
    EXPECT_EQ(t.seconds, 3);
    // The new time holds from the current virtual moment, 5000 ms in, so two seconds later it is
    // one second past midnight.
    sim.set_time_of_day(23, 59, 59);
    m.pause_ms(2000);
    EXPECT_EQ(m.time_of_day().seconds_of_day(), 1);
}

TEST(SimMachine, FunctionKeysExpandAndTheirReturnStaysPending) {
    SimMachine sim;
    Machine& m = sim.machine();
    m.assign_function_key(1, "\n\r");
    m.assign_function_key(2, "\f\r");
    sim.key(keys::f1);
    sim.key(keys::f2);
    EXPECT_EQ(m.get_key(), "\n");
    EXPECT_EQ(m.get_key(), "\r");
    EXPECT_EQ(m.get_key(), "\f");
    // Only the first character of F2's text has been read. If the flush missed the rest, the next
    // get_key would return "\r" instead of the left arrow.
    m.flush_keys();  // the carriage return behind F2 goes with a flush
    // Timed for the present moment, the key has already arrived when key_waiting looks, which does
    // not wait for it.
    sim.key(keys::left, m.now_ms());
    EXPECT_TRUE(m.key_waiting());  // looking at a special key keeps it whole
    EXPECT_EQ(m.get_key(), keys::left);
    sim.type("z");
    EXPECT_EQ(m.get_key(), "z");
}

TEST(SimMachine, ReadsThatWaitShowTheScreenAndReadsThatDoNotNeverDraw) {
    struct Case {
        const char* name;
        // The calls that wait and those that do not are both tried with the key already there, so
        // drawing depends on the kind of call and not on whether it had to wait.
        bool key_typed;  // F1 has arrived before the call
        // The call; what it draws after `presents` is set to 0 is what counts.
        void (*call)(Machine&, int& presents);
        bool shown;  // the screen was presented
    };
    const Case cases[] = {
        {"inkey finding a key", true, [](Machine& m, int&) { m.inkey(); }, false},
        {"inkey finding none", false, [](Machine& m, int&) { m.inkey(); }, false},
        {"key_waiting", true, [](Machine& m, int&) { m.key_waiting(); }, false},
        {"flush_keys", true, [](Machine& m, int&) { m.flush_keys(); }, false},
        {"get_key with a key typed ahead", true, [](Machine& m, int&) { m.get_key(); }, true},
        {"get_key_until at its deadline", false,
         [](Machine& m, int&) { m.get_key_until(m.now_ms()); }, true},
        {"wait_for_change", false, [](Machine& m, int&) { m.wait_for_change(m.now_ms() + 5); },
         true},
        {"the rest of a function key's text is one press with it", true,
         [](Machine& m, int& presents) {
             EXPECT_EQ(m.get_key(), "\n");
             // The first get_key draws, as a waiting read does. Counting starts afresh here so
             // that only the read of "\r" is judged, even though new text is on the screen by
             // then.
             presents = 0;
             m.screen().print("z", End::Stay);
             EXPECT_EQ(m.get_key(), "\r");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimMachine sim;
        sim.set_idle_cap_ms(1000);
        Machine& m = sim.machine();
        m.assign_function_key(1, "\n\r");
        int presents = 0;
        sim.on_present([&](const Screen&, std::int64_t) { ++presents; });
        m.screen().print("drawn", End::Stay);
        if (c.key_typed) sim.key(keys::f1, 0);
        c.call(m, presents);
        // Only whether the screen was presented matters, not how often.
        EXPECT_EQ(presents > 0, c.shown);
    }
}

TEST(SimMachine, KeyboardStatusChangesWakeAWaitForChange) {
    SimMachine sim;
    Machine& m = sim.machine();
    sim.status_at(kbd::num_lock, 3000);
    EXPECT_EQ(m.keyboard_status(), 0);
    m.wait_for_change();
    EXPECT_EQ(m.now_ms(), 3000);
    EXPECT_EQ(m.keyboard_status(), kbd::num_lock);
    // A status set by the program is no scripted change, so the wait that follows has nothing to
    // wake it and runs out of input.
    m.set_keyboard_status(0);
    EXPECT_EQ(m.keyboard_status(), 0);
    EXPECT_THROW(m.wait_for_change(), OutOfInput);
}

TEST(SimMachine, LineEntryTypesOverTheScreenAndReturnsUpToTheCursor) {
    SimMachine sim;
    Machine& m = sim.machine();
    Screen& s = sim.screen();
    s.locate(16, 15);
    s.print("____________", End::Stay);
    s.locate(16, 15);
    // Each backspace takes back an x, and the e then lands in the fourth cell. The underscores
    // behind the cursor stay on the screen but are not part of the result.
    sim.type("janx\bx\be\r");
    EXPECT_EQ(m.line_input(), "jane");
    EXPECT_EQ(s.text(16, 15, 12), "jane________");
    s.locate(16, 15);
    sim.key(keys::right);  // special keys do not move the entry
    sim.type("\b\r");
    // The row still shows jane, but nothing was typed before the cursor, so the entry is empty.
    EXPECT_EQ(m.line_input(), "");
}

TEST(SimMachine, MaskedLineEntryShowsAsterisksAndReturnsTheKeysTyped) {
    SimMachine sim;
    Machine& m = sim.machine();
    Screen& s = sim.screen();
    s.locate(10, 20);
    s.print("........", End::Stay);
    s.locate(10, 20);
    sim.type("pasx\bs\r");
    EXPECT_EQ(m.line_input(Echo::Masked), "pass");
    EXPECT_EQ(s.text(10, 20, 8), "****....");
    EXPECT_EQ(s.col(), 24);

    // A character typed over at the last column replaces the one typed there.
    s.locate(12, 78);
    // a and b take columns 78 and 79, c goes into column 80 and d replaces it there. The cursor
    // cannot pass column 80, so Enter returns only what lies before it, though three asterisks
    // show.
    sim.type("abcd\r");
    EXPECT_EQ(m.line_input(Echo::Masked), "ab");
    EXPECT_EQ(s.text(12, 78, 3), "***");

    // Backspace past the start and special keys leave nothing behind.
    s.locate(14, 1);
    // If the backspaces took the entry below its start, or the arrow were stored as a typed key,
    // the result would be more than z.
    sim.type("\b\b");
    sim.key(keys::right);
    sim.type("z\r");
    EXPECT_EQ(m.line_input(Echo::Masked), "z");
}

TEST(SimMachine, ForegroundTunesHoldTheCallerBackgroundOnesQueue) {
    SimMachine sim;
    Machine& m = sim.machine();
    // Two legato sixteenths at the default tempo last 125 ms each, which gives the end at 250.
    m.play("MB ML O3 L16 C C#");
    EXPECT_EQ(m.now_ms(), 0);
    m.play("MF L16 D");  // waits behind the queued tune, then for its own note
    ASSERT_EQ(sim.sounds().size(), 2u);
    EXPECT_EQ(sim.sounds()[0].end_ms, 250);
    EXPECT_EQ(sim.sounds()[1].start_ms, 250);
    EXPECT_EQ(m.now_ms(), sim.sounds()[1].end_ms);
    // The length is in clock ticks, 18.2 to the second, so this tone lasts 1000 ms.
    m.tone(1000, 18.2);
    EXPECT_EQ(sim.sounds()[2].end_ms - sim.sounds()[2].start_ms, 1000);
    EXPECT_THROW(m.play("X9"), Failure);
}

TEST(SimMachine, ATonePacesTheProgramAndShowsTheScreenAsItStarts) {
    SimMachine sim;
    Machine& m = sim.machine();
    std::vector<std::pair<std::int64_t, std::string>> shown;
    // Each presentation is recorded with its time and the character in the top left cell, so the
    // list shows both when the screen was drawn and what was on it.
    sim.on_present([&](const Screen& screen, std::int64_t ms) {
        shown.emplace_back(ms, screen.text(1, 1, 1));
    });
    m.screen().print("1", End::Stay);
    m.tone(1000, 18.2);  // the first of a run returns at once
    EXPECT_EQ(m.now_ms(), 0);
    sim.key("k", 300);
    m.screen().locate(1, 1);
    m.screen().print("2", End::Stay);
    m.tone(500, 9.1);  // waits for the first to end
    EXPECT_EQ(m.now_ms(), 1000);
    EXPECT_EQ(sim.sounds()[1].start_ms, 1000);
    const std::vector<std::pair<std::int64_t, std::string>> expected = {{0, "1"}, {1000, "2"}};
    // Exactly two presentations, one as each tone starts: the wait for the first tone does not
    // show the 2 early.
    EXPECT_EQ(shown, expected);
    m.play("MB L4 C");  // a background tune still queues and returns
    EXPECT_EQ(m.now_ms(), 1000);
    EXPECT_EQ(m.inkey(), "k");  // typed during the wait, still queued
    // The second tone ends at 1500 and the quarter note after it at 2000, so by 6000 the queue is
    // silent.
    m.pause_ms(5000);
    const std::int64_t before = m.now_ms();
    m.tone(500, 1);  // nothing sounds any more: at once
    EXPECT_EQ(m.now_ms(), before);
}

TEST(SimMachine, PrinterLogAndStatus) {
    SimMachine sim;
    Machine& m = sim.machine();
    EXPECT_EQ(m.printer_status(), printer_ready);
    m.lprint("JANE  9  18  3");
    // An empty line is logged like any other, which makes two printed lines in one run.
    m.lprint("");
    m.end_print_run();
    sim.set_printer_status(0x57);
    EXPECT_EQ(m.printer_status(), 0x57);
    EXPECT_EQ(sim.printed().size(), 2u);
    EXPECT_EQ(sim.print_runs(), 1u);
}

// One key decides how the program leaves: n asks for a program that is not registered, q ends the
// suite, and any other key hands over to other.exe. The calls have no return behind them because
// they leave run() by unwinding; if end_program came back, q would go on to start other.exe.
class Chaining : public Program {
  public:
    explicit Chaining(Machine& m) : m_m(m) {}
    void run() override {
        Key k = m_m.get_key();
        if (k == "n") m_m.start_program("NOWHERE.EXE");
        if (k == "q") m_m.end_program();
        m_m.start_program("other.exe");
    }

  private:
    Machine& m_m;
};

TEST(Runner, StartingAProgramUnwindsAndUnknownNamesAreFailure53) {
    ProgramRegistry registry;
    registry.add("first", "FIRST.EXE", [](Machine& m) { return std::make_unique<Chaining>(m); });
    registry.add("other", "OTHER.EXE", [](Machine& m) { return std::make_unique<Chaining>(m); });
    SimMachine sim(registry);
    sim.type("o");
    RunOutcome out = run_program(sim, "FIRST");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    // The program asked for "other.exe", but the outcome carries the short name it was registered
    // under. Letter case does not matter, in the file name or in "FIRST" above.
    EXPECT_EQ(out.next, "other");

    sim.type("n");
    try {
        run_program(sim, "first");
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), fail::file_not_found);
    }

    // The runner follows the chain until a program ends the suite.
    sim.type("oq");
    run_suite(sim.machine(), "first");
    EXPECT_EQ(sim.keys_left(), 0u);
    // With no keys left, run_program reports the wait as an outcome where a direct get_key would
    // throw OutOfInput.
    EXPECT_EQ(run_program(sim, "first").how, RunOutcome::How::WaitingForInput);
}

// Writes a farewell and hands over without waiting for anything.
class Farewell : public Program {
  public:
    explicit Farewell(Machine& m) : m_m(m) {}
    void run() override {
        // This is the last wait, and it comes before the text is printed, so no later read can
        // show the farewell. It reaches the terminal only if ending or handing over presents the
        // screen.
        const Key k = m_m.get_key();
        m_m.screen().clear();
        m_m.screen().print(k == "q" ? "Goodbye." : "Just a moment please.", End::Stay);
        if (k == "q") m_m.end_program();
        m_m.start_program("OTHER.EXE");
    }

  private:
    Machine& m_m;
};

TEST(Runner, TheLastTextReachesTheTerminalBeforeAHandOverOrAnEnd) {
    ProgramRegistry registry;
    registry.add("first", "FIRST.EXE", [](Machine& m) { return std::make_unique<Farewell>(m); });
    registry.add("other", "OTHER.EXE", [](Machine& m) { return std::make_unique<Farewell>(m); });
    SimMachine sim(registry);
    std::string last_shown;
    // Each presentation overwrites the last, so what remains is the first row as the terminal was
    // left showing it.
    sim.on_present(
        [&](const Screen& screen, std::int64_t) { last_shown = row_trimmed(screen, 1); });
    for (const char* key : {"o", "q"}) {
        sim.type(key);
        // run_program runs just the one program, so after o the text is still that of first, not
        // of the program it hands over to.
        run_program(sim, "first");
        EXPECT_EQ(last_shown, *key == 'q' ? "Goodbye." : "Just a moment please.") << key;
    }
}

}  // namespace
}  // namespace clv
