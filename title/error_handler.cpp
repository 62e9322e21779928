// TITLE's one error handler: whatever failed (a missing settings file, say),
// the student sees a short notice, presses a key and the title starts over.
#include "common/screen.h"
#include "title/sequence.h"

namespace clv::title {

Stage handle_failure(TitleState& s, const Failure& failure) {
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    s.m.beep();
    s.m.flush_keys();
    show(screen, 10, 10, "A computer error has just occurred.");
    // A link or a FIFO in the place of a class file is named.
    if (failure.code() == fail::not_regular_file)
        show(screen, 11, 10, not_regular_file_message(failure.file()));
    show(screen, 12, 10, "Press any key.");
    s.m.get_key();
    return Stage::Start;
}

}  // namespace clv::title
