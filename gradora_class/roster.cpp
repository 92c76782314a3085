#include "gradora_class/roster.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>

#include "console/files/text_file_encoding.h"
#include "gradora_class/quarter_growth.h"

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

// Of digits, the number they stand for, as text: 0042 is 42.
std::string_view number_key(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

// Digits with zeros before the number they stand for: 0042, 00.
bool is_zero_led(std::string_view id) { return digits_only(id) && number_key(id) != id; }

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

// The fields of a row besides its I.D., in the order they are set aside.
constexpr std::string RosterEntry::*kSetAsideFields[] = {
    &RosterEntry::sis_id,     &RosterEntry::login,     &RosterEntry::email,
    &RosterEntry::first_name, &RosterEntry::last_name, &RosterEntry::section,
};

// A row as it is set aside: each field but the I.D. ended by a NUL (a
// cleaned field holds none), then the line and a line end. Two rows of one
// I.D. hold the same data when their texts agree up to the line.
constexpr char kRowEnd = '\n';
std::string set_aside_text(const RosterEntry& entry) {
  std::string text;
  for (const auto field : kSetAsideFields) {
    text += entry.*field;
    text += '\0';
  }
  return text + std::to_string(entry.line) + kRowEnd;
}

std::string_view data_of(std::string_view text) { return text.substr(0, text.rfind('\0')); }

RosterEntry entry_of_text(std::string_view id, std::string_view text) {
  RosterEntry entry;
  entry.id = id;
  for (const auto field : kSetAsideFields) {
    const std::size_t end = text.find('\0');
    entry.*field = text.substr(0, end);
    text.remove_prefix(end + 1);
  }
  std::from_chars(text.data(), text.data() + text.size(), entry.line);
  return entry;
}

}  // namespace

std::span<const RosterHeader> roster_headers() { return kHeaders; }

const std::string& RosterEntry::field(RosterField f) const { return this->*member_of(f); }

bool Roster::has(RosterField field) const {
  return std::find(columns_.begin(), columns_.end(), field) != columns_.end();
}

// The class list as its rows come, each set aside as it is read; the
// first error of its data is told only once every row has been read, so
// that an error of the file itself comes first.
class RosterBuilder {
 public:
  explicit RosterBuilder(std::unique_ptr<SetAsideBytes> rows) { roster_.rows_ = std::move(rows); }

  void take(Row&& row) {
    if (!columns_) {
      take_header(row);
      return;
    }
    const RosterEntry entry = entry_of(row, *columns_);
    if (!entry.id.empty()) {
      ids_.add(entry.id);
      roster_.rows_->append(set_aside_text(entry));
      make_room_by_a_quarter(row_ends_, 1);
      // Under 4 GB: a 64 MB class list makes no more than 14 bytes of each.
      row_ends_.push_back(static_cast<std::uint32_t>(roster_.rows_->size()));
    }
  }

  ParsedRoster finish() && {
    if (!columns_) {
      return {std::nullopt, "no header", false};
    }
    if (!error_.empty()) {
      return {std::nullopt, error_, false};
    }
    const Students students = students_of(rows_by_id());
    if (students.conflict) {
      return {std::nullopt, conflict_error(*students.conflict), true};
    }
    keep_students(students.first_rows);
    sort_zero_led();
    return {std::move(roster_), "", false};
  }

 private:
  void take_header(const Row& header) {
    columns_ = columns_of(header);
    if (!columns_->contains(RosterField::id)) {
      error_ = "no I.D. column in the header (id, Student ID, Student Number or ID Number)";
    }
    for (const auto& [field, at] : *columns_) {
      roster_.columns_.push_back(field);
    }
  }

  std::uint32_t start(std::uint32_t row) const { return row == 0 ? 0 : row_ends_[row - 1]; }
  std::string text(std::uint32_t row) const {
    return roster_.rows_->read(start(row), row_ends_[row] - start(row));
  }

  // Every row (by its number in the file) in the order of the I.D.s, the
  // rows of one I.D. in the order of the file.
  std::vector<std::uint32_t> rows_by_id() const {
    std::vector<std::uint32_t> by_id(ids_.size());
    for (std::uint32_t row = 0; row < by_id.size(); ++row) {
      by_id[row] = row;
    }
    std::sort(by_id.begin(), by_id.end(), [this](std::uint32_t a, std::uint32_t b) {
      const std::string_view ia = ids_.at(a), ib = ids_.at(b);
      return ia != ib ? ia < ib : a < b;
    });
    return by_id;
  }

  // A row whose data differ from the first row of its I.D.
  struct Conflict {
    std::uint32_t row;
    std::uint32_t first;
  };
  struct Students {
    std::vector<std::uint32_t> first_rows;  // of each I.D., in the order of the I.D.s
    std::optional<Conflict> conflict;       // the first such row in the file
  };
  Students students_of(const std::vector<std::uint32_t>& by_id) const {
    Students students;
    for (const std::uint32_t row : by_id) {
      std::vector<std::uint32_t>& firsts = students.first_rows;
      if (firsts.empty() || ids_.at(firsts.back()) != ids_.at(row)) {
        firsts.push_back(row);
      } else if ((!students.conflict || row < students.conflict->row) &&
                 data_of(text(row)) != data_of(text(firsts.back()))) {
        students.conflict = Conflict{row, firsts.back()};
      }
    }
    return students;
  }

  std::string conflict_error(const Conflict& conflict) const {
    const RosterEntry earlier = entry_of_text(ids_.at(conflict.first), text(conflict.first));
    const RosterEntry later = entry_of_text(ids_.at(conflict.row), text(conflict.row));
    return "lines " + std::to_string(earlier.line) + " and " + std::to_string(later.line) +
           " give I.D. " + later.id + " different data";
  }

  // The roster's own I.D.s and row places, one a student in the order of
  // the I.D.s, in stores just large enough.
  void keep_students(const std::vector<std::uint32_t>& students) {
    std::size_t bytes = 0;
    for (const std::uint32_t row : students) {
      bytes += ids_.at(row).size();
    }
    roster_.ids_.reserve(students.size(), bytes);
    roster_.starts_.reserve(students.size());
    for (const std::uint32_t row : students) {
      roster_.ids_.add(ids_.at(row));
      roster_.starts_.push_back(start(row));
    }
  }

  // The students of I.D.s of digits with leading zeros, by number, each
  // number's in the order of their rows.
  void sort_zero_led() {
    std::vector<RosterRow>& zero_led = roster_.zero_led_;
    for (RosterRow student = 0; student < roster_.size(); ++student) {
      if (is_zero_led(roster_.id(student))) {
        make_room_by_a_quarter(zero_led, 1);
        zero_led.push_back(student);
      }
    }
    std::sort(zero_led.begin(), zero_led.end(), [this](RosterRow a, RosterRow b) {
      const std::string_view na = number_key(roster_.id(a)), nb = number_key(roster_.id(b));
      return na != nb ? na < nb : roster_.starts_[a] < roster_.starts_[b];
    });
  }

  std::optional<std::map<RosterField, std::size_t>> columns_;
  // Every row with an I.D. as read, in the order of the file: its I.D.,
  // and where it ends among the rows set aside.
  PackedTexts ids_;
  std::vector<std::uint32_t> row_ends_;
  Roster roster_;
  std::string error_;
};

std::string_view Roster::id(RosterRow row) const { return ids_.at(row); }

// The row's text is read in a piece that mostly holds it whole, and in
// larger pieces where it does not.
RosterEntry Roster::entry(RosterRow row) const {
  std::size_t piece = 256;
  for (;;) {
    const std::uint64_t left = rows_->size() - starts_[row];
    const std::string text =
        rows_->read(starts_[row], static_cast<std::size_t>(std::min<std::uint64_t>(piece, left)));
    const std::size_t end = text.find(kRowEnd);
    if (end != std::string::npos || text.size() == left) {
      return entry_of_text(ids_.at(row), std::string_view(text).substr(0, end));
    }
    piece *= 4;
  }
}

std::optional<RosterEntry> Roster::entry_of(std::string_view id) const {
  const std::optional<RosterRow> row = match(id).row;
  return row ? std::optional<RosterEntry>(entry(*row)) : std::nullopt;
}

std::optional<RosterRow> Roster::exactly(std::string_view id) const {
  RosterRow low = 0;
  auto high = static_cast<RosterRow>(size());
  while (low < high) {
    const RosterRow middle = low + (high - low) / 2;
    if (ids_.at(middle) < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < size() && ids_.at(low) == id) {
    return low;
  }
  return std::nullopt;
}

// Equal to the I.D. as a number: the I.D. without its leading zeros, and
// those with leading zeros of that number, in the order of their rows.
RosterMatch Roster::match(std::string_view id) const {
  if (const std::optional<RosterRow> row = exactly(id)) {
    return {row, {}};
  }
  if (!digits_only(id)) {
    return {};
  }
  const std::string_view key = number_key(id);
  struct ByNumber {
    const Roster* roster;
    bool operator()(RosterRow row, std::string_view k) const {
      return number_key(roster->id(row)) < k;
    }
    bool operator()(std::string_view k, RosterRow row) const {
      return k < number_key(roster->id(row));
    }
  };
  const auto [first, last] =
      std::equal_range(zero_led_.begin(), zero_led_.end(), key, ByNumber{this});
  RosterMatch match;
  match.candidates.assign(first, last);
  if (const std::optional<RosterRow> plain = key != id ? exactly(key) : std::nullopt) {
    const auto later = std::find_if(match.candidates.begin(), match.candidates.end(),
                                    [&](RosterRow row) { return starts_[row] > starts_[*plain]; });
    match.candidates.insert(later, *plain);
  }
  if (match.candidates.size() == 1) {
    match.row = match.candidates.front();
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

ParsedRoster parse_text(std::string_view text, std::unique_ptr<SetAsideBytes> rows) {
  RosterBuilder builder(std::move(rows));
  const std::string error =
      RowReader(text, delimiter_of(text), [&](Row&& row) { builder.take(std::move(row)); }).read();
  if (!error.empty()) {
    return {std::nullopt, error};
  }
  return std::move(builder).finish();
}

}  // namespace

ParsedRoster parse_roster(std::string_view bytes, std::unique_ptr<SetAsideBytes> rows) {
  if (auto refused = refused_for_size(bytes.size())) {
    return std::move(*refused);
  }
  return parse_text(console::text_file_as_utf8(bytes), std::move(rows));
}

ParsedRoster parse_roster_bytes(std::string&& bytes, std::unique_ptr<SetAsideBytes> rows) {
  if (auto refused = refused_for_size(bytes.size())) {
    return std::move(*refused);
  }
  const std::string text = console::text_file_as_utf8(std::move(bytes));
  std::string().swap(bytes);
  return parse_text(text, std::move(rows));
}

}  // namespace gradora
