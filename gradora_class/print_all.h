#pragma once

namespace gradora {

class ExamChoice;
struct GradoraState;
struct RunReport;

// Prints the sheet of every score file on the data drive, in the order of
// the listing, each exactly as the menu's Y prints it, of the exams chosen. A file that cannot
// be read is named on the report and skipped. A printer error stops the
// run after the sheets that went through, each printed once, and says
// where it stopped; returns false then, as it does when the drive goes
// away during the run. A drive that cannot be listed raises its error.
bool print_all(GradoraState& g, const ExamChoice& exams, RunReport& report);

}  // namespace gradora
