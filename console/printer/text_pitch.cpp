/*
 * Picks the first usual pitch at which a full line and a spare column fit the printable width, or
 * works out a finer one.
 */
#include "console/printer/text_pitch.h"

#include <array>
#include <cmath>

#include "console/printer/printer.h"

namespace console {

namespace {

constexpr double mm_per_inch = 25.4;
constexpr int pitch_for_unknown_paper = 12;
// A line and one column to spare.
constexpr double columns_needed = Printer::line_width + 1;

}  // namespace

int characters_per_inch(double printable_width_mm) {
  // Written as a negation so that NaN is caught too.
  if (!(printable_width_mm > 0.0)) {
    return pitch_for_unknown_paper;
  }
  const double inches = printable_width_mm / mm_per_inch;
  constexpr std::array<int, 5> usual_pitches = {10, 12, 15, 17, 20};
  for (const int pitch : usual_pitches) {
    // At 203.2 mm, 8 inches, pitch 10 gives 80 columns, short of 81, so 12 is chosen.
    if (inches * pitch >= columns_needed) {
      return pitch;
    }
  }
  return static_cast<int>(std::ceil(columns_needed / inches));
}

}  // namespace console
