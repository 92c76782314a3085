#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "gradora/score_record.h"

namespace gradora {

struct GradoraState;
struct RunReport;

// The gradebook form of the score files: RFC 4180 CSV in UTF-8 with CR LF
// line ends, one header line, then one line a score file.

// One field, in double quotes when it holds a quote, a comma or a line end.
std::string csv_field(std::string_view utf8_text);
std::string csv_header();
// The line of a record whose score is settled: the I.D. of its file name,
// the texts of the file turned from code page 437 into UTF-8, the counts as
// the file holds them, the score as the sheet rounds it (empty when the
// sheet shows none) and the wrong pages the sheet lists, between blanks.
std::string csv_line(std::string_view cp437_id, const ScoreRecord& r);

// Writes the header and the line of every score file on the data drive, in
// the order of the listing; a file that cannot be read is named on the
// report and left out. A drive that cannot be listed raises its error.
void export_csv(GradoraState& g, std::ostream& out, RunReport& report);

}  // namespace gradora
