#include "console/pdf/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <paper.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "console/host/file_descriptor.h"

namespace console::pdf {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
// Measured at this size; the layout scales it to the paper.
constexpr double kMeasuringSizePt = 10.0;

constexpr Paper kA4{595.0, 842.0};
constexpr Paper kLetter{612.0, 792.0};

struct PangoFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
  void operator()(PangoLayout* l) const { g_object_unref(l); }
  void operator()(PangoContext* c) const { g_object_unref(c); }
  void operator()(PangoFontMetrics* m) const { pango_font_metrics_unref(m); }
};
struct CairoFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

std::unique_ptr<PangoFontDescription, PangoFree> font_of_size(double size_pt) {
  std::unique_ptr<PangoFontDescription, PangoFree> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kFontFamily);
  pango_font_description_set_absolute_size(font.get(), size_pt * PANGO_SCALE);
  return font;
}

// Hinted metrics would round each advance to a whole point and shift the
// columns; on paper the font's own advances keep the 80 columns exact.
void use_unhinted_metrics(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
}

// Whether this process made pango's default font map, which every layout
// of the PDF's text draws with (made by the first measuring of the font).
bool& font_map_made() {
  static bool made = false;
  return made;
}

// The font's advance and line distance, in parts of its size.
std::pair<double, double> font_proportions() {
  font_map_made() = true;
  std::unique_ptr<PangoContext, PangoFree> context(
      pango_font_map_create_context(pango_cairo_font_map_get_default()));
  use_unhinted_metrics(context.get());
  const auto font = font_of_size(kMeasuringSizePt);
  std::unique_ptr<PangoFontMetrics, PangoFree> metrics(
      pango_context_get_metrics(context.get(), font.get(), nullptr));
  const double advance = pango_font_metrics_get_approximate_char_width(metrics.get());
  const double height = pango_font_metrics_get_height(metrics.get());
  return {advance / PANGO_SCALE / kMeasuringSizePt, height / PANGO_SCALE / kMeasuringSizePt};
}

struct Sink {
  int fd;
  int failure = 0;
};

cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->failure == 0 && !write_all(sink->fd, {reinterpret_cast<const char*>(data), length})) {
    sink->failure = errno;
  }
  return sink->failure == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void show_page(cairo_t* cr, const std::vector<std::string>& lines, const PdfPageLayout& layout) {
  std::unique_ptr<PangoLayout, PangoFree> text(pango_cairo_create_layout(cr));
  use_unhinted_metrics(pango_layout_get_context(text.get()));
  pango_layout_context_changed(text.get());
  const auto font = font_of_size(layout.font_size_pt);
  pango_layout_set_font_description(text.get(), font.get());
  for (std::size_t row = 0; row < lines.size(); ++row) {
    // One layout a line, at its own row: no line spacing of pango's own.
    pango_layout_set_text(text.get(), lines[row].c_str(), static_cast<int>(lines[row].size()));
    cairo_move_to(cr, layout.margin_pt,
                  layout.margin_pt + static_cast<double>(row) * layout.line_height_pt);
    pango_cairo_show_layout(cr, text.get());
  }
  cairo_show_page(cr);
}

}  // namespace

Paper paper_from_settings() {
  paperinit();
  char* name = systempapername();
  // paperinfo knows the names in any case, and gives its own spelling.
  const struct paper* known = name == nullptr ? nullptr : paperinfo(name);
  const std::string chosen = known == nullptr ? "" : papername(known);
  std::free(name);
  paperdone();
  return chosen == "letter" ? kLetter : kA4;
}

PdfPageLayout layout_on(const Paper& paper) {
  const auto [advance_em, line_height_em] = font_proportions();
  return pdf_page_layout(paper.width_pt, paper.height_pt, advance_em, line_height_em);
}

int write_pdf(const PdfText& text, const Paper& paper, const PdfPageLayout& layout, int fd) {
  Sink sink{fd};
  std::unique_ptr<cairo_surface_t, CairoFree> surface(
      cairo_pdf_surface_create_for_stream(write_to, &sink, paper.width_pt, paper.height_pt));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, text.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELTRACOR");
  {
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    for (const std::vector<std::string>& page : text.pages) {
      show_page(cr.get(), page, layout);
    }
  }
  cairo_surface_finish(surface.get());
  if (sink.failure != 0) {
    return sink.failure;
  }
  return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? 0 : EIO;
}

namespace {

// The moment the font map is freed, by whichever thread lets go of it last.
struct FontMapGone {
  std::mutex mutex;
  std::condition_variable freed;
  bool gone = false;
};

void note_font_map_gone(gpointer data) {
  auto* state = static_cast<FontMapGone*>(data);
  {
    const std::lock_guard lock(state->mutex);
    state->gone = true;
  }
  state->freed.notify_all();
}

}  // namespace

void release_font_caches() {
  // Pango's fontconfig start-up thread holds the font map until it has
  // quite finished, which on a busy machine may be after a short request
  // (a PDF that the disk was too full for) is done; cairo's caches may
  // be reset only once the map, and the fonts it holds, are gone.
  // Otherwise the process's end takes them.
  static FontMapGone state;  // outlives a map freed after the wait
  if (font_map_made()) {
    // Data of the map is let go last in its finalizing, after its fonts.
    g_object_set_data_full(G_OBJECT(pango_cairo_font_map_get_default()), "veltracor-gone", &state,
                           note_font_map_gone);
  } else {
    state.gone = true;
  }
  pango_cairo_font_map_set_default(nullptr);
  std::unique_lock lock(state.mutex);
  if (state.freed.wait_for(lock, std::chrono::seconds(5), [] { return state.gone; })) {
    cairo_debug_reset_static_data();
    FcFini();
  }
}

}  // namespace console::pdf
