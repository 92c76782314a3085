#pragma once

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
