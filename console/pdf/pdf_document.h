#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/printer/item_analysis_chart.h"
#include "console/printer/pdf_page_layout.h"

namespace console::pdf {

// The paper from libpaper (PAPERSIZE, then /etc/papersize): A4 or Letter,
// any other or none is A4. In points.
struct Paper {
  double width_pt;
  double height_pt;
};
Paper paper_from_settings();

// The font every sheet is set in.
inline constexpr const char* sheet_font = "DejaVu Sans Mono";

// The paper, the font and the lines' layout on it, found once for a run
// whose documents all share them. Raises ConsoleError 25 naming the font
// when fontconfig finds no monospaced face of it: a sheet set in another
// face would lose its columns, and one set in none would be blank.
class Typesetting {
 public:
  explicit Typesetting(const Paper& paper);
  ~Typesetting();
  Typesetting(const Typesetting&) = delete;
  Typesetting& operator=(const Typesetting&) = delete;

  const Paper& paper() const { return paper_; }
  const PdfPageLayout& layout() const { return layout_; }

  struct Fonts;
  Fonts& fonts() const { return *fonts_; }

 private:
  Paper paper_;
  std::unique_ptr<Fonts> fonts_;
  PdfPageLayout layout_;
};

// One PDF document written to `fd` as it grows, the font embedded as a
// searchable subset: begin with the constructor, add sheets, finish.
class Document {
 public:
  Document(const Typesetting& typesetting, int fd, const std::string& utf8_title);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // A sheet's lines ("\n" ends each, UTF-8) from a page of their own, on
  // as many pages as they need.
  void add_sheet(std::string_view utf8_sheet);
  // A page of an item analysis's drawings, `utf8_heading` above them.
  void add_chart(std::string_view utf8_heading, const ItemAnalysisChart& chart);
  // Ends the document: 0, or the errno of the write that failed.
  int finish();

  struct Surface;

 private:
  const Typesetting& typesetting_;
  std::unique_ptr<Surface> surface_;
};

// Gives back what pango, cairo and fontconfig keep for the life of the
// process, so that a leak check at the helper's end sees only real leaks.
// Nothing of theirs may be in use then.
void release_font_caches();

}  // namespace console::pdf
