/*
 * Describes the command line's options in one constant table and looks them up by name. Each row
 * ties an option's spellings to its value, the action it starts or goes with, its messages and
 * help, and often a function that stores the value in the CommandLine. Those functions return an
 * error text, empty when the value was taken. Form and drive names are kept in arrays that serve
 * both the matching and the error texts, so what is accepted and what is listed agree.
 */
#include "gradora_class/option_table.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace gradora {
namespace {

using Action = CommandLine::Action;
using enum OptionValue;

// The gradebook forms by the name --format takes.
constexpr std::pair<std::string_view, GradebookForm> kForms[] = {
    {"long", GradebookForm::long_form},          {"wide", GradebookForm::wide},
    {"moodle", GradebookForm::moodle},           {"canvas", GradebookForm::canvas},
    {"brightspace", GradebookForm::brightspace}, {"blackboard", GradebookForm::blackboard},
    {"oneroster", GradebookForm::oneroster},
};
// Built from kForms at compile time, so a form added there also turns up in the --format row and
// its error text.
constexpr auto kFormNames = [] {
  std::array<std::string_view, std::size(kForms)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = kForms[i].first;
  }
  return names;
}();

// Spelled as drive_named builds its result, an upper-case letter and a colon, because the two are
// compared whole.
constexpr std::string_view kDrives[] = {"B:", "C:"};

// "B:", "b:", "B" and the like name a drive; anything else does not.
std::optional<std::string> drive_named(std::string_view text) {
  // "b:" loses its colon here and becomes "B:" below, as "b" does. Empty text and "B:/" fail the
  // length test, and "D" passes it but matches no known drive.
  if (text.size() == 2 && text[1] == ':') {
    text.remove_suffix(1);
  }
  if (text.size() != 1) {
    return std::nullopt;
  }
  // The cast to unsigned char is needed because toupper is undefined for a negative value, which a
  // byte above 127 can be.
  const std::string drive =
      std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))) + ":";
  for (const std::string_view known : kDrives) {
    if (drive == known) {
      return drive;
    }
  }
  return std::nullopt;
}

// "-" is stored like a file name; only an empty text is an error.
std::string take_csv_file(CommandLine& c, std::string_view file) {
  c.csv_file = std::string(file);
  return c.csv_file.empty() ? "--csv needs a file name or -" : "";
}

// Serves both --report and --report-csv and tells them apart by the action, which must be set
// before this runs for the message to name the right option.
std::string take_report_file(CommandLine& c, std::string_view file) {
  c.report_file = std::string(file);
  return c.report_file.empty() ? (c.action == Action::report_csv ? "--report-csv" : "--report") +
                                     std::string(" needs a file name or -")
                               : "";
}

// The workbook has no form for standard output.
std::string take_xlsx_file(CommandLine& c, std::string_view file) {
  // Tested before anything is stored, so a refused value leaves the command as it was.
  if (file.empty() || file == "-") {
    return "--xlsx needs the name of a workbook file, such as class.xlsx";
  }
  c.xlsx_file = std::string(file);
  return "";
}

// --pdf FILE.pdf or --pdf DIR/: the printed sheets, or with --report the
// item analysis, as PDF.
std::string take_pdf_target(CommandLine& c, std::string_view target) {
  // Whether the target is a file or a folder is not looked at here; the text is stored as given.
  if (target.empty() || target == "-") {
    return "--pdf needs a PDF file or a folder";
  }
  c.pdf_target = std::string(target);
  return "";
}

// A name that is no drive leaves the drive empty, even if an earlier call had set it. "D:" gives
// "--drive takes B: or C:, not D:".
std::string take_drive(CommandLine& c, std::string_view drive) {
  c.drive = drive_named(drive);
  return c.drive ? "" : "--drive takes " + listed(kDrives) + ", not " + std::string(drive);
}

// Exam names come in UTF-8, as the records hold them.
std::string take_exam(CommandLine& c, std::string_view exam) {
  if (exam.empty()) {
    return "--exam needs the name of an exam";
  }
  // Adds to the list where the other functions overwrite, so two calls select two exams.
  c.gradebook.exams.push_back(std::string(exam));
  return "";
}

// The match is exact, so "Wide" is refused; the form set before then stays.
std::string take_form(CommandLine& c, std::string_view name) {
  for (const auto& [form_name, form] : kForms) {
    if (name == form_name) {
      c.gradebook.form = form;
      return "";
    }
  }
  return "--format takes " + listed(kFormNames) + ", not " + std::string(name);
}

std::string take_roster(CommandLine& c, std::string_view file) {
  if (file.empty()) {
    return "--roster needs a CSV file";
  }
  c.roster_file = std::string(file);
  return "";
}

// The value is ignored; the parameter is there so that the function fits the same table column as
// the others.
std::string take_byte_order_mark(CommandLine& c, std::string_view) {
  c.gradebook.byte_order_mark = true;
  return "";
}

// The actions that work on the class's score files, shared by --exam and --drive. Menu, help and
// version are left out. In the table below, Action::menu marks an option that starts no action of
// its own, such as --format.
constexpr Action kClassActions[] = {Action::csv,       Action::xlsx,       Action::print_all,
                                    Action::report,    Action::report_csv, Action::print_report,
                                    Action::class_view};
constexpr Action kCsv[] = {Action::csv};
constexpr Action kGradebooks[] = {Action::csv, Action::xlsx};
// A byte-order mark makes sense only for CSV text, so the workbook and the plain report are not
// here.
constexpr Action kCsvFiles[] = {Action::csv, Action::report_csv};

// clang-format off
constexpr OptionRow kOptions[] = {
    {"--csv", "", file_or_stdout, "FILE", "", {}, Action::csv, {}, "", take_csv_file,
     "write every score file of the data drive as CSV to FILE (standard output when FILE is "
     "- or not given)"},
    {"--format", "", required, "FORM", "", kFormNames, Action::menu, kCsv,
     "--format goes with --csv", take_form,
     "the gradebook's form: a line per score file (long, the default), a line per student "
     "with a column per exam (wide), as a learning system imports it, or OneRoster's three "
     "files (--csv DIR/ or --csv FILE.zip)"},
    {"--exam", "", required, "NAME", "the name of an exam", {}, Action::menu, kClassActions,
     "--exam goes with --csv, --xlsx, --print-all, --pdf, --class or a report", take_exam,
     "only the score files of exam NAME (case and trailing blanks do not count); may be "
     "given more than once"},
    {"--roster", "", required, "FILE", "a CSV file", {}, Action::menu, kGradebooks,
     "--roster goes with --csv", take_roster,
     "the class list (a CSV with the I.D. and any of SIS ID, Username, Email, First Name, "
     "Last Name, Section)"},
    {"--bom", "", none, "", "", {}, Action::menu, kCsvFiles,
     "--bom goes with --csv or --report-csv", take_byte_order_mark,
     "start the CSV with a UTF-8 byte-order mark, for Excel"},
    {"--xlsx", "", required, "FILE", "the name of a workbook file, such as class.xlsx", {},
     Action::xlsx, {}, "", take_xlsx_file,
     "the gradebook and each exam's item analysis as a workbook"},
    {"--print-all", "", none, "", "", {}, Action::print_all, {}, "", nullptr,
     "print the score sheet of every score file of the data drive"},
    {"--pdf", "", required, "FILE.pdf|DIR/", "a PDF file or a folder", {}, Action::menu, {}, "",
     take_pdf_target,
     "the same sheets into one PDF file, a page each, or into one PDF file each in the "
     "folder DIR (with --report: the item analysis)"},
    {"--report", "", file_or_stdout, "FILE", "", {}, Action::report, {}, "", take_report_file,
     "the item analysis of each exam as an 80-column text: the scores' figures and bands, "
     "the pages missed, hardest first"},
    {"--report-csv", "", file_or_stdout, "FILE", "", {}, Action::report_csv, {}, "",
     take_report_file,
     "the same figures as CSV, pages then summary; NAME.csv makes NAME-pages.csv and "
     "NAME-summary.csv"},
    {"--print-report", "", none, "", "", {}, Action::print_report, {}, "", nullptr,
     "print the item analysis, one job per exam"},
    {"--class", "", none, "", "", {}, Action::class_view, {}, "", nullptr,
     "every score file as a row of a table on the terminal: sort (i n e s), find (/), open "
     "(Enter), print (p), item analysis (r), correct a name (c), Esc to end"},
    {"--drive", "", required, "B:|C:", "B: or C:", {}, Action::menu, kClassActions,
     "--drive goes with --csv or --print-all; the menu keeps the drive of MODE.PRG", take_drive,
     "the data drive (default: the drive that MODE.PRG names)"},
    {"--help", "-h", none, "", "", {}, Action::help, {}, "", nullptr,
     "show this help and exit"},
    {"--version", "-V", none, "", "", {}, Action::version, {}, "", nullptr,
     "show the version and exit"},
};
// clang-format on

}  // namespace

// The table lives as long as the program, so the span, and the row pointers of find_option, stay
// valid.
std::span<const OptionRow> option_table() { return kOptions; }

const OptionRow* find_option(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    // The test for an empty short name matters: without it an empty argument would match --csv,
    // the first row that has none. The name must be the whole option, so "--csv=x" finds nothing.
    if (name == row.name || (!row.short_name.empty() && name == row.short_name)) {
      return &row;
    }
  }
  return nullptr;
}

std::span<const std::string_view> gradebook_form_names() { return kFormNames; }

// Joins words for a message: one word stands alone, two give "B: or C:", three give "a, b or c".
// No words give an empty text.
std::string listed(std::span<const std::string_view> words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) {
      // For three words, i = 1 gives 2, not 3, and so a comma; i = 2 gives 3, the last word, and
      // so "or".
      text += i + 1 == words.size() ? " or " : ", ";
    }
    text += words[i];
  }
  return text;
}

}  // namespace gradora
