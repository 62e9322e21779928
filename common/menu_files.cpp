// Readers of the two menu files.
#include "common/menu_files.h"

#include "common/disk.h"

namespace clv {

TopicTitles read_main_menu(Disk& disk) {
    return first_lines<topic_count + 1>(disk.read(main_menu_file));
}

ExerciseTitles read_sub_menu(Disk& disk) {
    return first_lines<exercise_title_count + 1>(disk.read(sub_menu_file));
}

}  // namespace clv
