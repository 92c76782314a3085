#pragma once

#include <string_view>

namespace console {
class Console;
}
namespace toolkit {
struct ColourScheme;
}

namespace gradora {

class ClassTable;

// Where the table stands on the 80 x 25 screen: the heading on rows 1 and
// 2, the rows below, row 24 left blank for messages (and for the row a
// 24-row terminal leaves out), the status line or the filter on row 25.
namespace class_screen {
inline constexpr int heading_row = 1;
inline constexpr int columns_row = 2;
inline constexpr int first_table_row = 3;
inline constexpr int rows_in_view = 21;
inline constexpr int message_row = 24;
inline constexpr int status_row = 25;
}  // namespace class_screen

// Draws the whole table: the heading naming the drive and the exam, the
// rows in view with the selected one under the inverse bar, and the status
// line with the count, the mean and the keys; the message row is left as
// it is. The renderer sends only what changed, so a move of the selection
// costs its two bars.
void draw_class_table(console::Console& c, const toolkit::ColourScheme& colours,
                      const ClassTable& table, std::string_view drive_name);

// A word on the message row (cut to fit), in place of the one before;
// an empty text clears it.
void show_table_message(console::Console& c, const toolkit::ColourScheme& colours,
                        std::string_view cp437_text);

// The status line given over to the filter being typed.
void draw_filter_line(console::Console& c, const toolkit::ColourScheme& colours,
                      std::string_view filter);

}  // namespace gradora
