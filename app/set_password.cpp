// SPDX-License-Identifier: MIT
#include "app/set_password.h"

#include <termios.h>
#include <unistd.h>

#include "app/class_settings.h"
#include "app/words.h"
#include "classdir/lab.h"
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

// Takes characters up to the line end, which is consumed but not kept. A blank line leaves the
// text empty and so gives None, just like an input that ended at once; a last line without a line
// end still counts as Text.
Line read_line(std::FILE* in) {
    Line line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') break;
        line.text.push_back(static_cast<char>(c));
        // The test follows the append, so 200 characters pass and the 201st ends the reading. The
        // rest of the line stays unread in the stream.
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
    // If the terminal's modes cannot be read, the line is still taken, but the echo stays as it
    // was and nothing is put back afterwards.
    const bool quiet = tcgetattr(fd, &modes) == 0;
    if (quiet) {
        termios hidden = modes;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // With ECHO off, ECHONL still shows the typed line end, so the next prompt or message
        // starts on a line of its own.
        hidden.c_lflag |= ECHONL;
        // TCSAFLUSH drops input not yet read, so keys typed ahead of the prompt do not become part
        // of the password.
        tcsetattr(fd, TCSAFLUSH, &hidden);
    }
    Line line = read_line(in);
    if (quiet) tcsetattr(fd, TCSAFLUSH, &modes);
    return line;
}

}  // namespace

int set_password_command(const std::filesystem::path& class_dir, std::FILE* in, std::FILE* out,
                         std::FILE* err, PasswordHasher& hasher) {
    auto refuse = [&](const std::string& why) {
        const std::string line = "clavitor: " + why + "\n";
        std::fwrite(line.data(), 1, line.size(), err);
        return 1;
    };
    Disk disk(class_dir);
    if (!disk.find(settings_file)) {
        // The 1 that refuse returns is dropped here, because a missing class directory has its own
        // exit status.
        refuse(
            "no CONTROLS file here, so this is not a class directory: change into the class "
            "directory first");
        return 2;
    }
    ClassesToChange classes;
    try {
        // The classes are found before the prompt, so a failure here is reported before anyone
        // types a password.
        classes = classes_to_change(class_dir);
    } catch (const Failure& f) {
        return refuse(failure_in_words(f, lab_file) + "; nothing changed");
    }
    Line typed;
    if (isatty(fileno(in)) != 0) {
        typed = ask_hidden(in, err, "New password for the command module (2-12 letters): ");
        // Only a line with text is asked for again; an empty or overlong first line goes straight
        // to the refusals below.
        if (typed.kind == Line::Kind::Text) {
            const Line again = ask_hidden(in, err, "Type it again: ");
            if (again.kind != Line::Kind::Text || again.text != typed.text) {
                return refuse("the two passwords differ; nothing changed");
            }
        }
    } else {
        typed = read_line(in);
    }
    if (typed.kind == Line::Kind::TooLong) {
        return refuse("the password is too long (a password is 2 to 12 letters); nothing changed");
    }
    if (typed.kind == Line::Kind::None) return refuse("no password given; nothing changed");
    const NameCheck check = check_name(typed.text);
    if (check.fault != NameFault::None) {
        return refuse("a password is 2 to 12 letters; nothing changed");
    }
    // The password library is there before any class is changed.
    try {
        (void)hasher.hash(check.name);
    } catch (const Failure& f) {
        return refuse("the password cannot be stored (" + f.detail() + "); nothing changed");
    }
    // The update runs once for each class it is given and hands the hasher on, so the trial hash
    // above is never what gets stored.
    return change_every_class(
        classes,
        [&](Disk& d) {
            update_settings(
                d, [&](Settings& settings) { set_password(hasher, settings, check.name); });
        },
        "The command module's password is changed", [] { return std::string(); }, out, err);
}

}  // namespace clv
