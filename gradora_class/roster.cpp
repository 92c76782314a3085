#include "gradora_class/roster.h"

#include <vector>

namespace gradora {
namespace {

using Row = std::vector<std::string>;

// Reads the rows of a CSV text: fields between commas, in double quotes
// where they hold commas, quotes ("") or line ends; rows end at CR LF, LF
// or CR. False when a quote is left open.
bool read_rows(std::string_view text, std::vector<Row>& rows) {
  Row row;
  std::string field;
  bool quoted = false;
  bool row_started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      row_started = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      row_started = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
      if (row_started || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
      }
      row.clear();
      field.clear();
      row_started = false;
    } else {
      field += c;
      row_started = true;
    }
  }
  if (row_started || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return !quoted;
}

std::string lower_trimmed(std::string text) {
  text.erase(text.find_last_not_of(" \t") + 1);
  text.erase(0, text.find_first_not_of(" \t"));
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The position of each known column in the header; -1 where it is absent.
struct Columns {
  int id = -1;
  int email = -1;
  int sis_id = -1;
  int section = -1;
};

Columns columns_of(const Row& header) {
  Columns c;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = lower_trimmed(header[i]);
    int* slot = name == "id"        ? &c.id
                : name == "email"   ? &c.email
                : name == "sis_id"  ? &c.sis_id
                : name == "section" ? &c.section
                                    : nullptr;
    if (slot != nullptr && *slot < 0) {
      *slot = static_cast<int>(i);
    }
  }
  return c;
}

std::string field_at(const Row& row, int column) {
  return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : "";
}

}  // namespace

const RosterEntry* Roster::find(std::string_view id) const {
  const auto at = students.find(id);
  return at == students.end() ? nullptr : &at->second;
}

ParsedRoster parse_roster(std::string_view csv) {
  if (csv.starts_with("\xEF\xBB\xBF")) {
    csv.remove_prefix(3);
  }
  std::vector<Row> rows;
  if (!read_rows(csv, rows)) {
    return {std::nullopt, "a quote is not closed"};
  }
  if (rows.empty()) {
    return {std::nullopt, "no header"};
  }
  const Columns c = columns_of(rows[0]);
  if (c.id < 0) {
    return {std::nullopt, "no id column in the header"};
  }
  Roster roster;
  roster.has_email = c.email >= 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::string id = field_at(rows[i], c.id);
    if (!id.empty()) {
      roster.students.try_emplace(
          id, RosterEntry{field_at(rows[i], c.email), field_at(rows[i], c.sis_id),
                          field_at(rows[i], c.section)});
    }
  }
  return {std::move(roster), ""};
}

}  // namespace gradora
