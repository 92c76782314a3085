#pragma once

#include <ostream>

namespace gradora {

// Standard output and standard error as streams made on first use. The
// menu program waits all day: the C++ library's own std::cout and
// std::cerr would set up their locales at every start, which costs
// gradora half a megabyte of resident memory it never uses there.
// Standard error, and standard output on a terminal, show control bytes
// escaped (shown_on_terminal).
std::ostream& standard_output();
std::ostream& standard_error();

// Output written to "-" past these streams is escaped when this holds.
bool standard_output_is_a_terminal();

}  // namespace gradora
