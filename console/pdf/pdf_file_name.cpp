#include "console/pdf/pdf_file_name.h"

#include <glib.h>

#include <array>
#include <memory>

#include "console/screen/codepage437.h"

namespace console {
namespace {

struct Folded {
  char32_t letter;
  const char* ascii;
};

// The letters of code page 437 and Latin-1 whose ASCII form names have
// always had here; glib's transliteration folds every other one.
constexpr std::array<Folded, 8> kOwnFolds = {{
    {U'Ð', "D"},
    {U'ð', "d"},
    {U'Þ', "TH"},
    {U'þ', "th"},
    {U'Ø', "O"},
    {U'ø', "o"},
    {U'Œ', "OE"},
    {U'œ', "oe"},
}};

// Room in a file name (255 bytes) for the temporary name's and the
// numbering's additions.
constexpr std::size_t kLongestStem = 200;

bool is_letter_or_digit(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// A letter's ASCII form ("Ł" is "L", "ß" "ss"), empty for one that has
// none (Greek, Cyrillic, symbols).
std::string folded_letter(char32_t code) {
  for (const Folded& folded : kOwnFolds) {
    if (folded.letter == code) {
      return folded.ascii;
    }
  }
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return "";  // no character at all
  }
  std::string utf8;
  cp437::append_utf8(utf8, code);
  const std::unique_ptr<char, decltype(&g_free)> ascii(g_str_to_ascii(utf8.c_str(), "C"), g_free);
  std::string letters;
  for (const char* ch = ascii.get(); *ch != '\0'; ++ch) {
    if (is_letter_or_digit(*ch)) {
      letters += *ch;
    }
  }
  return letters;
}

// The letters, digits and "-" of `utf8`, folded to ASCII; empty when no
// letter or digit is among them, so a name of dashes names nothing.
std::string folded_to_ascii(std::string_view utf8) {
  std::string ascii;
  bool named = false;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t code = cp437::next_utf8(utf8, at);
    if (code >= 0x80) {
      const std::string letters = folded_letter(code);
      ascii += letters;
      named = named || !letters.empty();
    } else if (is_letter_or_digit(static_cast<char>(code))) {
      ascii += static_cast<char>(code);
      named = true;
    } else if (code == '-') {
      ascii += '-';
    }
  }
  return named ? ascii : "";
}

}  // namespace

std::string pdf_file_stem(std::string_view utf8_title) {
  const std::size_t blank = utf8_title.find(' ');
  std::string stem = folded_to_ascii(utf8_title.substr(0, blank));
  if (blank != std::string_view::npos) {
    std::string_view names = utf8_title.substr(blank + 1);
    const std::size_t comma = names.find(", ");
    for (const std::string_view part :
         {names.substr(0, comma),
          comma == std::string_view::npos ? std::string_view() : names.substr(comma + 2)}) {
      if (const std::string folded = folded_to_ascii(part); !folded.empty()) {
        stem += (stem.empty() ? "" : "-") + folded;
      }
    }
  }
  // A name that starts with "-" reads as an option to every command.
  stem.erase(0, stem.find_first_not_of('-'));
  return stem.substr(0, kLongestStem);
}

}  // namespace console
