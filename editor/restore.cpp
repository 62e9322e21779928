// SPDX-License-Identifier: MIT
// Restore: the reference copy the class was installed with put back over the
// working file, after two confirmations.
#include <string>

#include "editor/prompts.h"
#include "editor/stages.h"

namespace clv::exams {

Stage restore(ExamsState& s) {
    s.step = Step::Restore;
    const std::string kind(kind_name(s.kind));
    open_screen(s.m, Box{2, 8, 6, 58});
    show(s.m.screen(), 4, 15, "Option o     Oops Option for " + kind);
    show(s.m.screen(), 5, 28, "Esc for " + kind + " Submenu");
    show(s.m.screen(), 8, 15, "The Oops option inserts the original " + kind);
    show(s.m.screen(), 9, 15, "file in place of what you created.");
    show(s.m.screen(), 11, 15, "OK to replace  Y/N?");
    if (answer_of(s.m.get_key()) == Answer::Yes) {
        show(s.m.screen(), 12, 15, "Are you sure  Y/N?");
        if (answer_of(s.m.get_key()) == Answer::Yes) return Stage::RestoreRead;
    }
    show(s.m.screen(), 18, 15, "OK, we'll leave the " + kind + " file alone.");
    press_any_key(s);
    return Stage::SubMenu;
}

Stage restore_read(ExamsState& s) {
    const bool exam = s.kind == Kind::Exams;
    s.step = exam ? Step::OpenExamCopy : Step::OpenWordCopy;
    const std::string bytes = s.m.disk().read(reference_file(s.kind));
    // The copy is read in full before the working file is touched.
    s.step = exam ? Step::ReadExamCopy : Step::ReadWordCopy;
    s.entries() = parse_reference_lines(bytes, entry_count(s.kind));
    return Stage::RestoreWrite;
}

Stage restore_write(ExamsState& s) {
    s.step = s.kind == Kind::Exams ? Step::WriteExam : Step::WriteWords;
    write_user_file(s.m.disk(), s.kind, s.entries());
    s.step = Step::Restore;
    show(s.m.screen(), 17, 15, "Original " + std::string(kind_name(s.kind)) + " file re-created!");
    press_any_key(s);
    return Stage::SubMenu;
}

}  // namespace clv::exams
