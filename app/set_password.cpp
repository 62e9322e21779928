#include "app/set_password.h"

#include <termios.h>
#include <unistd.h>

#include "common/disk.h"
#include "common/failure.h"
#include "common/names.h"
#include "common/password.h"
#include "common/settings.h"

namespace clv {

namespace {

// One line without its line end; empty at the end of input.
std::optional<std::string> read_line(std::FILE* in) {
    std::string line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') return line;
        line.push_back(static_cast<char>(c));
        if (line.size() > 200) return std::nullopt;  // no password is that long
    }
    if (line.empty()) return std::nullopt;
    return line;
}

// At a terminal: the prompt, then the line typed without echo.
std::optional<std::string> ask_hidden(std::FILE* in, std::FILE* prompts, const char* prompt) {
    std::fputs(prompt, prompts);
    std::fflush(prompts);
    termios modes{};
    const int fd = fileno(in);
    const bool quiet = tcgetattr(fd, &modes) == 0;
    if (quiet) {
        termios hidden = modes;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        hidden.c_lflag |= ECHONL;
        tcsetattr(fd, TCSAFLUSH, &hidden);
    }
    std::optional<std::string> line = read_line(in);
    if (quiet) tcsetattr(fd, TCSAFLUSH, &modes);
    return line;
}

}  // namespace

std::optional<std::string> set_class_password(std::FILE* in, std::FILE* prompts,
                                              PasswordHasher& hasher) {
    Disk disk(".");
    if (!disk.find(settings_file)) {
        return "no CONTROLS file here: change into the class directory first";
    }
    std::optional<std::string> typed;
    if (isatty(fileno(in)) != 0) {
        typed = ask_hidden(in, prompts, "New password for the command module (2-12 letters): ");
        std::optional<std::string> again = ask_hidden(in, prompts, "Type it again: ");
        if (!typed || !again || *typed != *again) {
            return "the two passwords differ; nothing changed";
        }
    } else {
        typed = read_line(in);
    }
    if (!typed) return "no password given; nothing changed";
    const NameCheck check = check_name(*typed);
    if (check.fault != NameFault::None) {
        return "a password is 2 to 12 letters; nothing changed";
    }
    try {
        update_settings(disk,
                        [&](Settings& settings) { set_password(hasher, settings, check.name); });
    } catch (const Failure& f) {
        return std::string("CONTROLS could not be written (") + f.what() + "); nothing changed";
    }
    return std::nullopt;
}

}  // namespace clv
