/*
 * Reads from the first place and, on error 53 alone, asks the second, whose own failure then goes
 * to the caller.
 */
#include "console/graphics/fallback_image_files.h"

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {

std::string FallbackImageFiles::read_start(const std::string& name, std::size_t max_bytes) {
  try {
    return first_.read_start(name, max_bytes);
  } catch (const ConsoleError& e) {
    if (e.number() != error::file_not_found) {
      throw;
    }
  }
  return second_.read_start(name, max_bytes);
}

}  // namespace console
