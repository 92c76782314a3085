#include "console/printer/pdf_file_name.h"

#include <array>
#include <cstdint>

namespace console {
namespace {

struct Folded {
  char32_t letter;
  const char* ascii;
};

// The accented letters of code page 437 and Latin-1 that names are
// written with; other letters (Greek, symbols) have no ASCII form.
// clang-format off
constexpr std::array<Folded, 62> kFolded = {{
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'Ä', "A"}, {U'Å', "A"}, {U'Æ', "AE"},
    {U'Ç', "C"}, {U'È', "E"}, {U'É', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"}, {U'Í', "I"},
    {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"}, {U'Ñ', "N"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"},
    {U'Õ', "O"}, {U'Ö', "O"}, {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'Ü', "U"},
    {U'Ý', "Y"}, {U'Þ', "TH"}, {U'ß', "ss"}, {U'à', "a"}, {U'á', "a"}, {U'â', "a"}, {U'ã', "a"},
    {U'ä', "a"}, {U'å', "a"}, {U'æ', "ae"}, {U'ç', "c"}, {U'è', "e"}, {U'é', "e"}, {U'ê', "e"},
    {U'ë', "e"}, {U'ì', "i"}, {U'í', "i"}, {U'î', "i"}, {U'ï', "i"}, {U'ð', "d"}, {U'ñ', "n"},
    {U'ò', "o"}, {U'ó', "o"}, {U'ô', "o"}, {U'õ', "o"}, {U'ö', "o"}, {U'ø', "o"}, {U'ù', "u"},
    {U'ú', "u"}, {U'û', "u"}, {U'ü', "u"}, {U'ý', "y"}, {U'þ', "th"}, {U'ÿ', "y"},
}};
// clang-format on

// Room in a file name (255 bytes) for the temporary name's and the
// numbering's additions.
constexpr std::size_t kLongestStem = 200;

bool is_kept(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '-';
}

// The next character of `text` (a broken sequence counts as one byte of
// no letter), and how many bytes it took.
std::pair<char32_t, std::size_t> next_character(std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (length == 1 || length > text.size() || (lead & 0xC0) == 0x80) {
    return {lead < 0x80 ? lead : 0, 1};
  }
  char32_t code = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) {
      return {0, 1};
    }
    code = (code << 6) | (next & 0x3F);
  }
  return {code, length};
}

std::string folded_to_ascii(std::string_view utf8) {
  std::string ascii;
  while (!utf8.empty()) {
    const auto [code, length] = next_character(utf8);
    utf8.remove_prefix(length);
    if (code < 0x80) {
      if (is_kept(static_cast<char>(code))) {
        ascii += static_cast<char>(code);
      }
      continue;
    }
    for (const Folded& folded : kFolded) {
      if (folded.letter == code) {
        ascii += folded.ascii;
      }
    }
  }
  return ascii;
}

}  // namespace

std::string pdf_file_stem(std::string_view utf8_title) {
  const std::size_t blank = utf8_title.find(' ');
  if (blank == std::string_view::npos) {
    return folded_to_ascii(utf8_title).substr(0, kLongestStem);
  }
  std::string stem = folded_to_ascii(utf8_title.substr(0, blank));
  std::string_view names = utf8_title.substr(blank + 1);
  const std::size_t comma = names.find(", ");
  for (const std::string_view part :
       {names.substr(0, comma),
        comma == std::string_view::npos ? std::string_view() : names.substr(comma + 2)}) {
    if (const std::string folded = folded_to_ascii(part); !folded.empty()) {
      stem += (stem.empty() ? "" : "-") + folded;
    }
  }
  return stem.substr(0, kLongestStem);
}

}  // namespace console
