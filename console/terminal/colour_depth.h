#pragma once

#include <cstdint>

#include "console/screen/pc_colours.h"

namespace console::terminal {

// How many colours a terminal entry shows, from its `colors` number and its
// `RGB` flag: none (below 8 or no colour codes), 8, 16, 256, or direct
// colour, where the colour codes take a red-green-blue value.
enum class ColourDepth { none, eight, sixteen, two_hundred_fifty_six, direct };

ColourDepth colour_depth(int colours, bool rgb_flag);

// A colour as the entry's colour codes (setaf, setab) take it: a palette
// number, or a packed red-green-blue value at direct depth.
using TerminalColour = std::uint32_t;

// The palette number of a PC colour 0-15: the PC counts blue, green, red
// in bits 0-2, terminals red, green, blue.
TerminalColour palette_number(int pc_colour);

// Direct-colour entries take values below 8 (or 16, or 256) as palette
// numbers, so a red-green-blue value that low, black and dark blues, has
// the least green added that keeps it a colour of its own.
TerminalColour direct_colour(Rgb colour);
TerminalColour direct_colour(std::uint32_t packed_rgb);

// A colour's number at `depth`: the nearest PC colour's palette number at 8
// or 16 colours (and none), the nearest of the 240 fixed colours of a
// 256-colour palette (16-255: the 6 x 6 x 6 cube and the greys, as chafa
// picks them), the colour itself at direct depth.
TerminalColour colour_number(Rgb colour, ColourDepth depth);

// The colour of the PC's 0-15 at `depth` for the text screen: its palette
// number, or its red-green-blue value at direct depth.
TerminalColour pc_colour_number(int pc_colour, ColourDepth depth);

}  // namespace console::terminal
