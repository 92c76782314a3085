/*
 * Turns the text of a PC path into checked, upper-case 8.3 names and tests such names against
 * wildcard patterns. A path first loses its drive prefix; what is left goes either to the name
 * parser or to the pattern constructor, which share the split at the point and the set of
 * characters allowed. A bad name comes back as an empty optional, while a bad drive or pattern
 * raises ConsoleError.
 */
#include "console/files/pc_name.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {
namespace {

constexpr std::size_t base_places = 8;
constexpr std::size_t extension_places = 3;
// Point, blank, colon, slash and backslash are absent, so no part that passes the check can hold a
// path separator.
constexpr std::string_view punctuation_allowed = "!#$%&'()-@^_`{}~";

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper_case(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_name_character(char c) {
  // Where char is signed, codes from 128 up are negative; without the cast the comparison below
  // would turn them away.
  const auto code = static_cast<unsigned char>(c);
  return code >= 128 || is_ascii_letter(c) || (c >= '0' && c <= '9') ||
         punctuation_allowed.find(c) != std::string_view::npos;
}

bool is_wildcard(char c) { return c == '*' || c == '?'; }

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

// Splits at the one point; a second point makes no 8.3 name.
std::optional<NameParts> split_at_point(std::string_view name) {
  const auto point = name.find('.');
  if (point == std::string_view::npos) {
    return NameParts{name, {}};
  }
  if (name.find('.', point + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return NameParts{name.substr(0, point), name.substr(point + 1)};
}

// An empty part gives an empty string, not a failure, since an extension may be missing; the
// caller must refuse an empty base itself.
std::optional<std::string> upper_part(std::string_view part, std::size_t places) {
  if (part.size() > places) {
    return std::nullopt;
  }
  std::string upper;
  for (char c : part) {
    if (!is_name_character(c)) {
      return std::nullopt;
    }
    upper += upper_case(c);
  }
  return upper;
}

// One part of a pattern as its fixed places: a '*' fills the rest with
// '?' and what follows it is ignored, as the PC did; unused places blank.
std::optional<std::string> pattern_slots(std::string_view part, std::size_t places) {
  const bool usable = std::all_of(part.begin(), part.end(),
                                  [](char c) { return is_name_character(c) || is_wildcard(c); });
  const auto star = part.find('*');
  const auto fixed = part.substr(0, star);
  if (!usable || fixed.size() > places) {
    return std::nullopt;
  }
  std::string slots;
  for (char c : fixed) {
    slots += upper_case(c);
  }
  slots.resize(places, star == std::string_view::npos ? ' ' : '?');
  return slots;
}

// Blanks after a part are the padding of the PC's fixed name places, so
// "1 .ECG" (an I.D. corrected with Backspace) names 1.ECG.
std::string_view without_padding(std::string_view part) {
  const auto last = part.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : part.substr(0, last + 1);
}

}  // namespace

PcPath split_pc_path(std::string_view pc_path) {
  if (pc_path.size() < 2 || pc_path[1] != ':' || !is_ascii_letter(pc_path[0])) {
    return PcPath{'C', pc_path};
  }
  const char drive = upper_case(pc_path[0]);
  if (drive != 'B' && drive != 'C') {
    throw ConsoleError(error::device_unavailable, "no drive " + std::string(1, drive) + ":");
  }
  // The name is a view into the caller's text, which must outlive it. "B:" leaves it empty: no
  // valid short name, but as a pattern the same as "*.*".
  return PcPath{drive, pc_path.substr(2)};
}

std::string ShortName::text() const { return extension.empty() ? base : base + "." + extension; }

ListedName::ListedName(const ShortName& name) {
  const std::string text = name.text();
  length_ = static_cast<std::uint8_t>(text.copy(places_.data(), places_.size()));
}

std::optional<ShortName> parse_short_name(std::string_view cp437_name) {
  const auto parts = split_at_point(cp437_name);
  // Refuses ".ECG" and a base of blanks alone. A leading blank is not stripped, so it fails in
  // upper_part.
  if (!parts || without_padding(parts->base).empty()) {
    return std::nullopt;
  }
  auto base = upper_part(without_padding(parts->base), base_places);
  auto extension = upper_part(without_padding(parts->extension), extension_places);
  if (!base || !extension) {
    return std::nullopt;
  }
  return ShortName{std::move(*base), std::move(*extension)};
}

NamePattern::NamePattern(std::string_view cp437_pattern) {
  const auto parts = split_at_point(cp437_pattern.empty() ? "*.*" : cp437_pattern);
  const auto base = parts ? pattern_slots(parts->base, base_places) : std::nullopt;
  const auto extension = parts ? pattern_slots(parts->extension, extension_places) : std::nullopt;
  // The order matters: `parts` is read only once `base` is known to be set, which implies that the
  // split succeeded.
  if (!base || !extension || parts->base.empty()) {
    throw ConsoleError(error::bad_file_name, "bad pattern \"" + std::string(cp437_pattern) + "\"");
  }
  slots_ = *base + *extension;
}

// Lays the name out in the same 11 blank-padded places as the pattern and compares place by place.
// "A?.ECG" finds A.ECG because '?' also accepts the padding blank, while "*" leaves three blanks
// for the extension and so refuses any name that has one.
bool NamePattern::matches(const ShortName& name) const {
  std::string slots = name.base;
  slots.resize(base_places, ' ');
  slots += name.extension;
  slots.resize(base_places + extension_places, ' ');
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots_[i] != '?' && slots_[i] != slots[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace console
