// The yardstick of the title's cost in the terminal: the least a chafa
// program does to show the title there. At the title's rate, 3.33 pictures
// a second, it converts a 320 x 200 picture of four flat colours, one
// pixel of it changed each time, into the half blocks of a 4:3 box as
// large as the terminal (chafa on one thread, 256 colours, no dithering,
// blanks, half and full blocks), and writes it whole from the top left
// corner, until it is ended.
#include <chafa.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/host/file_descriptor.h"

namespace {

// clang-format off
constexpr int  width_px        = 320;
constexpr int  height_px       = 200;
constexpr long picture_ns      = 300'000'000;  // 3.33 a second
constexpr std::uint32_t colours[] = {0xFF000000u, 0xFF0000AAu, 0xFFAA0000u, 0xFFFFFFFFu};
// clang-format on

// Four bands, as the title's picture has four colours.
std::vector<std::uint32_t> four_colours() {
  std::vector<std::uint32_t> pixels(width_px * height_px);
  for (int y = 0; y < height_px; ++y) {
    for (int x = 0; x < width_px; ++x) {
      pixels[static_cast<std::size_t>(y * width_px + x)] = colours[(x / 80 + y / 50) % 4];
    }
  }
  return pixels;
}

ChafaCanvas* canvas_for_terminal() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    size.ws_col = 80;
    size.ws_row = 25;
  }
  gint columns = size.ws_col;
  gint rows = size.ws_row;
  chafa_calc_canvas_geometry(4, 3, &columns, &rows, 0.5f, TRUE, FALSE);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_VHALF | CHAFA_SYMBOL_TAG_SPACE |
                                            CHAFA_SYMBOL_TAG_SOLID));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_256);
  chafa_canvas_config_set_symbol_map(config, symbols);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return canvas;
}

}  // namespace

int main() {
  chafa_set_n_threads(1);
  ChafaCanvas* canvas = canvas_for_terminal();
  std::vector<std::uint32_t> pixels = four_colours();
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (std::size_t frame = 0;; ++frame) {
    pixels[frame % pixels.size()] ^= 0x00FFFFFFu;  // a change, as each beat brings
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                                 reinterpret_cast<const guint8*>(pixels.data()), width_px,
                                 height_px, width_px * 4);
    GString* text = chafa_canvas_print(canvas, nullptr);
    const bool sent = console::write_all(STDOUT_FILENO, "\x1b[H") &&
                      console::write_all(STDOUT_FILENO, std::string_view(text->str, text->len));
    g_string_free(text, TRUE);
    if (!sent) {
      return 1;
    }
    next.tv_nsec += picture_ns;
    if (next.tv_nsec >= 1'000'000'000) {
      next.tv_nsec -= 1'000'000'000;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
}
