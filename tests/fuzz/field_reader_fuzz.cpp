// Reads arbitrary bytes as a data file: every field before the end must
// read, reading at the end must raise 62, and each field must use up input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::FieldReader reader(std::string(reinterpret_cast<const char*>(data), size));
  std::size_t fields = 0;
  while (!reader.at_end()) {
    if (++fields > size) {
      std::abort();
    }
    if (fields % 2 == 0) {
      reader.read_number();
    } else {
      reader.read_text();
    }
  }
  try {
    reader.read_text();
  } catch (const console::ConsoleError& e) {
    if (e.number() == console::error::input_past_end) {
      return 0;
    }
  }
  std::abort();
}
