#pragma once

namespace console {

struct Area {
  int x = 0;
  int y = 0;
  int width_px = 0;
  int height_px = 0;

  bool operator==(const Area&) const = default;
};

// What the window manager adds around a window: title bar and edges.
struct WindowFrame {
  int top_px = 0;
  int left_px = 0;
  int bottom_px = 0;
  int right_px = 0;

  bool operator==(const WindowFrame&) const = default;
};

// clang-format off
inline constexpr int largest_window_width_px  = 960;
inline constexpr int largest_window_height_px = 720;
// clang-format on

// Where the title window opens: the inside of the largest 4:3 window, at
// most 960 x 720, whose frame fits the desktop's usable area, with the
// frame centred on that area. An area too small for any window gives the
// smallest 4:3 one, 4 x 3, at the area's corner.
Area opening_window(const Area& usable, const WindowFrame& frame);

// Where the 4:3 picture goes in a window or screen of this size: the
// largest 4:3 rectangle, centred, black bars on the other two sides.
Area letterbox(int width_px, int height_px);

}  // namespace console
