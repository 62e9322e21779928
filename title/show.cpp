/*
 * Prints text at a given place, turning its video into a foreground and background colour pair.
 */
#include "title/show.h"

namespace clv::title {

void show(Screen& screen, int row, int col, std::string_view text, Video video) {
    screen.locate(row, col);
    switch (video) {
        case Video::Normal:
            screen.color(7, 0);
            break;
        case Video::Reverse:
            screen.color(0, 7);
            break;
        case Video::BrightWhite:
            screen.color(15, 0);
            break;
    }
    screen.print(text, End::Stay);
    // Without this, later direct prints would keep the reverse or bright colours.
    screen.color(7, 0);
}

}  // namespace clv::title
