// The students' workbook: the text they type from, beside the keyboard. Built
// from the menu files and the 48 lesson files, so it always matches them.
#pragma once

#include <string>
#include <vector>

namespace clv {
class Disk;
}

namespace clv::drills {

// The workbook as plain text lines (no line ends): each topic under its title,
// each exercise under its letter and title, its 24 lines numbered, the progress
// check's lines 17-24 marked. Failures of the course files as they are raised.
std::vector<std::string> workbook_lines(Disk& data);

}  // namespace clv::drills
