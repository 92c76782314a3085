/*
 * Draws a one-page item analysis with cairo and Pango: a heading, a histogram of scores in ten
 * bands, and below it a map that places each missed page by its p and D. The layout step turns
 * paper size and margin into two boxes, and the drawing steps place everything from those boxes,
 * through shared functions that convert a count, a p or a D into points. Values of p and D travel
 * as whole hundredths. Drawing runs from back to front, so tints come first and the points last.
 * When D is not meaningful for the chart, its scale and review band are left out and the points
 * share one height.
 */
#include "console/pdf/item_analysis_drawing.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace console::pdf {
namespace {

// Also the bound for indexing the chart's bands, which must hold at least this many; the band
// labels assume each is 10 % wide.
constexpr int kBands = 10;
// Label sizes, in points.
constexpr double kHeadingSize = 11;
constexpr double kLabelSize = 7.5;
constexpr double kNoteSize = 7;
// Room for the axes' labels around each drawing.
constexpr double kAxisRoom = 30;
constexpr double kPointRadius = 2.2;

// Components run from 0 to 1, as cairo takes them.
struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0, 0, 0};
constexpr Colour kBar{0.35, 0.45, 0.62};
constexpr Colour kGrid{0.8, 0.8, 0.8};
constexpr Colour kReview{0.98, 0.80, 0.78};
constexpr Colour kEasy{0.80, 0.90, 0.98};
constexpr Colour kHard{0.99, 0.90, 0.72};

void set_colour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

enum class Anchor { left, centre, right };

// Writes `text` with its top at `y`, its left, middle or right at `x`.
void label(cairo_t* cr, PangoContext* context, double size_pt, double x, double y,
           std::string_view text, Anchor anchor = Anchor::left) {
  // The layout is released on return, since each label makes its own.
  const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_layout_new(context),
                                                                       g_object_unref);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, sheet_font);
  // An absolute size is in the surface's own units, so the font resolution does not scale it;
  // Pango counts in 1/PANGO_SCALE of a unit.
  pango_font_description_set_absolute_size(font, size_pt * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  // The layout has taken its own copy of the description, so it can be freed here.
  pango_font_description_free(font);
  // The length is passed because a string_view need not end in a zero byte.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  int width = 0, height = 0;
  pango_layout_get_size(layout.get(), &width, &height);
  const double shift = anchor == Anchor::left     ? 0
                       : anchor == Anchor::centre ? width / 2.0 / PANGO_SCALE
                                                  : static_cast<double>(width) / PANGO_SCALE;
  // This leaves the context's colour at ink, so whatever is drawn after a label must set its own
  // colour.
  set_colour(cr, kInk);
  cairo_move_to(cr, x - shift, y);
  pango_cairo_show_layout(cr, layout.get());
}

void fill_box(cairo_t* cr, const Colour& c, double left, double top, double width, double height) {
  set_colour(cr, c);
  cairo_rectangle(cr, left, top, width, height);
  cairo_fill(cr);
}

void line(cairo_t* cr, const Colour& c, double width, double x0, double y0, double x1, double y1) {
  set_colour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// The sign is written apart from the whole part, because -5 / 100 is 0 and would lose it: -5 gives
// "-0.05", 120 gives "1.20".
std::string hundredths(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%d.%02d", value < 0 ? "-" : "", std::abs(value) / 100,
                std::abs(value) % 100);
  return text;
}

// At least 1, so that a chart with no students still gives a usable divisor for the bars and the
// axis. The bands must not be empty.
std::int64_t fullest_band(const ItemAnalysisChart& chart) {
  return std::max(1, *std::max_element(chart.bands.begin(), chart.bands.end()));
}

// A step between the count axis's marks: 1, 2 or 5 times a power of ten,
// at most five marks.
std::int64_t count_step(std::int64_t most) {
  for (std::int64_t step = 1;; step *= 10) {
    for (const std::int64_t times : {1, 2, 5}) {
      // Whole-number division: for 12 students, 12 / 1 and 12 / 2 exceed 5 but 12 / 5 is 2, so the
      // step is 5 and the marks are 0, 5 and 10.
      if (most / (step * times) <= 5) {
        return step * times;
      }
    }
  }
}

void draw_histogram(cairo_t* cr, PangoContext* context, const ItemAnalysisPage& page,
                    const ItemAnalysisChart& chart) {
  const Box& box = page.histogram;
  const std::int64_t most = fullest_band(chart);
  label(cr, context, kLabelSize, box.left, box.top - kAxisRoom / 2 - kLabelSize,
        "SCORES: STUDENTS IN EACH BAND OF 10 %");
  // The axis ends at the fullest band rather than at a round number, so the top mark may lie below
  // the box's top edge: with 12 students the mark 10 sits at 10/12 of the height.
  for (std::int64_t count = 0; count <= most; count += count_step(most)) {
    const double y =
        box.top + box.height - box.height * static_cast<double>(count) / static_cast<double>(most);
    line(cr, kGrid, 0.4, box.left, y, box.left + box.width, y);
    label(cr, context, kLabelSize, box.left - 4, y - kLabelSize / 2, std::to_string(count),
          Anchor::right);
  }
  const double slot = box.width / kBands;
  for (int band = 0; band < kBands; ++band) {
    const double height = bar_height(page, chart, band);
    const double left = box.left + slot * band;
    // A tenth of the slot stays free on either side of the bar, and y grows downwards, so the
    // bar's top is the box's bottom less its height.
    fill_box(cr, kBar, left + slot * 0.1, box.top + box.height - height, slot * 0.8, height);
    if (chart.bands[band] > 0) {
      label(cr, context, kLabelSize, left + slot / 2,
            box.top + box.height - height - kLabelSize - 2, std::to_string(chart.bands[band]),
            Anchor::centre);
    }
    // The last band also takes in a full score, hence "90-100" where the others end in ".9".
    label(cr, context, kLabelSize, left + slot / 2, box.top + box.height + 3,
          band < kBands - 1 ? std::to_string(band * 10) + "-" + std::to_string(band * 10 + 9) + ".9"
                            : std::string("90-100"),
          Anchor::centre);
  }
  // Drawn after the bars so that the base line stays visible over their lower edges.
  line(cr, kInk, 0.8, box.left, box.top + box.height, box.left + box.width, box.top + box.height);
}

// The tints are opaque and must come before the grid and the points, which they would otherwise
// hide. Their edges and the numbers in their labels come from the same thresholds.
void shade_bands(cairo_t* cr, PangoContext* context, const ItemAnalysisPage& page,
                 const ItemAnalysisChart& chart) {
  const Box& box = page.item_map;
  const double right = box.left + box.width, bottom = box.top + box.height;
  const double hard = map_x(page, hard_below_p_hundredths);
  const double easy = map_x(page, easy_above_p_hundredths);
  fill_box(cr, kHard, box.left, box.top, hard - box.left, box.height);
  fill_box(cr, kEasy, easy, box.top, right - easy, box.height);
  label(cr, context, kNoteSize, box.left + 3, box.top + 3,
        "HARD: p BELOW " + hundredths(hard_below_p_hundredths));
  label(cr, context, kNoteSize, right - 3, box.top + 3,
        "EASY: p ABOVE " + hundredths(easy_above_p_hundredths), Anchor::right);
  if (chart.discrimination_meaningful) {
    const double review = map_y(page, review_below_d_hundredths);
    // Partly transparent, so the hard and easy tints still show where the review band crosses
    // them.
    cairo_set_source_rgba(cr, kReview.r, kReview.g, kReview.b, 0.75);
    cairo_rectangle(cr, box.left, review, box.width, bottom - review);
    cairo_fill(cr);
    label(cr, context, kNoteSize, box.left + box.width / 2, bottom - kNoteSize - 4,
          "REVIEW: D BELOW " + hundredths(review_below_d_hundredths), Anchor::centre);
  }
}

void draw_map_axes(cairo_t* cr, PangoContext* context, const ItemAnalysisPage& page,
                   const ItemAnalysisChart& chart) {
  const Box& box = page.item_map;
  const double bottom = box.top + box.height;
  for (int p = 0; p <= 100; p += 20) {
    line(cr, kGrid, 0.4, map_x(page, p), box.top, map_x(page, p), bottom);
    label(cr, context, kLabelSize, map_x(page, p), bottom + 3, hundredths(p), Anchor::centre);
  }
  label(cr, context, kLabelSize, box.left + box.width / 2, bottom + kLabelSize + 8,
        "p: THE SHARE OF THE STUDENTS WHO DID NOT MISS THE PAGE", Anchor::centre);
  if (chart.discrimination_meaningful) {
    for (int d = -100; d <= 100; d += 50) {
      // The line for D = 0 is darker and thicker, as it parts pages the upper group did better on
      // from those the lower group did.
      line(cr, d == 0 ? kInk : kGrid, d == 0 ? 0.6 : 0.4, box.left, map_y(page, d),
           box.left + box.width, map_y(page, d));
      label(cr, context, kLabelSize, box.left - 4, map_y(page, d) - kLabelSize / 2, hundredths(d),
            Anchor::right);
    }
  }
  label(cr, context, kLabelSize, box.left, box.top - kAxisRoom / 2 - kLabelSize,
        chart.discrimination_meaningful
            ? "ITEM MAP: EACH PAGE MISSED AT ITS p AND D (D: p IN THE UPPER GROUP MINUS p IN THE "
              "LOWER)"
            : "ITEM MAP: EACH PAGE MISSED AT ITS p; D IS NOT MEANINGFUL FOR SO FEW STUDENTS");
  // The frame goes over the ends of the grid lines; the colour is set again because a grid line
  // may have been drawn last.
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, box.left, box.top, box.width, box.height);
  cairo_stroke(cr);
}

void draw_pages(cairo_t* cr, PangoContext* context, const ItemAnalysisPage& page,
                const ItemAnalysisChart& chart) {
  for (const ItemAnalysisChart::Page& item : chart.pages) {
    const double x = map_x(page, item.p_hundredths);
    // Without a meaningful D the points lie along the middle of the map, and pages with equal p
    // then fall on the same spot.
    const double y = chart.discrimination_meaningful ? map_y(page, item.d_hundredths)
                                                     : page.item_map.top + page.item_map.height / 2;
    set_colour(cr, kInk);
    // A point of its own, not joined to where the last label ended.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, kPointRadius, 0, 2 * G_PI);
    cairo_fill(cr);
    label(cr, context, kNoteSize, x + kPointRadius + 1, y - kNoteSize / 2,
          std::to_string(item.page));
  }
}

}  // namespace

// On paper 612 by 792 with a margin of 36, the boxes start at x = 66 and are 510 wide. The
// histogram starts at y = 88 and takes 32 % of the remaining 668, about 214. The map starts at
// about 362, after two axis rooms for the labels between the drawings, and ends at 726, leaving
// one axis room above the bottom margin.
ItemAnalysisPage item_analysis_page(const Paper& paper, const PdfPageLayout& layout) {
  ItemAnalysisPage page;
  page.left = layout.margin_pt;
  page.top = layout.margin_pt;
  const double left = layout.margin_pt + kAxisRoom;
  const double width = paper.width_pt - layout.margin_pt - left;
  const double top = layout.margin_pt + 2 * kHeadingSize + kAxisRoom;
  const double room = paper.height_pt - layout.margin_pt - top;
  page.histogram = {left, top, width, room * 0.32};
  const double map_top = top + room * 0.32 + 2 * kAxisRoom;
  page.item_map = {left, map_top, width, paper.height_pt - layout.margin_pt - kAxisRoom - map_top};
  return page;
}

// Values outside 0 to 100 are held at the nearer edge, so a point's centre stays within the map.
double map_x(const ItemAnalysisPage& page, int p_hundredths) {
  const int p = std::clamp(p_hundredths, 0, 100);
  return page.item_map.left + page.item_map.width * p / 100.0;
}

// D runs from 100 at the top to -100 at the bottom, so D = 0 is halfway down and D = 50 a quarter
// of the way.
double map_y(const ItemAnalysisPage& page, int d_hundredths) {
  const int d = std::clamp(d_hundredths, -100, 100);
  return page.item_map.top + page.item_map.height * (100 - d) / 200.0;
}

// Scaled so that the fullest band fills the box: 3 students where the fullest has 12 give a
// quarter of its height. A negative count gives no bar. The band is not checked and must be a
// valid index.
double bar_height(const ItemAnalysisPage& page, const ItemAnalysisChart& chart, int band) {
  return page.histogram.height * std::max(0, chart.bands[band]) /
         static_cast<double>(fullest_band(chart));
}

// The page must come from the layout made for the same paper. The order of the calls is the
// stacking order; ending the page is left to the caller.
void draw_item_analysis(cairo_t* cr, PangoContext* context, const ItemAnalysisPage& page,
                        std::string_view heading, const ItemAnalysisChart& chart) {
  label(cr, context, kHeadingSize, page.left, page.top, heading);
  draw_histogram(cr, context, page, chart);
  shade_bands(cr, context, page, chart);
  draw_map_axes(cr, context, page, chart);
  draw_pages(cr, context, page, chart);
}

}  // namespace console::pdf
