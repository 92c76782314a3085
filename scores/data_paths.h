#pragma once

#include <string>
#include <string_view>

namespace gradora {

struct GradoraState;

// path_prefix := drive.
void set_path_prefix(GradoraState& g);
// The data drive as messages name it, in code page 437: an empty prefix is
// the current drive, C:.
std::string data_drive(const GradoraState& g);
// The data drive prefix followed directly by the name.
std::string full_path(const GradoraState& g, std::string_view name);
void open_data_input(GradoraState& g, std::string_view name);
void open_data_output(GradoraState& g, std::string_view name);

}  // namespace gradora
