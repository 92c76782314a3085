#include "console/numbers/number_forms.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace console {
namespace {

// Fixed notation for the magnitudes the PC showed that way, else an
// exponent form such as 1E+30.
constexpr double kSmallestFixed = 0.01;
constexpr double kLargestFixed = 1e7;

struct Digits {
  std::string digits;  // significant digits, no point
  int exponent = 0;    // of the first digit
};

Digits shortest_digits(float magnitude) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  Digits d;
  const auto e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') {
      d.digits += text[i];
    }
  }
  d.exponent = std::atoi(text.c_str() + e + 1);
  return d;
}

std::string fixed_form(const Digits& d) {
  const int point = d.exponent + 1;  // digits before the point
  if (point <= 0) {
    return "." + std::string(-point, '0') + d.digits;
  }
  std::string whole = d.digits.substr(0, std::min<std::size_t>(point, d.digits.size()));
  whole.append(point > static_cast<int>(whole.size()) ? point - whole.size() : 0, '0');
  const std::string fraction =
      static_cast<int>(d.digits.size()) > point ? d.digits.substr(point) : "";
  return fraction.empty() ? whole : whole + "." + fraction;
}

std::string exponent_form(const Digits& d) {
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) {
    mantissa += "." + d.digits.substr(1);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return mantissa + exponent;
}

std::string unsigned_digits(float magnitude) {
  if (magnitude == 0.0f) {
    return "0";
  }
  if (!std::isfinite(magnitude)) {
    return "INF";
  }
  const Digits d = shortest_digits(magnitude);
  const bool fixed = magnitude >= kSmallestFixed && magnitude < kLargestFixed;
  return fixed ? fixed_form(d) : exponent_form(d);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digits of a run starting at `i`, advancing `i` past them.
std::string take_digits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && is_digit(text[i])) {
    ++i;
  }
  return std::string(text.substr(start, i - start));
}

// Blanks, tabs and line feeds before a number are not part of it.
void skip_leading_blanks(std::string_view text, std::size_t& i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) {
    ++i;
  }
}

// "-" for a minus; a plus sign, like no sign, leaves the value as it is.
std::string take_sign(std::string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    return text[i++] == '-' ? "-" : "";
  }
  return "";
}

// Digits with at most one point, as "whole.fraction" with a 0 standing in
// for a missing side (".5" is "0.5", "7." is "7.0"); empty when there is no
// digit at all, for then the text does not begin with a number.
std::string take_mantissa(std::string_view text, std::size_t& i) {
  const std::string whole = take_digits(text, i);
  std::string fraction;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = take_digits(text, i);
  }
  if (whole.empty() && fraction.empty()) {
    return "";
  }
  return (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
}

// "E" or "D" (the PC's double-precision letter) in either case, an optional
// sign and at least one digit, as "e", the sign and the digits; without a
// digit the letter ends the number instead. Six digits are kept after the
// leading zeros, so that the literal stays short however long the run: the
// mantissa of a text shorter than 99,000 characters (a field has 255) moves
// the point by fewer places, so a longer exponent would put the value far
// beyond the 38 decimal places either side of 1 that a single-precision
// value spans, where its further digits change nothing.
std::string take_exponent(std::string_view text, std::size_t i) {
  const bool letter =
      i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd');
  if (!letter) {
    return "";
  }
  ++i;
  const std::string sign = take_sign(text, i);
  const std::string digits = take_digits(text, i);
  if (digits.empty()) {
    return "";
  }
  const std::size_t first_significant = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  return "e" + sign + digits.substr(first_significant, 6);
}

// The power of ten of a literal's first non-zero digit: above 0 when
// from_chars finds it too large for a double, below when too small.
long long order_of_magnitude(std::string_view literal) {
  const std::size_t e = literal.find('e');
  const std::string_view mantissa = literal.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) {
    return LLONG_MIN;  // zero
  }
  long long order = first < point ? static_cast<long long>(point - first) - 1
                                  : -static_cast<long long>(first - point);
  if (e != std::string_view::npos) {
    int exponent = 0;
    std::from_chars(literal.data() + e + 1, literal.data() + literal.size(), exponent);
    order += exponent;
  }
  return order;
}

float clamp_to_single(double value) {
  if (value > FLT_MAX) {
    return FLT_MAX;
  }
  if (value < -FLT_MAX) {
    return -FLT_MAX;
  }
  return static_cast<float>(value);
}

// The value of a literal that from_chars reads whole, as a single-precision
// number: one too large for a double, like one beyond the single range,
// becomes the largest single value of its sign; one too small becomes 0.
float single_value(const std::string& literal) {
  double value = 0.0;
  const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = literal[0] == '-';
    const bool huge = order_of_magnitude(literal) > 0;
    return huge ? (negative ? -FLT_MAX : FLT_MAX) : 0.0f;
  }
  return clamp_to_single(value);
}

// A "#", or a "." right before one, opens the digit places; the pattern's
// text before them is copied as it stands.
std::string take_text_before_places(std::string_view pattern, std::size_t& i) {
  const auto opens_places = [&](std::size_t at) {
    return pattern[at] == '#' ||
           (pattern[at] == '.' && at + 1 < pattern.size() && pattern[at + 1] == '#');
  };
  const std::size_t start = i;
  while (i < pattern.size() && !opens_places(i)) {
    ++i;
  }
  return std::string(pattern.substr(start, i - start));
}

struct DigitPlaces {
  int whole = 0;
  int decimal = 0;
  bool point = false;
  int width() const { return whole + (point ? 1 + decimal : 0); }
};

// The run of "#" with at most one "." among them; a second "." ends it and
// is copied with the rest of the pattern.
DigitPlaces take_digit_places(std::string_view pattern, std::size_t& i) {
  DigitPlaces places;
  for (; i < pattern.size() && (pattern[i] == '#' || (pattern[i] == '.' && !places.point)); ++i) {
    if (pattern[i] == '.') {
      places.point = true;
    } else {
      ++(places.point ? places.decimal : places.whole);
    }
  }
  return places;
}

// The value rounded to the decimal places, without the "0" before the
// point when there is no whole place for it (".5" in ".#"). 64 characters
// hold the widest single value (39 digits and a sign) with 20 decimal
// places, more than the program's patterns ask for.
std::string rounded_to_places(float value, const DigitPlaces& places) {
  if (!std::isfinite(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", places.decimal, static_cast<double>(value));
  std::string number = buffer;
  if (places.whole == 0 && number.rfind("0.", 0) == 0) {
    number.erase(0, 1);
  }
  return number;
}

// Right-aligned in the places; a number too wide for them is shown whole
// behind a "%", as the PC did.
std::string fitted_to_places(const std::string& number, int width) {
  if (static_cast<int>(number.size()) > width) {
    return "%" + number;
  }
  return std::string(width - number.size(), ' ') + number;
}

}  // namespace

std::string number_text(float value) {
  const bool negative = value < 0.0f;
  return (negative ? "-" : " ") + unsigned_digits(std::fabs(value));
}

std::string number_form(float value) { return number_text(value) + " "; }

std::string formatted_number(std::string_view pattern, float value) {
  std::size_t i = 0;
  std::string out = take_text_before_places(pattern, i);
  if (i == pattern.size()) {
    return out;
  }
  const DigitPlaces places = take_digit_places(pattern, i);
  out += fitted_to_places(rounded_to_places(value, places), places.width());
  out += pattern.substr(i);
  return out;
}

float number_value(std::string_view text) {
  std::size_t i = 0;
  skip_leading_blanks(text, i);
  const std::string sign = take_sign(text, i);
  const std::string mantissa = take_mantissa(text, i);
  if (mantissa.empty()) {
    return 0.0f;
  }
  return single_value(sign + mantissa + take_exponent(text, i));
}

double round_half_even(double value) { return std::nearbyint(value); }

int whole_number(double value, int otherwise) {
  const double rounded = round_half_even(value);
  if (!std::isfinite(rounded) || rounded < INT_MIN || rounded > INT_MAX) {
    return otherwise;
  }
  return static_cast<int>(rounded);
}

}  // namespace console
