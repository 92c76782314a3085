#pragma once

#include <span>
#include <string>
#include <string_view>

#include "gradora_class/command_line_options.h"

namespace gradora {

// What follows an option on the command line.
enum class OptionValue {
  none,            // --bom: nothing
  file_or_stdout,  // --csv [FILE]: a file, or - or nothing for standard output
  required,        // --exam NAME: a value that must follow; one that looks
                   // like an option is refused (--exam=--bom gives it)
};

// Puts an option's value (empty for one without) into the command line;
// returns why it cannot, or nothing.
using TakeValue = std::string (*)(CommandLine& command, std::string_view value);

// One option of the command line: the parser, the usage and the check of
// the completion and the manual page are all made from these rows.
struct OptionRow {
  std::string_view name;        // "--csv"
  std::string_view short_name;  // "-h"; empty when it has none
  OptionValue value;
  std::string_view value_name;  // "FILE", "NAME": as the usage shows it
  // What a missing value is told with: "--exam needs ..."; for an option
  // with choices and nothing here, "--format takes" and the choices.
  std::string_view needs;
  std::span<const std::string_view> choices;  // the values it takes; empty: any
  // The action the option chooses; menu when it only shapes one.
  CommandLine::Action action;
  // For an option that shapes an action: the actions it goes with, and
  // what is said when it is given with another one.
  std::span<const CommandLine::Action> goes_with;
  std::string_view misuse;
  TakeValue take;         // nothing for an option without a value or a setting
  std::string_view help;  // for the usage, one paragraph
};

// Every option, in the order the usage lists them.
std::span<const OptionRow> option_table();
// The row of "--csv" or "-h"; nothing for an unknown name.
const OptionRow* find_option(std::string_view name);

// The gradebook forms' names, as --format takes them.
std::span<const std::string_view> gradebook_form_names();

// "long, wide or canvas".
std::string listed(std::span<const std::string_view> words);

}  // namespace gradora
