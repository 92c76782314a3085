#pragma once

#include "console/printer/pdf_page_layout.h"

namespace console::pdf {

// The paper from libpaper (PAPERSIZE, then /etc/papersize): A4 or Letter,
// any other or none is A4. In points.
struct Paper {
  double width_pt;
  double height_pt;
};
Paper paper_from_settings();

// The lines' layout on `paper` in DejaVu Sans Mono.
PdfPageLayout layout_on(const Paper& paper);

// Writes `text` as a PDF document to `fd`, each of its pages on one page
// of `paper` as `layout` (layout_on(paper)) sets the lines, the font
// embedded as a searchable subset. Returns 0, or the errno of the write
// that failed.
int write_pdf(const PdfText& text, const Paper& paper, const PdfPageLayout& layout, int fd);

// Gives back what pango, cairo and fontconfig keep for the life of the
// process, so that a leak check at the helper's end sees only real leaks.
void release_font_caches();

}  // namespace console::pdf
