/*
 * Picks the title's colour depth; the flag outranks the count, so 8 colours with RGB still give
 * direct, while 88 without it give sixteen.
 */
#include "console/terminal_title/colour_depth.h"

namespace console::terminal_title {

ColourDepth colour_depth_of(int colours, bool rgb_flag) {
  constexpr int direct_colours = 1 << 24;
  if (rgb_flag || colours >= direct_colours) {
    return ColourDepth::direct;
  }
  if (colours >= 256) {
    return ColourDepth::two_hundred_fifty_six;
  }
  return ColourDepth::sixteen;
}

}  // namespace console::terminal_title
