#include "console/pdf/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <paper.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/pdf/item_analysis_drawing.h"

namespace console::pdf {
namespace {

// Measured at this size; the layout scales it to the paper.
constexpr double kMeasuringSizePt = 10.0;

constexpr Paper kA4{595.0, 842.0};
constexpr Paper kLetter{612.0, 792.0};

struct PangoFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
  void operator()(PangoFontMetrics* m) const { pango_font_metrics_unref(m); }
  void operator()(GObject* o) const { g_object_unref(o); }
};
template <typename T>
using GOwned = std::unique_ptr<T, PangoFree>;

GOwned<PangoFontDescription> font_of_size(double size_pt) {
  GOwned<PangoFontDescription> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), sheet_font);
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

[[noreturn]] void no_font(const std::string& why) {
  throw ConsoleError(error::device_fault, std::string("PDF font ") + sheet_font + " not found: " +
                                              why + "; Debian's fonts-dejavu-core has it");
}

// The face fontconfig gives for the sheet font must be a monospaced one:
// with none at all pango sets every line in empty boxes, and a
// proportional stand-in loses the columns.
void check_sheet_font(PangoContext* context, const PangoFontDescription* font) {
  GOwned<GObject> loaded(G_OBJECT(pango_context_load_font(context, font)));
  PangoFontFace* face = loaded ? pango_font_get_face(PANGO_FONT(loaded.get())) : nullptr;
  PangoFontFamily* family = face ? pango_font_face_get_family(face) : nullptr;
  if (family == nullptr) {
    no_font("fontconfig finds no font at all");
  }
  if (!pango_font_family_is_monospace(family)) {
    no_font(std::string("the nearest is the proportional ") + pango_font_family_get_name(family));
  }
}

// cairo hands its output over in pieces of a few bytes; they go to the
// file in blocks, a few system calls a document rather than hundreds. A
// write that fails is kept and the rest dropped, but cairo is told every
// piece went: on a failed write it would keep the document's fonts for
// the life of the process.
class Sink {
 public:
  explicit Sink(int fd) : fd_(fd) {}

  static cairo_status_t take(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<Sink*>(closure);
    if (sink->failure_ == 0) {
      sink->pending_.append(reinterpret_cast<const char*>(data), length);
    }
    if (sink->pending_.size() >= kBlock) {
      sink->flush();
    }
    return CAIRO_STATUS_SUCCESS;
  }

  // 0, or the errno of the first write that failed.
  int flush() {
    if (failure_ == 0 && !write_all(fd_, pending_)) {
      failure_ = errno;
    }
    pending_.clear();
    return failure_;
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;

  int fd_;
  int failure_ = 0;
  std::string pending_;
};

}  // namespace

// The context and one layout for every line of the run.
struct Typesetting::Fonts {
  GOwned<GObject> context;
  GOwned<GObject> line;

  PangoContext* pango_context() const { return PANGO_CONTEXT(context.get()); }
  PangoLayout* line_layout() const { return PANGO_LAYOUT(line.get()); }
};

struct Document::Surface {
  explicit Surface(int fd) : sink(fd) {}

  Sink sink;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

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

Typesetting::Typesetting(const Paper& paper) : paper_(paper), fonts_(std::make_unique<Fonts>()) {
  font_map_made() = true;
  fonts_->context.reset(
      G_OBJECT(pango_font_map_create_context(pango_cairo_font_map_get_default())));
  PangoContext* context = fonts_->pango_context();
  use_unhinted_metrics(context);
  const auto measured = font_of_size(kMeasuringSizePt);
  check_sheet_font(context, measured.get());
  GOwned<PangoFontMetrics> metrics(pango_context_get_metrics(context, measured.get(), nullptr));
  const double advance = pango_font_metrics_get_approximate_char_width(metrics.get());
  const double height = pango_font_metrics_get_height(metrics.get());
  layout_ =
      pdf_page_layout(paper.width_pt, paper.height_pt, advance / PANGO_SCALE / kMeasuringSizePt,
                      height / PANGO_SCALE / kMeasuringSizePt);
  fonts_->line.reset(G_OBJECT(pango_layout_new(context)));
  pango_layout_set_font_description(fonts_->line_layout(),
                                    font_of_size(layout_.font_size_pt).get());
}

Typesetting::~Typesetting() = default;

Document::Document(const Typesetting& typesetting, int fd, const std::string& utf8_title)
    : typesetting_(typesetting), surface_(std::make_unique<Surface>(fd)) {
  surface_->surface = cairo_pdf_surface_create_for_stream(
      Sink::take, &surface_->sink, typesetting.paper().width_pt, typesetting.paper().height_pt);
  cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_TITLE, utf8_title.c_str());
  cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_CREATOR, "VELTRACOR");
  surface_->cr = cairo_create(surface_->surface);
  pango_cairo_update_context(surface_->cr, typesetting.fonts().pango_context());
  pango_layout_context_changed(typesetting.fonts().line_layout());
}

Document::~Document() = default;

void Document::add_sheet(std::string_view utf8_sheet) {
  const PdfPageLayout& layout = typesetting_.layout();
  PangoLayout* line = typesetting_.fonts().line_layout();
  cairo_t* cr = surface_->cr;
  for (const std::vector<std::string>& page : pages_of_sheet(utf8_sheet, layout.lines_per_page)) {
    for (std::size_t row = 0; row < page.size(); ++row) {
      // One layout a line, at its own row: no line spacing of pango's own.
      pango_layout_set_text(line, page[row].c_str(), static_cast<int>(page[row].size()));
      cairo_move_to(cr, layout.margin_pt,
                    layout.margin_pt + static_cast<double>(row) * layout.line_height_pt);
      pango_cairo_show_layout(cr, line);
    }
    cairo_show_page(cr);
  }
}

void Document::add_chart(std::string_view utf8_heading, const ItemAnalysisChart& chart) {
  draw_item_analysis(surface_->cr, typesetting_.fonts().pango_context(),
                     item_analysis_page(typesetting_.paper(), typesetting_.layout()), utf8_heading,
                     chart);
  cairo_show_page(surface_->cr);
}

int Document::finish() {
  cairo_surface_finish(surface_->surface);
  const int failure = surface_->sink.flush();
  const bool whole =
      failure == 0 && cairo_surface_status(surface_->surface) == CAIRO_STATUS_SUCCESS;
  return whole ? 0 : failure != 0 ? failure : EIO;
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
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    // The map lets go of every font it made, whoever still holds one.
    if (PANGO_IS_FC_FONT_MAP(fonts)) {
      pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fonts));
    }
    // Data of the map is let go last in its finalizing, after its fonts.
    g_object_set_data_full(G_OBJECT(fonts), "veltracor-gone", &state, note_font_map_gone);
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
