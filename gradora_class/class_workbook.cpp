#include "gradora_class/class_workbook.h"

#include <algorithm>
#include <string_view>

namespace gradora {
namespace {

constexpr std::size_t kLongestSheetName = 31;

// Sheet names are compared without regard to case; bytes of UTF-8
// sequences stay as they are.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// The characters a sheet name cannot hold as "-"; a "'" may not begin or
// end it either.
std::string allowed_characters(const std::string& exam_name) {
  std::string name;
  for (const char c : exam_name) {
    name += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '-';
  }
  if (!name.empty() && name.back() == '\'') {
    name.back() = '-';
  }
  if (name.empty()) {
    name = "Exam";
  } else if (name.front() == '\'') {
    name.insert(0, "Exam ");
  }
  return name;
}

// The first `length` characters, cut at a character's first byte so that
// the name stays UTF-8.
std::string cut_to(std::string name, std::size_t length) {
  std::size_t bytes = 0;
  for (std::size_t chars = 0; bytes < name.size() && chars < length; ++chars) {
    do {
      ++bytes;
    } while (bytes < name.size() && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80);
  }
  name.resize(bytes);
  return name;
}

}  // namespace

std::string sheet_name(const std::string& exam_name, const std::vector<std::string>& taken) {
  const std::string base = allowed_characters(exam_name);
  const auto is_taken = [&](const std::string& name) {
    return same_name(name, kGradebookSheet) ||
           std::any_of(taken.begin(), taken.end(),
                       [&](const std::string& other) { return same_name(name, other); });
  };
  std::string name = cut_to(base, kLongestSheetName);
  for (int n = 2; is_taken(name); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    name = cut_to(base, kLongestSheetName - suffix.size()) + suffix;
  }
  return name;
}

}  // namespace gradora
