/*
 * Builds an error's text from its number, the toolkit's wording and, when there is any, the detail
 * in brackets.
 */
#include "gradora_class/error_texts.h"

#include <string_view>

#include "toolkit/error_texts.h"

namespace gradora {

std::string describe_error(const console::ConsoleError& e) {
  std::string text =
      std::to_string(e.number()) + " " + std::string(toolkit::error_text(e.number()));
  if (!e.detail().empty()) {
    text += " (" + e.detail() + ")";
  }
  return text;
}

}  // namespace gradora
