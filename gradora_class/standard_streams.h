#pragma once

#include <ostream>

namespace gradora {

// Standard output and standard error as streams made on first use. The
// menu program waits all day: the C++ library's own std::cout and
// std::cerr would set up their locales at every start, which costs
// gradora half a megabyte of resident memory it never uses there.
std::ostream& standard_output();
std::ostream& standard_error();

}  // namespace gradora
