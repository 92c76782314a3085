#include "tools/title_picture.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "console/graphics/graphics_text.h"
#include "console/graphics/path_drawing.h"
#include "console/graphics/shapes.h"

namespace tools {
namespace {

// clang-format off
constexpr int cyan    = 1;
constexpr int magenta = 2;
constexpr int white   = 3;
// A pixel of this mode is 1.2 times as high as it is wide on a 4:3 screen.
constexpr double pixel_aspect = 1.2;
// clang-format on

struct Point {
  double x;
  double y;
};

// The classic heart curve, x in [-16, 16], y growing downwards, point at the bottom.
std::vector<Point> heart_outline(double centre_x, double centre_y, double width_px) {
  const double scale = width_px / 32.0;
  std::vector<Point> points;
  constexpr int steps = 360;
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * std::numbers::pi * i / steps;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    points.push_back({centre_x + x * scale, centre_y - (y + 2.5) * scale / pixel_aspect});
  }
  return points;
}

bool inside(const std::vector<Point>& polygon, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      in = !in;
    }
  }
  return in;
}

// Fills the heart, rims it in white and puts a shine on its left lobe.
void draw_heart(console::DisplayMemory& memory, int left, double width_px) {
  const double centre_x = left + heart_width_px / 2.0;
  const double centre_y = heart_top + heart_height_px / 2.0;
  const std::vector<Point> outline = heart_outline(centre_x, centre_y, width_px);
  const double shine_x = centre_x - width_px * 0.22;
  const double shine_y = centre_y - width_px * 0.16 / pixel_aspect;
  const double shine_r = width_px * 0.09;
  for (int y = heart_top; y < heart_top + heart_height_px; ++y) {
    for (int x = left; x < left + heart_width_px; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      if (!inside(outline, px, py)) {
        continue;
      }
      const bool rim = !inside(outline, px - 1.5, py) || !inside(outline, px + 1.5, py) ||
                       !inside(outline, px, py - 1.2) || !inside(outline, px, py + 1.2);
      const double dx = (px - shine_x) / shine_r;
      const double dy = (py - shine_y) * pixel_aspect / (shine_r * 0.6);
      const bool shine = dx * dx + dy * dy < 1;
      memory.set_pixel(x, y, rim ? white : shine ? white : magenta);
    }
  }
}

// Short strokes beside the contracted heart, as a cartoon shows a squeeze.
void draw_squeeze_marks(console::DisplayMemory& memory) {
  const int left = contracted_heart_left;
  const int mid_y = heart_top + 26;
  for (int i = 0; i < 3; ++i) {
    const int y = mid_y + i * 9 - 9;
    console::draw_box(memory, left + 2, y, left + 8, y, cyan, true);
    console::draw_box(memory, left + heart_width_px - 9, y, left + heart_width_px - 3, y, cyan,
                      true);
  }
}

void draw_heading(console::DisplayMemory& memory) {
  console::draw_box(memory, 4, 3, 315, 44, cyan, false);
  console::draw_box(memory, 6, 5, 313, 42, cyan, false);
  console::GraphicsText text;
  text.move_cursor(2, 16);
  text.put_text(memory, "VELTRACOR");
  text.move_cursor(4, 8);
  text.put_text(memory, "LEARNING TO READ THE ECG");
}

// A monitor strip: a cyan baseline with complexes in magenta.
void draw_monitor_strip(console::DisplayMemory& memory) {
  constexpr const char* complex = "R14F1E1U16E2F2D22E3E3R8E4R6F4R12";
  constexpr int baseline_y = 88;
  console::draw_box(memory, 4, 56, 315, 118, cyan, false);
  int x = 8;
  while (x < 300) {
    console::draw_path(memory, x, baseline_y, complex, magenta);
    x += 60;
  }
  console::draw_box(memory, x, baseline_y, 311, baseline_y, magenta, true);
}

// The middle of the bottom, where the title draws two complexes on the picture.
void draw_trace_window(console::DisplayMemory& memory) {
  console::draw_box(memory, 118, 150, 201, 196, cyan, false);
  console::draw_box(memory, 120, 179, 199, 180, cyan, true);
}

}  // namespace

console::DisplayMemory draw_title_picture() {
  console::DisplayMemory memory;
  draw_heading(memory);
  draw_monitor_strip(memory);
  draw_heart(memory, relaxed_heart_left, 84);
  draw_heart(memory, contracted_heart_left, 64);
  draw_squeeze_marks(memory);
  draw_trace_window(memory);
  return memory;
}

}  // namespace tools
