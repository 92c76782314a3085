// Arbitrary bytes as the print helper's input: decoded sheets encode back
// to the very same bytes, and a title of any bytes gives a file name of
// letters, digits and "-" only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/pdf/pdf_file_name.h"
#include "console/printer/titled_sheets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto sheets = console::decode_titled_sheets(bytes)) {
    if (console::encode_titled_sheets(*sheets) != bytes) {
      std::abort();
    }
  }
  for (const char ch : console::pdf_file_stem(bytes)) {
    const bool kept = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                      (ch >= '0' && ch <= '9') || ch == '-';
    if (!kept) {
      std::abort();
    }
  }
  return 0;
}
