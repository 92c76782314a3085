#pragma once

namespace console {

// The characters per inch at which a printed line of 80 characters, and
// one more for the rounding of margins, fits the printable width of the
// paper: the widest of the usual printer pitches 10, 12, 15, 17 and 20
// that fits, or a smaller pitch on narrower paper. An unknown width (0 or
// less) gives 12, which fits A4 and Letter with their usual margins.
int characters_per_inch(double printable_width_mm);

}  // namespace console
