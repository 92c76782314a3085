/*
 * Puts the data drive in front of file names before the console opens them. The prefix is a copy,
 * so set_path_prefix must run again after the drive setting changes.
 */
#include "scores/data_paths.h"

#include "scores/gradora_state.h"

namespace gradora {

void set_path_prefix(GradoraState& g) { g.path_prefix = g.settings.drive; }

std::string data_drive(const GradoraState& g) {
  return g.path_prefix.empty() ? std::string("C:") : g.path_prefix;
}

std::string full_path(const GradoraState& g, std::string_view name) {
  // No separator is added: "B:" and "MODE.PRG" give "B:MODE.PRG".
  return g.path_prefix + std::string(name);
}

void open_data_input(GradoraState& g, std::string_view name) {
  g.console().open_for_input(full_path(g, name));
}

void open_data_output(GradoraState& g, std::string_view name) {
  g.console().open_for_output(full_path(g, name));
}

}  // namespace gradora
