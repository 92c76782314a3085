#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/packed_texts.h"
#include "gradora_class/set_aside_bytes.h"

namespace gradora {

// The school's class list for --roster, as school systems and spreadsheets
// export it: a CSV whose header names the I.D. column and any of the others
// in one of the spellings of roster_headers(), in any case; comma,
// semicolon or tab, told from the header line; quotes, CR LF or LF; UTF-8
// (a byte-order mark or none), UTF-16 with its mark, or else Windows-1252.
// Its rows are joined to the score files by the student's I.D.

// What a roster column holds.
enum class RosterField { id, sis_id, login, email, first_name, last_name, section };

// A header spelling and the field it names. Spaces, underscores, hyphens
// and dots count alike, case not at all: "SIS ID" is also sis_id.
struct RosterHeader {
  std::string_view name;
  RosterField field;
};
std::span<const RosterHeader> roster_headers();

// The largest class list read, and the longest line in it: past them the
// file is no class list (a device such as /dev/zero, a file named by
// mistake) and is refused with a message.
constexpr std::size_t kLargestRosterBytes = std::size_t{64} << 20;
constexpr std::size_t kLongestRosterLineBytes = std::size_t{64} << 10;

// One student's row, in UTF-8 with every control character as "?", the
// blanks around each field cut.
struct RosterEntry {
  std::string id;
  std::string sis_id;
  std::string login;
  std::string email;
  std::string first_name;
  std::string last_name;
  std::string section;
  int line = 0;  // of the file, for messages

  const std::string& field(RosterField f) const;
};

// A student of the roster: the place of the row among the students in
// the order of their I.D.s.
using RosterRow = std::uint32_t;

// What an I.D. of a score file finds in the roster: its row, or the rows
// it could be where a spreadsheet stripped leading zeros from I.D.s of
// digits only and more than one is equal to it as a number.
struct RosterMatch {
  std::optional<RosterRow> row;
  std::vector<RosterRow> candidates;  // two or more: no unique match
};

// The class list as it is kept for a run: in memory only each student's
// I.D. and where the row lies (the I.D. and 8 bytes), the rest of the
// row set aside until a form asks for it.
class Roster {
 public:
  const std::vector<RosterField>& columns() const { return columns_; }
  bool has(RosterField field) const;
  // The students, one a distinct I.D.
  std::size_t size() const { return starts_.size(); }
  // The row of the I.D. itself, else the one row whose I.D. is equal to it
  // as a number (both of digits only: 42 and 0042).
  RosterMatch match(std::string_view id) const;
  // The student's I.D., without reading the row back.
  std::string_view id(RosterRow row) const;
  // The student's whole row, read back.
  RosterEntry entry(RosterRow row) const;
  // The row the I.D. matches, read back; none without a unique match.
  std::optional<RosterEntry> entry_of(std::string_view id) const;

 private:
  friend class RosterBuilder;
  std::optional<RosterRow> exactly(std::string_view id) const;

  std::vector<RosterField> columns_;  // the fields the header names
  // Of each student, in the order of the I.D.s: the I.D., and where the
  // rest of the row begins among the rows set aside.
  PackedTexts ids_;
  std::vector<std::uint32_t> starts_;
  std::unique_ptr<SetAsideBytes> rows_;
  // The students of I.D.s of digits with leading zeros, by the number
  // they stand for (0042 and 042 alike), each number's in the order of
  // their rows; an I.D. without them is found as itself.
  std::vector<RosterRow> zero_led_;
};

// The roster, or why the text is none. `conflict` marks an error of the
// data itself (one I.D. with two different rows) rather than of the file.
struct ParsedRoster {
  std::optional<Roster> roster;
  std::string error;
  bool conflict = false;
};

// A row without an I.D. is passed over; two rows of one I.D. are one
// student when they agree, and an error naming both lines when not. The
// rows are set aside in `rows` (in memory unless the caller gives a
// better place).
ParsedRoster parse_roster(std::string_view bytes,
                          std::unique_ptr<SetAsideBytes> rows = set_aside_in_memory());
// The same for bytes the caller gives up: they are let go once they are
// text, so that a large class list is not held twice while it is read.
ParsedRoster parse_roster_bytes(std::string&& bytes, std::unique_ptr<SetAsideBytes> rows);

}  // namespace gradora
