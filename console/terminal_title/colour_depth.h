#pragma once

namespace console::terminal_title {

// How many colours the terminal shows, as its terminfo entry says.
enum class ColourDepth { eight, sixteen, two_hundred_fifty_six, direct };

// From the entry's `colors` number and its `RGB` flag (direct colour).
ColourDepth colour_depth_of(int colours, bool rgb_flag);

}  // namespace console::terminal_title
