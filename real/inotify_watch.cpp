// SPDX-License-Identifier: MIT
// inotify on the watched folders, polled with standard input.
#include "real/inotify_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

namespace clv::real {

namespace {

bool on_network(const std::filesystem::path& dir) {
    struct statfs fs {};
    if (statfs(dir.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969UL:      // NFS
        case 0x517BUL:      // SMB
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
        case 0x01021997UL:  // 9P
        case 0x65735546UL:  // FUSE
        case 0x5346414FUL:  // AFS
        case 0x73757245UL:  // Coda
            return true;
        default:
            return false;
    }
}

class InotifyWatch final : public FolderWatch {
  public:
    InotifyWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~InotifyWatch() override {
        if (m_fd >= 0) close(m_fd);
    }
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;

    bool watch(const std::filesystem::path& dir) override {
        if (m_fd < 0 || on_network(dir)) return false;
        constexpr std::uint32_t mask = IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM |
                                       IN_CREATE | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF |
                                       IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
        const int wd = inotify_add_watch(m_fd, dir.c_str(), mask);
        if (wd < 0) return false;
        // Two names of one folder share its watch: a change tells both.
        std::vector<std::filesystem::path>& names = m_folders[wd];
        if (std::find(names.begin(), names.end(), dir) == names.end()) names.push_back(dir);
        return true;
    }

    std::vector<std::filesystem::path> told_folders() const override {
        if (m_overflow) return {};
        std::vector<std::filesystem::path> out;
        for (const int wd : m_told) {
            const auto it = m_folders.find(wd);
            if (it != m_folders.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        }
        return out;
    }

    bool wait(std::optional<std::int64_t> timeout_ms) override {
        m_told.clear();
        m_overflow = false;
        if (drain()) return true;
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m_fd, POLLIN, 0}};
        const nfds_t count = m_fd >= 0 ? 2 : 1;
        int timeout = -1;
        if (timeout_ms) {
            const std::int64_t left = *timeout_ms;
            timeout = left <= 0 ? 0 : static_cast<int>(left > 3'600'000 ? 3'600'000 : left);
        }
        // A signal ends the wait (EINTR) and the terminal's next read sees it.
        poll(fds, count, timeout);
        return drain();
    }

  private:
    // Read what inotify told, noting the folders; whether it told anything.
    bool drain() {
        if (m_fd < 0) return false;
        bool told = false;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            told = true;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                inotify_event e;
                std::copy_n(buffer + at, sizeof e, reinterpret_cast<char*>(&e));
                // Events were lost: which folders changed is not known.
                if ((e.mask & IN_Q_OVERFLOW) != 0U) m_overflow = true;
                if (e.wd >= 0 && std::find(m_told.begin(), m_told.end(), e.wd) == m_told.end())
                    m_told.push_back(e.wd);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e.len);
            }
        }
        return told;
    }

    int m_fd;
    std::map<int, std::vector<std::filesystem::path>> m_folders;  // by watch
    std::vector<int> m_told;  // the watches the last wait told of
    bool m_overflow = false;
};

}  // namespace

std::unique_ptr<FolderWatch> make_inotify_watch() { return std::make_unique<InotifyWatch>(); }

}  // namespace clv::real
