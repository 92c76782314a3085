#pragma once

#include <string>
#include <string_view>

namespace console {

// A blank (or a minus for a negative value), then the shortest digits that
// give the single-precision value back: 18 gives " 18", 0.5 gives " .5".
std::string number_text(float value);
// number_text and the blank that follows a number written to the screen or
// the printer.
std::string number_form(float value);
// Each "#" of the pattern a digit place, right-aligned, "." the point,
// rounded; other characters are copied. A value too wide for its places is
// shown whole behind a "%", as the PC did.
std::string formatted_number(std::string_view pattern, float value);
// The number the text begins with (leading blanks skipped, an optional
// sign, digits with at most one point, an optional exponent); 0 when the
// text does not begin with a number.
float number_value(std::string_view text);
// Rounds to the nearest whole number, an exact half to the even neighbour.
double round_half_even(double value);
// round_half_even as an int, for values that must be whole: anything
// outside the int range (or not a number) gives `otherwise`.
int whole_number(double value, int otherwise);

}  // namespace console
