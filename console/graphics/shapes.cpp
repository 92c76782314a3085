/*
 * Draws boxes, circles and fills straight into display memory. Shapes are worked out in unclipped
 * coordinates, mostly as long long, so that a shape partly off the screen keeps its true outline;
 * loops are cut to the screen where they could run long, and stray single pixels are left to
 * set_pixel. draw_circle turns its radius into two half-axes and passes them to draw_ellipse.
 */
#include "console/graphics/shapes.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <utility>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {
namespace {

void draw_span(DisplayMemory& memory, long long x1, long long x2, long long y, int colour) {
  for (long long x = std::max(x1, 0LL); x <= std::min<long long>(x2, screen_width_px - 1); ++x) {
    memory.set_pixel(x, y, colour);
  }
}

void plot_quadrants(DisplayMemory& memory, long long cx, long long cy, long long dx, long long dy,
                    int colour) {
  memory.set_pixel(cx + dx, cy + dy, colour);
  memory.set_pixel(cx - dx, cy + dy, colour);
  memory.set_pixel(cx + dx, cy - dy, colour);
  memory.set_pixel(cx - dx, cy - dy, colour);
}

// The midpoint ellipse, with the decision values scaled by 4 to stay whole.
void draw_ellipse(DisplayMemory& memory, long long cx, long long cy, long long rx, long long ry,
                  int colour) {
  // The squares need 64 bits: at the largest radius, 32767 by 27306, the term 4 * rx2 * ry2 comes
  // to about 3.2e18.
  const long long rx2 = rx * rx;
  const long long ry2 = ry * ry;
  long long x = 0;
  long long y = ry;
  // The sign tells whether the midpoint between the two candidate pixels lies inside the ellipse
  // (negative) or not. For rx 6 and ry 5 it starts at 100 - 720 + 36 = -584, so the first step
  // keeps y at 5.
  long long decision = 4 * ry2 - 4 * rx2 * ry + rx2;
  // The flat part of the curve, where each step moves x by one and y only sometimes. With rx 6 and
  // ry 5 it hands over at (5, 3), since 25 * 5 is no longer below 36 * 3.
  while (ry2 * x < rx2 * y) {
    plot_quadrants(memory, cx, cy, x, y, colour);
    if (decision >= 0) {
      --y;
      decision -= 8 * rx2 * y;
    }
    ++x;
    decision += 4 * ry2 * (2 * x + 1);
  }
  // The steep part steps y instead, so the decision value is set up afresh for the midpoint at x +
  // 1/2, y - 1; at (5, 3) it is 3025 + 576 - 3600 = 1, and x stays.
  decision = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    plot_quadrants(memory, cx, cy, x, y, colour);
    if (decision <= 0) {
      ++x;
      decision += 8 * ry2 * x;
    }
    --y;
    decision += 4 * rx2 * (1 - 2 * y);
  }
}

}  // namespace

void draw_box(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour, bool filled) {
  const long long left = std::min(x1, x2);
  const long long right = std::max(x1, x2);
  const long long top = std::max(std::min(y1, y2), 0);
  const long long bottom = std::min(std::max(y1, y2), screen_height_px - 1);
  for (long long y = top; y <= bottom; ++y) {
    // Compared with the corners as given, not the clipped rows: a box whose top is at -5 must not
    // get an edge along row 0.
    if (filled || y == std::min(y1, y2) || y == std::max(y1, y2)) {
      draw_span(memory, left, right, y, colour);
    } else {
      memory.set_pixel(left, y, colour);
      memory.set_pixel(right, y, colour);
    }
  }
}

int vertical_radius_px(int radius_px) {
  return static_cast<int>(std::lround(radius_px * 5.0 / 6.0));
}

void draw_circle(DisplayMemory& memory, int x, int y, int radius_px, int colour) {
  if (radius_px < 0 || radius_px > max_circle_radius_px) {
    throw ConsoleError(error::illegal_function_call, "bad circle radius");
  }
  const int ry = vertical_radius_px(radius_px);
  // Radius 1 already rounds up to 1, so only radius 0 comes here, and the span is the single
  // centre pixel.
  if (ry == 0) {
    draw_span(memory, static_cast<long long>(x) - radius_px, static_cast<long long>(x) + radius_px,
              y, colour);
    return;
  }
  draw_ellipse(memory, x, y, radius_px, ry, colour);
}

void fill_area(DisplayMemory& memory, int x, int y, int colour, int border_colour) {
  const int border = border_colour & 3;
  if (!DisplayMemory::on_screen(x, y) || memory.pixel(x, y) == border) {
    return;
  }
  // Pixels are marked when they are put on the stack, so each goes on it at most once. The colour
  // alone could not show what has been visited, as the area may already hold the fill colour.
  std::bitset<screen_width_px * screen_height_px> reached;
  std::vector<std::pair<int, int>> pending{{x, y}};
  reached.set(static_cast<std::size_t>(y * screen_width_px + x));
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    memory.set_pixel(px, py, colour);
    constexpr std::pair<int, int> neighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& [dx, dy] : neighbours) {
      const int nx = px + dx;
      const int ny = py + dy;
      if (!DisplayMemory::on_screen(nx, ny)) {
        continue;
      }
      const auto index = static_cast<std::size_t>(ny * screen_width_px + nx);
      if (!reached.test(index) && memory.pixel(nx, ny) != border) {
        reached.set(index);
        pending.emplace_back(nx, ny);
      }
    }
  }
}

}  // namespace console
