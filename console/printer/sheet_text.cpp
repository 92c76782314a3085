/*
 * Converts sheets and job titles into the bytes a port hands on: UTF-8 for files and queues, code
 * page bytes for a device. Line feeds in a sheet are handled apart from the other control codes in
 * both forms.
 */
#include "console/printer/sheet_text.h"

#include "console/screen/codepage437.h"

namespace console {

namespace {

bool is_control_code(unsigned char code) { return code < 32 || code == 127; }

}  // namespace

std::string sheet_as_utf8(std::string_view cp437_sheet) {
  std::string utf8;
  utf8.reserve(cp437_sheet.size());
  while (!cp437_sheet.empty()) {
    const std::size_t end = cp437_sheet.find('\n');
    utf8 += cp437::to_utf8(cp437_sheet.substr(0, end));
    if (end == std::string_view::npos) {
      break;
    }
    utf8 += '\n';
    cp437_sheet.remove_prefix(end + 1);
  }
  return utf8;
}

// The cut can be made on bytes, since each code page character is one byte.
std::string job_title_as_utf8(std::string_view cp437_title) {
  // The screen glyphs of code page 437 stand for its control codes.
  return cp437::to_utf8(cp437_title.substr(0, longest_job_title));
}

std::string job_title_from_unicode(std::string_view utf8_title) {
  std::string title;
  std::size_t characters = 0;
  // The limit counts characters, not bytes, so no UTF-8 sequence is cut in half.
  for (std::size_t at = 0; at < utf8_title.size() && characters < longest_job_title; ++characters) {
    const char32_t ch = cp437::next_utf8(utf8_title, at);
    const bool c0 = ch < 0x20 || ch == 0x7F;
    const bool c1 = ch >= 0x80 && ch < 0xA0;
    // Codes from 0x80 to 0x9F become "?", because the code page has letters at those places, not
    // glyphs for controls.
    cp437::append_utf8(title, c0   ? cp437::to_unicode(static_cast<std::uint8_t>(ch))
                              : c1 ? U'?'
                                   : ch);
  }
  return title;
}

std::string sheet_as_device_bytes(std::string_view cp437_sheet) {
  std::string bytes;
  bytes.reserve(cp437_sheet.size() + cp437_sheet.size() / 40);
  for (const char ch : cp437_sheet) {
    // The line feed is itself a control code, so it must be tested before the blank replaces
    // those.
    if (ch == '\n') {
      bytes += "\r\n";
    } else if (is_control_code(static_cast<unsigned char>(ch))) {
      bytes += ' ';
    } else {
      bytes += ch;
    }
  }
  return bytes;
}

}  // namespace console
