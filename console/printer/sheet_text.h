#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// A collected sheet holds code page 437 characters with "\n" ending each
// line. These give the bytes a printer port hands on.

// UTF-8 for files and print queues; the line ends stay "\n" (code page 437
// would otherwise turn them into their screen glyph).
std::string sheet_as_utf8(std::string_view cp437_sheet);
// UTF-8 for the title of a print job, without control codes and cut to
// `longest_job_title` characters, which a print queue's list can show.
constexpr std::size_t longest_job_title = 100;
std::string job_title_as_utf8(std::string_view cp437_title);
// The same for a title in Unicode: its control codes shown as code page
// 437's glyphs for them.
std::string job_title_from_unicode(std::string_view utf8_title);
// Code page 437 bytes with CR LF line ends, for a printer on a device.
// Control codes are never sent, so a stray one prints as a blank.
std::string sheet_as_device_bytes(std::string_view cp437_sheet);

}  // namespace console
