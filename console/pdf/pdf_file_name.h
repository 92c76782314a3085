#pragma once

#include <string>
#include <string_view>

namespace console {

// The name of a sheet's PDF file without ".pdf": "ID-LAST-FIRST" from a
// job title "ID LAST, FIRST" (UTF-8), its letters folded to ASCII and
// anything but letters, digits and "-" dropped, at most 200 characters
// of it. Empty when nothing is left, or for an untitled job.
std::string pdf_file_stem(std::string_view utf8_title);

}  // namespace console
