#include "console/numbers/number_forms.h"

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

float clamp_to_single(double value) {
  if (value > FLT_MAX) {
    return FLT_MAX;
  }
  if (value < -FLT_MAX) {
    return -FLT_MAX;
  }
  return static_cast<float>(value);
}

}  // namespace

std::string number_text(float value) {
  const bool negative = value < 0.0f;
  return (negative ? "-" : " ") + unsigned_digits(std::fabs(value));
}

std::string number_form(float value) { return number_text(value) + " "; }

std::string formatted_number(std::string_view pattern, float value) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size() && pattern[i] != '#' &&
         !(pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#')) {
    out += pattern[i++];
  }
  if (i == pattern.size()) {
    return out;
  }
  int whole_places = 0;
  int decimal_places = 0;
  bool point = false;
  for (; i < pattern.size() && (pattern[i] == '#' || (pattern[i] == '.' && !point)); ++i) {
    if (pattern[i] == '.') {
      point = true;
    } else {
      ++(point ? decimal_places : whole_places);
    }
  }
  const int width = whole_places + (point ? 1 + decimal_places : 0);
  std::string number;
  if (!std::isfinite(value)) {
    number = value < 0 ? "-INF" : "INF";
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimal_places, static_cast<double>(value));
    number = buffer;
    if (whole_places == 0 && number.rfind("0.", 0) == 0) {
      number.erase(0, 1);
    }
  }
  if (static_cast<int>(number.size()) > width) {
    out += "%" + number;
  } else {
    out += std::string(width - number.size(), ' ') + number;
  }
  out += pattern.substr(i);
  return out;
}

float number_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) {
    ++i;
  }
  std::string literal;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') {
      literal += '-';
    }
    ++i;
  }
  const std::string whole = take_digits(text, i);
  std::string fraction;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = take_digits(text, i);
  }
  if (whole.empty() && fraction.empty()) {
    return 0.0f;
  }
  literal += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
  if (i + 1 < text.size() &&
      (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string sign;
    if (text[j] == '+' || text[j] == '-') {
      sign = text[j] == '-' ? "-" : "";
      ++j;
    }
    const std::string exponent = take_digits(text, j);
    if (!exponent.empty()) {
      literal += "e" + sign + exponent.substr(0, 6);
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const bool huge = literal.find("e-") == std::string::npos;
    const bool negative = literal[0] == '-';
    return huge ? (negative ? -FLT_MAX : FLT_MAX) : 0.0f;
  }
  return clamp_to_single(value);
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
