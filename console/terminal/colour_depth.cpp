/*
 * Translates colours into the numbers a terminal's colour codes take at a given depth. PC colours
 * 0 to 15 are converted directly, by reordering bits or by table; other colours are matched to the
 * nearest palette entry first, except at direct depth, where the value itself is packed.
 */
#include "console/terminal/colour_depth.h"

#include <limits>

namespace console::terminal {
namespace {

constexpr int direct_colours = 1 << 24;
constexpr std::uint32_t lowest_direct_value = 256;
constexpr int bright = 8;

// Green stays in the middle bit: 1 becomes 4, and 3 becomes 6.
int swap_red_and_blue(int colour) {
  return (colour & 0b010) | ((colour & 0b001) << 2) | ((colour & 0b100) >> 2);
}

int distance(Rgb a, Rgb b) {
  const auto square = [](int d) { return d * d; };
  return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

// The 256-colour palette's fixed colours: 16-231 a cube of 6 levels, then
// 24 greys.
Rgb fixed_256_colour(int number) {
  // The greys run from 8 at 232 to 238 at 255, in steps of 10.
  if (number >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (number - 232));
    return {grey, grey, grey};
  }
  const auto level = [](int step) {
    return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step);
  };
  // 110 leaves 94, which is steps 2, 3 and 4, or red 135, green 175, blue 215.
  const int cube = number - 16;
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

template <typename Candidate>
int nearest(Rgb colour, int first, int end, Candidate candidate) {
  int best = first;
  int best_distance = std::numeric_limits<int>::max();
  for (int number = first; number < end; ++number) {
    const int d = distance(colour, candidate(number));
    // Strictly less, so the lowest number wins a tie.
    if (d < best_distance) {
      best = number;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

ColourDepth colour_depth(int colours, bool rgb_flag) {
  // The flag counts only from 256 colours up; an entry with 8 colours and the flag stays at eight.
  if (colours >= direct_colours || (rgb_flag && colours >= 256)) {
    return ColourDepth::direct;
  }
  if (colours >= 256) {
    return ColourDepth::two_hundred_fifty_six;
  }
  if (colours >= 16) {
    return ColourDepth::sixteen;
  }
  return colours >= 8 ? ColourDepth::eight : ColourDepth::none;
}

TerminalColour palette_number(int pc_colour) {
  // The brightness bit keeps its place: 9 becomes 12.
  return static_cast<TerminalColour>((pc_colour & bright) | swap_red_and_blue(pc_colour & 7));
}

TerminalColour direct_colour(std::uint32_t packed_rgb) {
  // Bit 8 is the lowest bit of green: 0 becomes 0x000100 and 0x0000AA becomes 0x0001AA.
  return packed_rgb < lowest_direct_value ? packed_rgb | lowest_direct_value : packed_rgb;
}

TerminalColour direct_colour(Rgb colour) {
  return direct_colour((std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
                       colour.blue);
}

TerminalColour colour_number(Rgb colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct:
      return direct_colour(colour);
    case ColourDepth::two_hundred_fifty_six:
      // Starts at 16 because terminals often let users redefine the first 16 colours.
      return static_cast<TerminalColour>(nearest(colour, 16, 256, fixed_256_colour));
    case ColourDepth::none:
    case ColourDepth::eight:
    case ColourDepth::sixteen:
      break;
  }
  // The search yields a PC number, which still needs its red and blue bits swapped.
  return palette_number(
      nearest(colour, 0, 16, [](int pc) { return pc_colours[static_cast<std::size_t>(pc)]; }));
}

TerminalColour pc_colour_number(int pc_colour, ColourDepth depth) {
  if (depth == ColourDepth::direct) {
    // The mask keeps the index inside the 16 colours.
    return direct_colour(pc_colours[static_cast<std::size_t>(pc_colour & 15)]);
  }
  return palette_number(pc_colour & 15);
}

}  // namespace console::terminal
