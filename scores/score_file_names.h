#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gradora {

// A score file's bytes with its last and first name (its second and third
// fields) written anew, quoted as the quiz writes them; every other byte
// stays as it was, line ends and page numbers included, and so does a name
// given as none. The names are given as the file is to hold them (code
// page 437). Nothing when the file holds fewer than three fields or a name
// holds a quote, which no field of the file could keep.
std::optional<std::string> with_names_replaced(std::string_view file_bytes,
                                               std::optional<std::string_view> last_name,
                                               std::optional<std::string_view> first_name);

}  // namespace gradora
