#include "console/files/text_field.h"

#include <cstddef>

#include "console/files/field_reader.h"
#include "console/screen/codepage437.h"

namespace console {
namespace {

enum class Sequence { single, multi_byte, broken, cut_short };

// The length of the well-formed UTF-8 sequence at `at` (no overlong form,
// no surrogate, nothing above U+10FFFF), or why there is none.
Sequence sequence_at(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    length = 1;
    return Sequence::single;
  }
  // The lowest and highest second byte each lead allows.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return Sequence::broken;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size()) {
      return Sequence::cut_short;
    }
    const unsigned char next = byte(at + k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
      return Sequence::broken;
    }
  }
  return Sequence::multi_byte;
}

// The length of the field's UTF-8 text without a sequence cut short at its
// end, or npos when the field is no UTF-8 with a multi-byte sequence.
std::size_t utf8_length(std::string_view field) {
  bool multi_byte = false;
  for (std::size_t at = 0; at < field.size();) {
    std::size_t length = 0;
    switch (sequence_at(field, at, length)) {
      case Sequence::single:
        break;
      case Sequence::multi_byte:
        multi_byte = true;
        break;
      case Sequence::broken:
        return std::string_view::npos;
      case Sequence::cut_short:
        return multi_byte && field.size() >= FieldReader::longest_field ? at
                                                                        : std::string_view::npos;
    }
    at += length;
  }
  return multi_byte ? field.size() : std::string_view::npos;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  std::size_t length = 0;
  const Sequence sequence = sequence_at(text, at, length);
  return sequence == Sequence::single || sequence == Sequence::multi_byte ? length : 0;
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const Sequence sequence = sequence_at(text, at, length);
    if (sequence == Sequence::broken || sequence == Sequence::cut_short) {
      return false;
    }
    at += length;
  }
  return true;
}

std::string text_field_as_utf8(std::string_view field) {
  const std::size_t length = utf8_length(field);
  if (length == std::string_view::npos) {
    return cp437::to_utf8(field);
  }
  return std::string(field.substr(0, length));
}

}  // namespace console
