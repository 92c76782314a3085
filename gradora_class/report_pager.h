#pragma once

#include <string_view>

namespace gradora {

struct GradoraState;

// A report's text (UTF-8, LF line ends) on the screen, 23 lines at a time:
// the arrows, PgUp, PgDn, Home and End scroll it, Esc returns.
void show_report_pages(GradoraState& g, std::string_view utf8_text);

}  // namespace gradora
