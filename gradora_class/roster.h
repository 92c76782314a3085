#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gradora {

// The school's class list for --roster: a CSV (RFC 4180, UTF-8, an
// optional byte-order mark) whose header holds `id` and any of `email`,
// `sis_id` and `section`, in any order and case; other columns are left
// alone. Its rows are joined to the score files by the student's I.D.
struct RosterEntry {
  std::string email;
  std::string sis_id;
  std::string section;
};

struct Roster {
  bool has_email = false;
  std::map<std::string, RosterEntry, std::less<>> students;  // by I.D., UTF-8

  const RosterEntry* find(std::string_view id) const;
};

// The roster, or why the text is none.
struct ParsedRoster {
  std::optional<Roster> roster;
  std::string error;
};

// A row without an I.D. is passed over; of two rows with one I.D. the
// first counts.
ParsedRoster parse_roster(std::string_view csv);

}  // namespace gradora
