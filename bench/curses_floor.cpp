// SPDX-License-Identifier: MIT
// A yardstick for bench/peers.sh: the least an ncursesw program does for a
// typed key of a drill line. It draws the ten lines of an exercise's model
// text, then for every key it reads moves a caret one column along row 12
// and refreshes, set up as the suite's terminal is (the stop key its own, the
// screen once left and taken so that an update is one write, no insert or
// delete of characters, no look for typeahead, the bottom right blank
// invisible, colours on). Whatever a key costs it, ncursesw costs any program
// that draws a caret with it. Esc or the end of input ends it.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

namespace {
void ignore_stop(int) {}
}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    // A handler of the program's own: ncurses then leaves SIGTSTP alone
    // instead of switching its handler off and on around every update.
    std::signal(SIGTSTP, ignore_stop);
    if (!newterm(nullptr, stdout, stdin)) return 1;
    cbreak();
    noecho();
    nonl();
    idcok(stdscr, FALSE);
    typeahead(-1);
    start_color();
    for (int row = 0; row < 10; ++row) {
        mvaddstr(row, 0, "aaa sss ddd fff jjj kkk lll ;;; aaa sss ddd fff jjj kkk lll ;;;");
    }
    attr_on(A_INVIS, nullptr);
    mvaddch(24, 79, ' ');
    attr_off(A_INVIS, nullptr);
    mvaddstr(13, 0, "Line");
    endwin();
    refresh();
    int col = 0;
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&fd, 1, nullptr, nullptr) < 0) break;
        char keys[64];
        const ssize_t got = read(STDIN_FILENO, keys, sizeof keys);
        if (got <= 0 || keys[0] == 27) break;
        mvaddstr(11, col, " ^");
        col = (col + 1) % 70;
        refresh();
    }
    endwin();
    return 0;
}
