// SPDX-License-Identifier: MIT
// Readers of the two menu files.
#include "classdir/menu_files.h"

#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

// Both readers load the file before parse_class_file is called, so a failure of disk.read arises
// outside that call, while one from first_lines arises inside it.
TopicTitles read_main_menu(Disk& disk) {
    const std::string bytes = disk.read(main_menu_file);
    return parse_class_file(main_menu_file, [&] { return first_lines<topic_count + 1>(bytes); });
}

ExerciseTitles read_sub_menu(Disk& disk) {
    const std::string bytes = disk.read(sub_menu_file);
    return parse_class_file(sub_menu_file,
                            [&] { return first_lines<exercise_title_count + 1>(bytes); });
}

}  // namespace clv
