#include "scores/score_file_names.h"

#include "console/console_error.h"
#include "console/files/field_reader.h"

namespace gradora {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<std::string> with_names_replaced(std::string_view file_bytes,
                                               std::string_view last_name,
                                               std::string_view first_name) {
  if (last_name.find('"') != std::string_view::npos ||
      first_name.find('"') != std::string_view::npos) {
    return std::nullopt;
  }
  console::FieldReader fields{std::string(file_bytes)};
  console::FieldReader::Span last;
  console::FieldReader::Span first;
  try {
    fields.read_text();  // the exam's name
    fields.read_text();
    last = fields.last_field();
    fields.read_text();
    first = fields.last_field();
  } catch (const console::ConsoleError&) {
    return std::nullopt;
  }
  std::string bytes(file_bytes.substr(0, last.begin));
  bytes += quoted(last_name);
  bytes += file_bytes.substr(last.end, first.begin - last.end);
  bytes += quoted(first_name);
  bytes += file_bytes.substr(first.end);
  return bytes;
}

}  // namespace gradora
