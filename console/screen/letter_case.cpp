#include "console/screen/letter_case.h"

#include "console/screen/codepage437.h"

namespace console {
namespace {

// The capital of a small letter at or above U+0080, or the character.
char32_t capital_of(char32_t ch) {
  if ((ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) ||     // à to þ, not ÷
      (ch >= 0x3B1 && ch <= 0x3C9 && ch != 0x3C2)) {  // α to ω, not ς
    return ch - 0x20;
  }
  switch (ch) {
    case 0xFF:  // ÿ
      return 0x178;
    case 0xB5:  // µ, the micro sign, is the Greek small mu
      return 0x39C;
    case 0x192:  // ƒ
      return 0x191;
    case 0x3C2:  // ς, the final sigma
      return 0x3A3;
    default:
      return ch;
  }
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string upper_case_letters(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size());
  for (std::size_t i = 0; i < utf8_text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8_text[i]);
    if (lead >= 'a' && lead <= 'z') {
      out += static_cast<char>(lead - 'a' + 'A');
    } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < utf8_text.size() &&
               is_continuation(utf8_text[i + 1])) {
      // Every letter folded here lies below U+0800: a two-byte sequence.
      const char32_t ch =
          (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(utf8_text[++i]) & 0x3F);
      cp437::append_utf8(out, capital_of(ch));
    } else {
      out += static_cast<char>(lead);
    }
  }
  return out;
}

}  // namespace console
