#include "gradora/error_texts.h"

#include <string_view>

#include "toolkit/error_texts.h"

namespace gradora {
namespace {

// ConsoleError's text is "console error N" and then ": detail" when the
// Console had something to say; a detail passed on from another
// ConsoleError (the print helper's) carries the same prefix again.
std::string_view detail_of(const console::ConsoleError& e) {
  constexpr std::string_view kPrefix = "console error ";
  std::string_view text = e.what();
  while (text.starts_with(kPrefix)) {
    const std::size_t colon = text.find(": ");
    if (colon == std::string_view::npos) {
      return {};
    }
    text.remove_prefix(colon + 2);
  }
  return text;
}

}  // namespace

std::string describe_error(const console::ConsoleError& e) {
  std::string text =
      std::to_string(e.number()) + " " + std::string(toolkit::error_text(e.number()));
  if (const std::string_view detail = detail_of(e); !detail.empty()) {
    text += " (" + std::string(detail) + ")";
  }
  return text;
}

}  // namespace gradora
