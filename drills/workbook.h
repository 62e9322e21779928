// The students' workbook: the text they type from, beside the keyboard. Built
// from the menu files and the 48 lesson files, so it always matches them.
#pragma once

#include <string>
#include <vector>

namespace clv {
class Disk;
}

namespace clv::drills {

// The workbook as plain text lines (no line ends): a first page on how to type
// from it and how to print it, then each exercise on a page of its own (its
// first line starts with a form feed) under its number, title, topic and
// letter, its 24 lines numbered and the progress check's lines 17-24 marked.
// Failures of the course files as they are raised.
std::vector<std::string> workbook_lines(Disk& data);

}  // namespace clv::drills
