#pragma once

#include <string>
#include <string_view>

namespace console {

// A text file that another program wrote (a class list saved by a
// spreadsheet or a school system), as UTF-8: a UTF-8 byte-order mark is
// dropped; UTF-16 with its byte-order mark (a spreadsheet's "Unicode text")
// is decoded; well-formed UTF-8 stays as it is; anything else is taken as
// Windows-1252, the encoding of a spreadsheet's "CSV (Comma delimited)".
// The result is always well-formed UTF-8.
std::string text_file_as_utf8(std::string_view bytes);
// The same for bytes the caller gives up: well-formed UTF-8 becomes the
// text itself, without a copy, so that a large file is not held twice.
std::string text_file_as_utf8(std::string&& bytes);

// Windows-1252 text as UTF-8; the five codes it leaves undefined become
// U+FFFD.
std::string windows1252_to_utf8(std::string_view text);

}  // namespace console
