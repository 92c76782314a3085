#pragma once

#include <string_view>

#include "console/pdf/pdf_document.h"
#include "console/printer/item_analysis_chart.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;

namespace console::pdf {

// Where the item analysis's drawings stand on their page, in points from
// the page's top left corner: the histogram of the scores above, the
// item map below it.
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};
struct ItemAnalysisPage {
  double left = 0, top = 0;  // of the heading
  Box histogram;             // the bars' area, without the axes' labels
  Box item_map;              // p from 0 at the left to 1; D from 1 at the top to -1
};
ItemAnalysisPage item_analysis_page(const Paper& paper, const PdfPageLayout& layout);

// Where a page of the exam stands on the item map.
double map_x(const ItemAnalysisPage& page, int p_hundredths);
double map_y(const ItemAnalysisPage& page, int d_hundredths);
// The height of a band's bar: the fullest band fills the histogram.
double bar_height(const ItemAnalysisPage& page, const ItemAnalysisChart& chart, int band);

// Draws both on the page `cr` stands on, their labels in the sheets' font
// through `context`, searchable; `heading` above them.
void draw_item_analysis(cairo_t* cr, PangoContext* context, const ItemAnalysisPage& page,
                        std::string_view heading, const ItemAnalysisChart& chart);

}  // namespace console::pdf
