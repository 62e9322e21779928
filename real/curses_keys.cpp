// SPDX-License-Identifier: MIT
// Keys: the bytes the keyboard sends decoded into the machine's queue, and the
// waits in ppoll() on the terminal, the signal pipe and the lock-key source.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "real/curses_terminal.h"

namespace clv::real {

void CursesTerminal::read_input(KeyQueue& keys, short revents) {
    if (revents == 0) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        if (poll(&pfd, 1, 0) <= 0) return;
        revents = pfd.revents;
    }
    if ((revents & POLLNVAL) != 0) gone();
    char buffer[4096];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Readable with nothing to read: the end of the input (a hang-up), or an error.
    if (n <= 0) gone();
    // The vector keeps its storage from one key to the next: a key costs no
    // allocation.
    m_decoded.clear();
    m_input.add(std::string_view(buffer, static_cast<std::size_t>(n)), m_clock.now_us(), m_decoded);
    queue_decoded(keys);
}

void CursesTerminal::queue_decoded(KeyQueue& keys) {
    for (Key& key : m_decoded) {
        if (key == keys::insert) m_locks.toggle_insert();
        keys.push_back(std::move(key));
        ++m_keys_taken;
    }
}

bool CursesTerminal::finish_input(KeyQueue& keys) {
    if (!m_input.cut_short()) return false;
    m_decoded.clear();
    if (!m_input.settle(m_clock.now_us(), m_decoded)) return false;
    queue_decoded(keys);
    return true;
}

bool CursesTerminal::take_keys(KeyQueue& keys, Look look) {
    check_alive();
    const std::uint64_t before = m_keys_taken;
    if (look == Look::Keyboard) {
        read_input(keys);
        if (m_keys_taken == before && !finish_input(keys) && m_input.cut_short()) {
            // A key typed before this read is still cut short (a lone Esc, most
            // likely, read only now after a pause that read nothing): the read
            // lasts until it is decided, at most the escape delay, so the Esc
            // is seen here and not by a later read, or thrown away by a discard.
            wait_until_us(Wake::Key, m_input.read_deadline_us(m_clock.now_us()), keys);
        }
        check_alive();
    }
    if (m_keys_taken == before) finish_input(keys);
    return m_keys_taken != before;
}

void CursesTerminal::nothing_read(KeyQueue& keys) {
    // A loop of bare reads takes a millisecond a read, as on the simulated
    // machine, instead of spinning; a key ends the wait at once.
    wait_until_us(Wake::Key, m_clock.now_us() + 1000, keys);
}

void CursesTerminal::wait(Wake wake, std::optional<std::int64_t> deadline_ms, KeyQueue& keys) {
    wait_until_us(
        wake, deadline_ms ? std::optional<std::int64_t>(*deadline_ms * 1000) : std::nullopt, keys);
}

void CursesTerminal::wait_until_us(Wake wake, std::optional<std::int64_t> deadline_us,
                                   KeyQueue& keys) {
    const std::uint64_t before = m_keys_taken;
    LockSource* source = wake == Wake::KeyOrStatus ? m_locks.source() : nullptr;
    const std::uint8_t status_before = source ? m_locks.read() : 0;
    for (;;) {
        check_alive();
        bool stopped = follow_stop();
        if (follow_resize() || stopped) show();
        if (m_keys_taken != before) return;
        if (finish_input(keys) && m_keys_taken != before) return;
        if (source && m_locks.read() != status_before) return;
        std::int64_t timeout_us = -1;
        if (deadline_us) {
            timeout_us = *deadline_us - m_clock.now_us();
            if (timeout_us <= 0) return;
        }
        if (m_input.cut_short()) {
            // The rest of a key may still come: wait no longer than the escape delay.
            const std::int64_t rest_us = m_input.decided_at_us() - m_clock.now_us();
            if (timeout_us < 0 || rest_us < timeout_us)
                timeout_us = std::max<std::int64_t>(rest_us, 0);
        }
        pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {m_signals.fd(), POLLIN, 0}, {-1, POLLIN, 0}};
        nfds_t count = 2;
        if (source) {
            if (source->event_fd() >= 0) {
                fds[2].fd = source->event_fd();
                count = 3;
            } else {
                std::int64_t poll_us = source->poll_interval_ms() * 1000LL;
                if (timeout_us < 0 || poll_us < timeout_us) timeout_us = poll_us;
            }
        }
        timespec ts{};
        timespec* tsp = nullptr;
        if (timeout_us >= 0) {
            ts.tv_sec = static_cast<time_t>(timeout_us / 1000000);
            ts.tv_nsec = static_cast<long>(timeout_us % 1000000) * 1000;
            tsp = &ts;
        }
        int n = ppoll(fds, count, tsp, nullptr);
        if (n < 0) {
            if (errno == EINTR) continue;
            gone();
        }
        if ((fds[1].revents & POLLIN) != 0) m_signals.drain();
        if (fds[0].revents != 0) read_input(keys, fds[0].revents);
        if (count == 3 && fds[2].revents != 0) source->take_events();
    }
}

}  // namespace clv::real
