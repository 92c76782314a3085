#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "scores/score_record.h"

namespace gradora {

// One score file as the gradebook sees it: the I.D. of its file name and
// the record read from it, its score settled.
struct ScoredFile {
  std::string id;  // code page 437, as the listing names the file
  ScoreRecord record;
};

// A file's score as the gradebook's score column shows it, kept in five
// bytes (the sheet's case and its shown value) by the forms that keep a
// score a student and exam instead of the files.
class ScoreCell {
 public:
  ScoreCell() = default;  // no file
  explicit ScoreCell(const ScoreRecord& record);

  bool has_file() const { return kind_ != 0; }
  // 90.0, 5.0, 100.0; empty for no file or a sheet that shows no score.
  std::string text() const;

 private:
  std::array<std::uint8_t, 4> shown_{};  // the float's bytes
  std::uint8_t kind_ = 0;                // 0: no file, else the ScoreCase + 1
};

// A text cell may be taken for a formula by a spreadsheet; a number cell
// is a count or a score that gradora itself made.
enum class CellKind { text, number };

// One column of the gradebook: its name in the CSV's header and how its
// value is read from a score file, in UTF-8.
struct CsvColumn {
  std::string_view name;
  CellKind kind;
  std::string (*value)(const ScoredFile&);
};

// The gradebook's columns, in the order of the long CSV: id, exam_name,
// last_name, first_name, number, right, wrong, score, wrong_pages.
std::span<const CsvColumn> gradebook_columns();
// The column of that name; a name that is none is a fault of the caller.
const CsvColumn& gradebook_column(std::string_view name);

// A text that a spreadsheet would evaluate (one beginning with =, +, -, @,
// a tab or a carriage return) behind a "'", which makes it plain text. The
// CSV's writer applies it to every text cell; a workbook's text cells are
// never evaluated and need it not.
std::string spreadsheet_text(std::string text);

}  // namespace gradora
