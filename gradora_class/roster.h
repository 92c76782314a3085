#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// What an I.D. of a score file finds in the roster: its row, or the rows
// it could be where a spreadsheet stripped leading zeros from I.D.s of
// digits only and more than one is equal to it as a number.
struct RosterMatch {
  const RosterEntry* entry = nullptr;
  std::vector<const RosterEntry*> candidates;  // two or more: no unique match
};

struct Roster {
  std::vector<RosterField> columns;                          // the fields the header names
  std::map<std::string, RosterEntry, std::less<>> students;  // by I.D.
  // The I.D.s of digits only, by the number they stand for (0042 and 42
  // alike), each number's in the order of their rows.
  std::vector<std::string> by_number;

  bool has(RosterField field) const;
  // The row of the I.D. itself, else the one row whose I.D. is equal to it
  // as a number (both of digits only: 42 and 0042).
  RosterMatch match(std::string_view id) const;
};

// The roster, or why the text is none. `conflict` marks an error of the
// data itself (one I.D. with two different rows) rather than of the file.
struct ParsedRoster {
  std::optional<Roster> roster;
  std::string error;
  bool conflict = false;
};

// A row without an I.D. is passed over; two rows of one I.D. are one
// student when they agree, and an error naming both lines when not.
ParsedRoster parse_roster(std::string_view bytes);
// The same for bytes the caller gives up: they are let go once they are
// text, so that a large class list is not held twice while it is read.
ParsedRoster parse_roster_bytes(std::string&& bytes);

}  // namespace gradora
