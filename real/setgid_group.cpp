// SPDX-License-Identifier: MIT
// The set-group-ID start-up, and the group held around class file calls.
#include "real/setgid_group.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace clv::real {

namespace {

bool all_of(std::string_view text, std::string_view allowed_extra) {
    for (char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain && allowed_extra.find(c) == std::string_view::npos) return false;
    }
    return true;
}

[[noreturn]] void cannot_give_back() {
    static constexpr char message[] = "clavitor: cannot give the group back; stopping\n";
    (void)::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(125);
}

}  // namespace

std::optional<gid_t> let_go_of_group_at_start() {
    const gid_t real = ::getgid();
    const gid_t effective = ::getegid();
    if (real == effective) return std::nullopt;
    if (::setegid(real) != 0) cannot_give_back();
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    return effective;
}

std::optional<gid_t> system_clavitor_group() {
    const struct group* g = ::getgrnam("clavitor");
    if (!g) return std::nullopt;
    return g->gr_gid;
}

void give_up_group() {
    const gid_t real = ::getgid();
    if (::setresgid(real, real, real) != 0) cannot_give_back();
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
}

bool kept_variable(std::string_view name, std::string_view value) {
    if (value.empty() || value.size() > 200) return false;
    if (name == "TERM") return value.size() <= 64 && all_of(value, "._+-");
    if (name == "LANG" || name == "LC_ALL" || name == "LC_CTYPE" || name == "LC_MESSAGES" ||
        name == "LC_TIME" || name == "LC_NUMERIC" || name == "LC_COLLATE") {
        return value.size() <= 64 && all_of(value, "._@-_");
    }
    // A zone's name, never a path to a file of zones.
    if (name == "TZ") return value.size() <= 64 && all_of(value, "_+-,:") && value[0] != ':';
    if (name == "COLUMNS" || name == "LINES") return value.size() <= 4 && all_of(value, "");
    if (name == "USER" || name == "LOGNAME") return value.size() <= 32 && all_of(value, "._-");
    // The seat's address on ssh.
    if (name == "SSH_CONNECTION" || name == "SSH_CLIENT") return all_of(value, " .:%");
    // The account's own sound server, found by its run-time folder alone.
    if (name == "XDG_RUNTIME_DIR") return value == "/run/user/" + std::to_string(::getuid());
    // A local X display, for the lock keys.
    if (name == "DISPLAY") return value[0] == ':' && all_of(value.substr(1), ".");
    return false;
}

void harden_kept_group() {
    // No core file, and no tracing or /proc/PID/mem by the account that started it.
    const struct rlimit none { 0, 0 };
    ::setrlimit(RLIMIT_CORE, &none);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);

    // Descriptors 0-2 open, so no class file ever becomes standard error; no other.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0) {
            const int null_fd = ::open("/dev/null", O_RDWR);
            if (null_fd < 0) ::_exit(125);
            if (null_fd != fd) {
                ::dup2(null_fd, fd);
                ::close(null_fd);
            }
        }
    }
    if (::close_range(3, ~0U, 0) != 0) {
        const long most = ::sysconf(_SC_OPEN_MAX);
        for (long fd = 3; fd < (most > 0 ? most : 1024); ++fd) ::close(static_cast<int>(fd));
    }

    // Every signal as the system sets it, none blocked; the program installs its own.
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP) continue;
        ::signal(sig, SIG_DFL);
    }
    sigset_t all;
    sigemptyset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);

    // A file size limit below the class files' would cut a write short.
    struct rlimit size {};
    if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur < size.rlim_max) {
        size.rlim_cur = size.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &size);
    }

    // The environment: what passes, checked, and nothing else.
    std::vector<std::string> kept;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        if (kept_variable(entry.substr(0, eq), entry.substr(eq + 1))) kept.emplace_back(entry);
    }
    ::clearenv();
    for (const std::string& entry : kept) {
        const std::size_t eq = entry.find('=');
        ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    ::setenv("PATH", "/usr/bin:/bin", 1);
    // ALSA's and PipeWire's own configuration may load code into the program:
    // sound goes through PulseAudio (or PipeWire's PulseAudio server) alone.
    ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
}

void SetgidGroup::raise(std::string_view, std::string_view) {
    m_umask = ::umask(007);
    if (::setegid(m_group) != 0) {
        ::umask(m_umask);
        throw std::runtime_error(std::string("cannot take the group clavitor: ") +
                                 std::strerror(errno));
    }
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

void SetgidGroup::drop() {
    if (::setegid(::getgid()) != 0) cannot_give_back();
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    ::umask(m_umask);
}

}  // namespace clv::real
