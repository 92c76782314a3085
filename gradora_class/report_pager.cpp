/*
 * Turns the report into screen lines of equal width once, then draws a view of them and waits for
 * a key, over and over until Esc. The only state that changes is the index of the first line
 * shown, kept between 0 and the last full view.
 */
#include "gradora_class/report_pager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard/key.h"
#include "console/screen/codepage437.h"
#include "scores/gradora_state.h"

namespace gradora {
namespace {

// The view takes rows 1 to 23 and the status row 25; row 24 is left as clear_screen made it.
constexpr int kLinesInView = 23;

std::vector<std::string> screen_lines(std::string_view utf8_text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < utf8_text.size()) {
    // Without a further line end the line runs to the end of the text. A final line end adds no
    // empty line, since start then equals the size.
    const std::size_t end = std::min(utf8_text.find('\n', start), utf8_text.size());
    std::string line = console::cp437::from_utf8(utf8_text.substr(start, end - start));
    // Done after the conversion, when a character is one byte. Longer lines are cut, and shorter
    // ones padded so that they cover what the last view left.
    line.resize(79, ' ');
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void draw(GradoraState& g, const std::vector<std::string>& lines, std::size_t first) {
  auto& c = g.console();
  c.set_cursor_visible(false);
  c.set_colour(g.ui.colours.text, g.ui.colours.background);
  for (int row = 0; row < kLinesInView; ++row) {
    const std::size_t index = first + static_cast<std::size_t>(row);
    c.move_cursor(row + 1, 1);
    c.put_text(index < lines.size() ? lines[index] : std::string(79, ' '));
  }
  c.set_colour(g.ui.colours.prompt, g.ui.colours.background);
  c.move_cursor(25, 1);
  std::string status = "ITEM ANALYSIS  LINES " + std::to_string(first + 1) + "-" +
                       std::to_string(std::min(first + kLinesInView, lines.size())) + " OF " +
                       std::to_string(lines.size()) + "   ARROWS PGUP PGDN HOME END   ESC BACK";
  status.resize(79, ' ');
  c.put_text(status);
}

}  // namespace

void show_report_pages(GradoraState& g, std::string_view utf8_text) {
  const std::vector<std::string> lines = screen_lines(utf8_text);
  const std::size_t page = kLinesInView;
  // For 50 lines this is 27; a report of 23 lines or fewer gives 0 and does not scroll.
  const std::size_t last_first = lines.size() > page ? lines.size() - page : 0;
  std::size_t first = 0;
  g.console().clear_screen();
  for (;;) {
    draw(g, lines, first);
    const console::Key key = g.console().next_key();
    if (console::is_key(key, console::key::escape)) {
      return;
    }
    if (!console::is_extended(key)) {
      continue;
    }
    switch (static_cast<unsigned char>(key[1])) {
      case console::scan::up:
        first = first > 0 ? first - 1 : 0;
        break;
      case console::scan::down:
        first = std::min(first + 1, last_first);
        break;
      case console::scan::page_up:
        // Compared before subtracting, because the index is unsigned and would wrap below 0: from
        // 10, PgUp goes to 0.
        first = first > page ? first - page : 0;
        break;
      case console::scan::page_down:
        first = std::min(first + page, last_first);
        break;
      case console::scan::home:
        first = 0;
        break;
      case console::scan::end:
        first = last_first;
        break;
      default:
        break;
    }
  }
}

}  // namespace gradora
