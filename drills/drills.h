// SPDX-License-Identifier: MIT
// DRILLS, the hub of the suite: the bulletin board, sign-in, report card, lesson
// menus and the exercise engine. This is the folder's one exported header: the
// program for the suite's registry, and the students' workbook for --workbook.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv {
class Disk;
}

namespace clv::drills {

std::unique_ptr<clv::Program> make_drills(clv::Machine& machine);

// Add DRILLS ("drills", "DRILLS.EXE") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

// The students' workbook: the text they type from, beside the keyboard, built
// from the menu files and the 48 lesson files, so it always matches them. Plain
// text lines (no line ends): a first page on how to type from it and how to
// print it, then each exercise on a page of its own (its first line starts with
// a form feed) under its number, title, topic and letter, its 24 lines numbered
// and the progress check's lines 17-24 marked. Failures of the course files as
// they are raised.
std::vector<std::string> workbook_lines(Disk& data);

}  // namespace clv::drills
