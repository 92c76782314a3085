/*
 * Sizes the type so that a full line fills the paper between its margins, and cuts a sheet's text
 * into pages.
 */
#include "console/printer/pdf_page_layout.h"

#include <algorithm>
#include <cmath>

namespace console {

PdfPageLayout pdf_page_layout(double paper_width_pt, double paper_height_pt, double advance_em,
                              double line_height_em) {
  PdfPageLayout layout;
  layout.margin_pt = PdfPageLayout::least_margin_pt;
  const double printable_width = paper_width_pt - 2 * layout.margin_pt;
  // For paper 595.28 pt wide and an advance of 0.6, 510.24 pt are printable, and 510.24 / (80 *
  // 0.6) gives type of about 10.6 pt.
  layout.font_size_pt = printable_width / (PdfPageLayout::columns * advance_em);
  layout.line_height_pt = layout.font_size_pt * line_height_em;
  const double printable_height = paper_height_pt - 2 * layout.margin_pt;
  layout.lines_per_page =
      std::max(1, static_cast<int>(std::floor(printable_height / layout.line_height_pt)));
  return layout;
}

std::vector<std::vector<std::string>> pages_of_sheet(std::string_view utf8_sheet,
                                                     int lines_per_page) {
  std::vector<std::vector<std::string>> pages(1);
  while (!utf8_sheet.empty()) {
    const std::size_t end = std::min(utf8_sheet.find('\n'), utf8_sheet.size());
    // A new page waits for a line to put on it, so a sheet that just fills its page leaves no
    // blank one behind. An empty sheet still gives one page without lines.
    if (static_cast<int>(pages.back().size()) == lines_per_page) {
      pages.emplace_back();
    }
    pages.back().emplace_back(utf8_sheet.substr(0, end));
    utf8_sheet.remove_prefix(std::min(end + 1, utf8_sheet.size()));
  }
  return pages;
}

}  // namespace console
