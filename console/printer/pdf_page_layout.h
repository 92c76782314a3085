#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// Where the 80 columns of a printed sheet stand on a PDF page: they fill
// the paper's width inside margins of at least 15 mm, and as many lines
// as fit go on a page. Lengths in points (1/72 inch).
struct PdfPageLayout {
  static constexpr int columns = 80;
  static constexpr double least_margin_pt = 15.0 * 72.0 / 25.4;

  double margin_pt = 0;
  double font_size_pt = 0;
  double line_height_pt = 0;
  int lines_per_page = 0;
};

// For a monospace font whose characters advance `advance_em` and whose
// lines stand `line_height_em` apart, in parts of its size.
PdfPageLayout pdf_page_layout(double paper_width_pt, double paper_height_pt, double advance_em,
                              double line_height_em);

// A document of pages of text lines (UTF-8), titled: score sheets, or any
// report of the class.
struct PdfText {
  std::string title;
  std::vector<std::vector<std::string>> pages;
};

// A sheet's lines ("\n" ends each) as pages of at most `lines_per_page`:
// a sheet begins a page of its own and runs on over as many as it needs.
std::vector<std::vector<std::string>> pages_of_sheet(std::string_view utf8_sheet,
                                                     int lines_per_page);

}  // namespace console
