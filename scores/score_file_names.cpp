/*
 * Splices new names into a score file's bytes: a field reader only locates the second and third
 * fields, and the result is joined from the old bytes around them and the new or old form of each.
 */
#include "scores/score_file_names.h"

#include "console/console_error.h"
#include "console/files/field_reader.h"

namespace gradora {
namespace {

bool holds_quote(std::optional<std::string_view> name) {
  return name && name->find('"') != std::string_view::npos;
}

// The field's new form, or its bytes as they were.
std::string field(std::string_view file_bytes, console::FieldReader::Span span,
                  std::optional<std::string_view> name) {
  if (!name) {
    return std::string(file_bytes.substr(span.begin, span.end - span.begin));
  }
  return "\"" + std::string(*name) + "\"";
}

}  // namespace

std::optional<std::string> with_names_replaced(std::string_view file_bytes,
                                               std::optional<std::string_view> last_name,
                                               std::optional<std::string_view> first_name) {
  if (holds_quote(last_name) || holds_quote(first_name)) {
    return std::nullopt;
  }
  console::FieldReader fields{std::string(file_bytes)};
  console::FieldReader::Span last;
  console::FieldReader::Span first;
  try {
    fields.read_text();  // the exam's name
    fields.read_text();
    // The span has to be taken before the next read, since last_field tells of the latest field
    // only.
    last = fields.last_field();
    fields.read_text();
    first = fields.last_field();
  } catch (const console::ConsoleError&) {
    return std::nullopt;
  }
  std::string bytes(file_bytes.substr(0, last.begin));
  bytes += field(file_bytes, last, last_name);
  // Carries over what separates the two fields. The spans count in file_bytes, so a longer last
  // name does not shift them.
  bytes += file_bytes.substr(last.end, first.begin - last.end);
  bytes += field(file_bytes, first, first_name);
  bytes += file_bytes.substr(first.end);
  return bytes;
}

}  // namespace gradora
