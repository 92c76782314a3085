#include "gradora_class/command_line_options.h"

#include <cctype>
#include <utility>

namespace gradora {
namespace {

using Action = CommandLine::Action;

// "B:", "b:", "B" and the like name a drive; anything else does not.
std::optional<std::string> drive_named(std::string_view text) {
  if (text.size() == 2 && text[1] == ':') {
    text.remove_suffix(1);
  }
  if (text.size() != 1) {
    return std::nullopt;
  }
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter != 'B' && letter != 'C') {
    return std::nullopt;
  }
  return std::string(1, letter) + ":";
}

// An option written as --name=value, taken apart; no value without the "=".
struct Spelled {
  std::string_view name;
  std::optional<std::string_view> value;
};

Spelled spelled(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string_view::npos) {
    return {argument, std::nullopt};
  }
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Walks the arguments once; the first problem found is the answer.
class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& arguments) : args_(arguments) {}

  ParsedCommandLine parse() {
    while (next_ < args_.size() && result_.error.empty()) {
      take(args_[next_++]);
    }
    if (result_.error.empty()) {
      check_combination();
    }
    return result_;
  }

 private:
  void take(std::string_view argument) {
    const Spelled option = spelled(argument);
    if (option.name == "--help" || option.name == "-h") {
      take_flag(option, Action::help);
    } else if (option.name == "--version" || option.name == "-V") {
      take_flag(option, Action::version);
    } else if (option.name == "--print-all") {
      take_flag(option, Action::print_all);
    } else if (option.name == "--class") {
      take_flag(option, Action::class_view);
    } else if (option.name == "--csv") {
      take_output(option, Action::csv, result_.command.csv_file);
    } else if (option.name == "--xlsx") {
      take_xlsx(option);
    } else if (option.name == "--report") {
      take_output(option, Action::report, result_.command.report_file);
    } else if (option.name == "--report-csv") {
      take_output(option, Action::report_csv, result_.command.report_file);
    } else if (option.name == "--print-report") {
      take_flag(option, Action::print_report);
    } else if (option.name == "--drive") {
      take_drive(option);
    } else if (option.name == "--pdf") {
      take_pdf(option);
    } else if (option.name == "--exam") {
      take_exam(option);
    } else if (option.name == "--format") {
      take_format(option);
    } else if (option.name == "--roster") {
      take_roster(option);
    } else if (option.name == "--bom") {
      take_bom(option);
    } else if (argument.starts_with("-") && argument != "-") {
      fail("unknown option '" + std::string(option.name) + "'");
    } else {
      fail("unexpected argument " + std::string(argument));
    }
  }

  // --csv FILE and the like take the next argument as their file unless
  // it is another option; "-" is standard output.
  void take_output(const Spelled& option, Action action, std::string& file) {
    choose(action);
    if (option.value) {
      file = std::string(*option.value);
    } else if (next_ < args_.size() && (args_[next_] == "-" || !args_[next_].starts_with("-"))) {
      file = std::string(args_[next_++]);
    }
    if (file.empty()) {
      fail(std::string(option.name) + " needs a file name or -");
    }
  }

  // --xlsx FILE: the workbook has no form for standard output.
  void take_xlsx(const Spelled& option) {
    choose(Action::xlsx);
    const std::optional<std::string_view> value = value_of(option);
    if (!value || value->empty() || *value == "-" || value->starts_with("-")) {
      fail("--xlsx needs the name of a workbook file, such as class.xlsx");
      return;
    }
    result_.command.xlsx_file = std::string(*value);
  }

  // --pdf FILE.pdf or --pdf DIR/: the printed sheets, or with --report the
  // item analysis, as PDF.
  void take_pdf(const Spelled& option) {
    std::optional<std::string_view> value = option.value;
    if (!value && next_ < args_.size() && !args_[next_].starts_with("-")) {
      value = args_[next_++];
    }
    if (!value || value->empty()) {
      fail("--pdf needs a PDF file or a folder");
      return;
    }
    result_.command.pdf_target = std::string(*value);
  }

  // The value after "=" or the next argument, whatever it looks like.
  std::optional<std::string_view> value_of(const Spelled& option) {
    if (!option.value && next_ < args_.size()) {
      return args_[next_++];
    }
    return option.value;
  }

  void take_drive(const Spelled& option) {
    const std::optional<std::string_view> value = value_of(option);
    if (!value) {
      fail("--drive needs B: or C:");
      return;
    }
    result_.command.drive = drive_named(*value);
    if (!result_.command.drive) {
      fail("--drive takes B: or C:, not " + std::string(*value));
    }
  }

  // Exam names come in UTF-8, as the records hold them.
  void take_exam(const Spelled& option) {
    const std::optional<std::string_view> value = value_of(option);
    if (!value || value->empty()) {
      fail("--exam needs the name of an exam");
      return;
    }
    result_.command.gradebook.exams.push_back(std::string(*value));
    exam_given_ = true;
  }

  void take_format(const Spelled& option) {
    static constexpr std::pair<std::string_view, GradebookForm> forms[] = {
        {"long", GradebookForm::long_form},          {"wide", GradebookForm::wide},
        {"moodle", GradebookForm::moodle},           {"canvas", GradebookForm::canvas},
        {"brightspace", GradebookForm::brightspace}, {"blackboard", GradebookForm::blackboard},
        {"oneroster", GradebookForm::oneroster},
    };
    const std::optional<std::string_view> value = value_of(option);
    for (const auto& [name, form] : forms) {
      if (value == name) {
        result_.command.gradebook.form = form;
        csv_options_.push_back("--format");
        return;
      }
    }
    fail("--format takes long, wide, moodle, canvas, brightspace, blackboard or oneroster" +
         (value ? ", not " + std::string(*value) : std::string()));
  }

  void take_roster(const Spelled& option) {
    const std::optional<std::string_view> value = value_of(option);
    if (!value || value->empty()) {
      fail("--roster needs a CSV file");
      return;
    }
    result_.command.roster_file = std::string(*value);
    csv_options_.push_back("--roster");
  }

  void take_bom(const Spelled& option) {
    if (option.value) {
      fail("--bom takes no value");
      return;
    }
    result_.command.gradebook.byte_order_mark = true;
  }

  void take_flag(const Spelled& option, Action action) {
    if (option.value) {
      fail(std::string(option.name) + " takes no value");
    } else {
      choose(action);
    }
  }

  // One action a run; --help and --version win over everything else, as
  // a user who adds them to a command line expects.
  void choose(Action action) {
    Action& chosen = result_.command.action;
    const auto answers_at_once = [](Action a) { return a == Action::help || a == Action::version; };
    if (answers_at_once(chosen)) {
      return;
    }
    if (answers_at_once(action) || chosen == Action::menu || chosen == action) {
      chosen = action;
      return;
    }
    fail(std::string(name_of(chosen)) + " and " + name_of(action) + " cannot be used together");
  }

  static const char* name_of(Action action) {
    switch (action) {
      case Action::csv:
        return "--csv";
      case Action::xlsx:
        return "--xlsx";
      case Action::print_all:
        return "--print-all";
      case Action::report:
        return "--report";
      case Action::report_csv:
        return "--report-csv";
      case Action::print_report:
        return "--print-report";
      case Action::class_view:
        return "--class";
      case Action::menu:
      case Action::help:
      case Action::version:
        break;
    }
    return "";
  }

  static bool is_report(Action action) {
    return action == Action::report || action == Action::report_csv ||
           action == Action::print_report;
  }

  // --pdf is where the sheets go, or with --report where the report goes:
  // into PDF, in place of the printer.
  void place_pdf() {
    Action& action = result_.command.action;
    if (!result_.command.pdf_target) {
      return;
    }
    if (action == Action::menu || action == Action::print_all) {
      action = Action::print_all;
    } else if (action == Action::report || action == Action::print_report) {
      action = Action::print_report;
    } else if (action != Action::help && action != Action::version) {
      fail(std::string(name_of(action)) + " and --pdf cannot be used together");
    }
  }

  void check_combination() {
    place_pdf();
    const CommandLine& c = result_.command;
    if (c.drive && c.action == Action::menu) {
      fail("--drive goes with --csv or --print-all; the menu keeps the drive of MODE.PRG");
    }
    const bool answers_at_once = c.action == Action::help || c.action == Action::version;
    if (exam_given_ && c.action != Action::csv && c.action != Action::xlsx &&
        !is_report(c.action) && c.action != Action::print_all && c.action != Action::class_view &&
        !answers_at_once) {
      fail("--exam goes with --csv, --xlsx, --print-all, --pdf, --class or a report");
    }
    check_csv_file();
    const bool writes_csv = c.action == Action::csv || c.action == Action::report_csv;
    if (c.gradebook.byte_order_mark && !writes_csv && !answers_at_once) {
      fail("--bom goes with --csv or --report-csv");
    }
    const bool roster_only = csv_options_.size() == 1 && csv_options_.front() == "--roster";
    if (!csv_options_.empty() && c.action != Action::csv &&
        !(c.action == Action::xlsx && roster_only) && !answers_at_once) {
      fail(csv_options_.front() + " goes with --csv");
    }
  }

  // oneroster's three files go into a folder or a zip file; the other
  // forms are one file.
  void check_csv_file() {
    const CommandLine& c = result_.command;
    if (c.action != Action::csv) {
      return;
    }
    const bool several = c.gradebook.form == GradebookForm::oneroster;
    const bool folder_or_zip = names_a_folder(c.csv_file) || names_a_zip_file(c.csv_file);
    if (several && !folder_or_zip) {
      fail("--format oneroster writes a folder (--csv DIR/) or a zip file (--csv FILE.zip)");
    } else if (!several && names_a_folder(c.csv_file)) {
      fail("--csv " + c.csv_file + " names a folder; only --format oneroster writes one");
    }
  }

  void fail(std::string message) {
    if (result_.error.empty()) {
      result_.error = std::move(message);
    }
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  ParsedCommandLine result_;
  std::vector<std::string> csv_options_;  // the options that shape a CSV, as given
  bool exam_given_ = false;
};

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string_view>& arguments) {
  return Parser(arguments).parse();
}

bool names_a_folder(const std::string& file) { return file.size() > 1 && file.ends_with('/'); }

bool names_a_zip_file(const std::string& file) { return file.size() > 4 && file.ends_with(".zip"); }

OutputFiles output_files(const CommandLine& command) {
  if (command.action == Action::csv) {
    return {command.csv_file, std::nullopt};
  }
  if (command.action == Action::xlsx) {
    return {command.xlsx_file, std::nullopt};
  }
  const std::string& file = command.report_file;
  constexpr std::string_view extension = ".csv";
  if (command.action == Action::report_csv && file.size() > extension.size() &&
      file.ends_with(extension)) {
    const std::string name = file.substr(0, file.size() - extension.size());
    return {name + "-pages.csv", name + "-summary.csv"};
  }
  return {file, std::nullopt};
}

std::string usage_text() {
  return "Usage: gradora\n"
         "       gradora --csv [FILE] [--format FORM] [--exam NAME]... [--roster FILE]\n"
         "               [--bom] [--drive B:|C:]\n"
         "       gradora --xlsx FILE [--exam NAME]... [--roster FILE] [--drive B:|C:]\n"
         "       gradora --print-all [--exam NAME]... [--drive B:|C:]\n"
         "       gradora --class [--exam NAME]... [--drive B:|C:]\n"
         "       gradora --pdf FILE.pdf|DIR/ [--report] [--exam NAME]... [--drive B:|C:]\n"
         "       gradora --report [FILE] | --report-csv [FILE] | --print-report\n"
         "               [--exam NAME]... [--drive B:|C:]\n"
         "       gradora --help | --version\n"
         "\n"
         "Without options, the teacher options menu on the terminal.\n"
         "\n"
         "  --csv [FILE]     write every score file of the data drive as CSV to FILE\n"
         "                   (standard output when FILE is - or not given)\n"
         "  --format FORM    long (a line per score file, the default), wide (a line per\n"
         "                   student, a column per exam), moodle, canvas, brightspace or\n"
         "                   blackboard (as those gradebooks import it), oneroster (three\n"
         "                   files: --csv DIR/ or --csv FILE.zip)\n"
         "  --exam NAME      only the score files of exam NAME (case and trailing blanks\n"
         "                   do not count); may be given more than once\n"
         "  --roster FILE    the class list (a CSV with the I.D. and any of SIS ID,\n"
         "                   Username, Email, First Name, Last Name, Section)\n"
         "  --bom            start the CSV with a UTF-8 byte-order mark, for Excel\n"
         "  --xlsx FILE      the gradebook and each exam's item analysis as a workbook\n"
         "  --print-all      print the score sheet of every score file of the data drive\n"
         "  --class          every score file as a row of a table on the terminal: sort\n"
         "                   (i n e s), find (/), open (Enter), print (p), item\n"
         "                   analysis (r), correct a name (c), Esc to end\n"
         "  --pdf FILE.pdf   the same sheets into one PDF file, a page each (with\n"
         "                   --report: the item analysis)\n"
         "  --pdf DIR/       the same sheets into one PDF file each in the folder DIR\n"
         "  --report [FILE]  the item analysis of each exam as an 80-column text: the\n"
         "                   scores' figures and bands, the pages missed, hardest first\n"
         "  --report-csv [FILE]\n"
         "                   the same figures as CSV, pages then summary; NAME.csv makes\n"
         "                   NAME-pages.csv and NAME-summary.csv\n"
         "  --print-report   print the item analysis, one job per exam\n"
         "  --drive B:|C:    the data drive (default: the drive that MODE.PRG names)\n"
         "  -h, --help       show this help and exit\n"
         "  -V, --version    show the version and exit\n"
         "\n"
         "The printer is the one VELTRACOR_PRINTER names; see gradora(1).\n";
}

}  // namespace gradora
