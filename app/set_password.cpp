// SPDX-License-Identifier: MIT
#include "app/set_password.h"

#include <termios.h>
#include <unistd.h>

#include "classdir/names.h"
#include "classdir/password.h"
#include "classdir/settings.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

// No password is longer; a longer line is not read further.
constexpr std::size_t longest_line = 200;

// One line without its line end.
struct Line {
    enum class Kind { Text, None, TooLong };
    Kind kind = Kind::None;  // None: the input ended before any character
    std::string text;
};

Line read_line(std::FILE* in) {
    Line line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') break;
        line.text.push_back(static_cast<char>(c));
        if (line.text.size() > longest_line) {
            line.kind = Line::Kind::TooLong;
            line.text.clear();
            return line;
        }
    }
    if (!line.text.empty()) line.kind = Line::Kind::Text;
    return line;
}

// At a terminal: the prompt, then the line typed without echo.
Line ask_hidden(std::FILE* in, std::FILE* prompts, const char* prompt) {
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
    Line line = read_line(in);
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
    Line typed;
    if (isatty(fileno(in)) != 0) {
        typed = ask_hidden(in, prompts, "New password for the command module (2-12 letters): ");
        if (typed.kind == Line::Kind::Text) {
            const Line again = ask_hidden(in, prompts, "Type it again: ");
            if (again.kind != Line::Kind::Text || again.text != typed.text) {
                return "the two passwords differ; nothing changed";
            }
        }
    } else {
        typed = read_line(in);
    }
    if (typed.kind == Line::Kind::TooLong) {
        return "the password is too long (a password is 2 to 12 letters); nothing changed";
    }
    if (typed.kind == Line::Kind::None) return "no password given; nothing changed";
    const NameCheck check = check_name(typed.text);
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
