#include "gradora_class/roster.h"

#include <algorithm>
#include <array>
#include <functional>

#include "console/files/text_file_encoding.h"

namespace gradora {
namespace {

// clang-format off
constexpr RosterHeader kHeaders[] = {
    {"id",             RosterField::id},
    {"Student ID",     RosterField::id},
    {"Student Number", RosterField::id},
    {"ID Number",      RosterField::id},
    {"SIS ID",         RosterField::sis_id},
    {"Username",       RosterField::login},
    {"Login",          RosterField::login},
    {"Email",          RosterField::email},
    {"Email Address",  RosterField::email},
    {"First Name",     RosterField::first_name},
    {"Last Name",      RosterField::last_name},
    {"Section",        RosterField::section},
    {"Class",          RosterField::section},
    {"Period",         RosterField::section},
};
// clang-format on

constexpr std::string_view kBlanks = " \t";

struct Row {
  std::vector<std::string> fields;
  int line = 0;  // where the row begins
};

// Of comma, semicolon and tab the one the header line holds most of,
// outside quotes; a comma when it holds none.
char delimiter_of(std::string_view text) {
  std::array<int, 3> counts{};
  constexpr std::string_view candidates = ",;\t";
  bool quoted = false;
  for (const char c : text.substr(0, text.find_first_of("\r\n"))) {
    quoted = c == '"' ? !quoted : quoted;
    const std::size_t at = candidates.find(c);
    if (!quoted && at != std::string_view::npos) {
      ++counts[at];
    }
  }
  const auto most = std::max_element(counts.begin(), counts.end());
  return *most == 0 ? ',' : candidates[static_cast<std::size_t>(most - counts.begin())];
}

// The rows of a CSV text, each handed to `take` as it ends: fields
// between delimiters, in double quotes where they hold delimiters, quotes
// ("") or line ends; rows end at CR LF, LF or CR. An error when a quote is
// left open or a line is too long.
class RowReader {
 public:
  using RowTaker = std::function<void(Row&&)>;
  RowReader(std::string_view text, char delimiter, RowTaker take)
      : text_(text), delimiter_(delimiter), take_(std::move(take)) {}

  // The error, or empty when every row was read.
  std::string read() {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
          ++i;
        }
        if (!line_ended(i + 1)) {
          return error_;
        }
        if (!quoted_) {
          end_row();
          continue;
        }
        field_ += '\n';
      } else if (quoted_) {
        take_quoted(c, i);
      } else {
        take_plain(c);
      }
    }
    if (!line_ended(text_.size())) {
      return error_;
    }
    if (quoted_) {
      return "a quote opened on line " + std::to_string(row_.line) + " is not closed";
    }
    end_row();
    return "";
  }

 private:
  void take_quoted(char c, std::size_t& i) {
    if (c == '"' && i + 1 < text_.size() && text_[i + 1] == '"') {
      field_ += '"';
      ++i;
    } else if (c == '"') {
      quoted_ = false;
    } else {
      field_ += c;
    }
  }

  void take_plain(char c) {
    row_started_ = true;
    if (c == '"') {
      quoted_ = true;
    } else if (c == delimiter_) {
      row_.fields.push_back(std::move(field_));
      field_.clear();
    } else {
      field_ += c;
    }
  }

  // A line ends at `next`; false, with the error, when it was too long.
  bool line_ended(std::size_t next) {
    if (next - line_start_ > kLongestRosterLineBytes + 2) {
      error_ = "line " + std::to_string(line_) + " is longer than " +
               std::to_string(kLongestRosterLineBytes / 1024) + " kB";
      return false;
    }
    line_start_ = next;
    ++line_;
    return true;
  }

  void end_row() {
    if (row_started_ || !field_.empty()) {
      row_.fields.push_back(std::move(field_));
      take_(std::move(row_));
    }
    row_ = Row{};
    row_.line = line_;
    field_.clear();
    row_started_ = false;
  }

  std::string_view text_;
  char delimiter_;
  RowTaker take_;
  std::string error_;
  Row row_{{}, 1};
  std::string field_;
  bool quoted_ = false;
  bool row_started_ = false;
  std::size_t line_start_ = 0;
  int line_ = 1;
};

std::string RosterEntry::*member_of(RosterField f) {
  switch (f) {
    case RosterField::id:
      return &RosterEntry::id;
    case RosterField::sis_id:
      return &RosterEntry::sis_id;
    case RosterField::login:
      return &RosterEntry::login;
    case RosterField::email:
      return &RosterEntry::email;
    case RosterField::first_name:
      return &RosterEntry::first_name;
    case RosterField::last_name:
      return &RosterEntry::last_name;
    case RosterField::section:
      break;
  }
  return &RosterEntry::section;
}

// Lower case, and spaces, underscores, hyphens and dots as one space.
std::string header_key(std::string_view name) {
  std::string key;
  for (const char c : name) {
    const bool gap = c == ' ' || c == '_' || c == '-' || c == '.' || c == '\t';
    if (gap) {
      if (!key.empty() && key.back() != ' ') {
        key += ' ';
      }
    } else {
      key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  if (!key.empty() && key.back() == ' ') {
    key.pop_back();
  }
  return key;
}

std::optional<RosterField> field_named(std::string_view header) {
  const std::string key = header_key(header);
  for (const RosterHeader& h : kHeaders) {
    if (header_key(h.name) == key) {
      return h.field;
    }
  }
  return std::nullopt;
}

// The blanks around a field cut and every control character (C0, DEL and
// C1) shown as "?": a class list's bytes never reach a gradebook raw.
std::string cleaned(std::string field) {
  field.erase(field.find_last_not_of(kBlanks) + 1);
  field.erase(0, field.find_first_not_of(kBlanks));
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    const bool c1 =
        c == 0xC2 && i + 1 < field.size() && static_cast<unsigned char>(field[i + 1]) < 0xA0;
    if (c1) {
      ++i;
    }
    out += c < 0x20 || c == 0x7F || c1 ? '?' : static_cast<char>(c);
  }
  return out;
}

bool digits_only(std::string_view id) {
  return !id.empty() && id.find_first_not_of("0123456789") == std::string_view::npos;
}

// The position of each field in the header; the first column of a field
// counts.
std::map<RosterField, std::size_t> columns_of(const Row& header) {
  std::map<RosterField, std::size_t> columns;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    if (const auto field = field_named(cleaned(header.fields[i]))) {
      columns.try_emplace(*field, i);
    }
  }
  return columns;
}

RosterEntry entry_of(const Row& row, const std::map<RosterField, std::size_t>& columns) {
  RosterEntry entry;
  entry.line = row.line;
  for (const auto& [field, at] : columns) {
    if (at < row.fields.size()) {
      entry.*member_of(field) = cleaned(row.fields[at]);
    }
  }
  return entry;
}

bool same_data(const RosterEntry& a, const RosterEntry& b) {
  return a.sis_id == b.sis_id && a.login == b.login && a.email == b.email &&
         a.first_name == b.first_name && a.last_name == b.last_name && a.section == b.section;
}

}  // namespace

std::span<const RosterHeader> roster_headers() { return kHeaders; }

const std::string& RosterEntry::field(RosterField f) const { return this->*member_of(f); }

bool Roster::has(RosterField field) const {
  return std::find(columns.begin(), columns.end(), field) != columns.end();
}

namespace {

// Of digits, the number they stand for, as text: 0042 is 42.
std::string_view number_key(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

// The class list as its rows come; the first error of its data is kept,
// and told only once every row has been read, so that an error of the
// file itself comes first.
class RosterBuilder {
 public:
  void take(Row&& row) {
    if (!error_.empty()) {
      return;
    }
    if (!columns_) {
      columns_ = columns_of(row);
      if (!columns_->contains(RosterField::id)) {
        error_ = "no I.D. column in the header (id, Student ID, Student Number or ID Number)";
      }
      for (const auto& [field, at] : *columns_) {
        roster_.columns.push_back(field);
      }
      return;
    }
    RosterEntry entry = entry_of(row, *columns_);
    if (entry.id.empty()) {
      return;
    }
    const auto [at, is_new] = roster_.students.try_emplace(entry.id, entry);
    if (is_new && digits_only(entry.id)) {
      roster_.by_number.push_back(entry.id);
    } else if (!is_new && !same_data(at->second, entry)) {
      error_ = "lines " + std::to_string(at->second.line) + " and " + std::to_string(entry.line) +
               " give I.D. " + entry.id + " different data";
      conflict_ = true;
    }
  }

  ParsedRoster finish() && {
    if (!columns_) {
      return {std::nullopt, "no header", false};
    }
    if (!error_.empty()) {
      return {std::nullopt, error_, conflict_};
    }
    // By number, each number's I.D.s in the order of their rows.
    std::stable_sort(
        roster_.by_number.begin(), roster_.by_number.end(),
        [](const std::string& a, const std::string& b) { return number_key(a) < number_key(b); });
    return {std::move(roster_), "", false};
  }

 private:
  std::optional<std::map<RosterField, std::size_t>> columns_;
  Roster roster_;
  std::string error_;
  bool conflict_ = false;
};

}  // namespace

RosterMatch Roster::match(std::string_view id) const {
  if (const auto at = students.find(id); at != students.end()) {
    return {&at->second, {}};
  }
  if (!digits_only(id)) {
    return {};
  }
  const std::string_view key = number_key(id);
  const auto [first, last] =
      std::equal_range(by_number.begin(), by_number.end(), key,
                       [](const auto& a, const auto& b) { return number_key(a) < number_key(b); });
  RosterMatch match;
  for (auto candidate = first; candidate != last; ++candidate) {
    match.candidates.push_back(&students.find(*candidate)->second);
  }
  if (match.candidates.size() == 1) {
    match.entry = match.candidates.front();
    match.candidates.clear();
  }
  return match;
}

namespace {

std::optional<ParsedRoster> refused_for_size(std::size_t bytes) {
  if (bytes > kLargestRosterBytes) {
    return ParsedRoster{std::nullopt,
                        "larger than " + std::to_string(kLargestRosterBytes >> 20) + " MB", false};
  }
  return std::nullopt;
}

ParsedRoster parse_text(std::string_view text) {
  RosterBuilder builder;
  const std::string error =
      RowReader(text, delimiter_of(text), [&](Row&& row) { builder.take(std::move(row)); }).read();
  if (!error.empty()) {
    return {std::nullopt, error};
  }
  return std::move(builder).finish();
}

}  // namespace

ParsedRoster parse_roster(std::string_view bytes) {
  if (auto refused = refused_for_size(bytes.size())) {
    return std::move(*refused);
  }
  return parse_text(console::text_file_as_utf8(bytes));
}

ParsedRoster parse_roster_bytes(std::string&& bytes) {
  if (auto refused = refused_for_size(bytes.size())) {
    return std::move(*refused);
  }
  const std::string text = console::text_file_as_utf8(bytes);
  std::string().swap(bytes);
  return parse_text(text);
}

}  // namespace gradora
