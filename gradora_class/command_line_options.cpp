/*
 * Turns the arguments into a ParsedCommandLine and writes the usage text, both from one option
 * table. Parser takes the arguments in order: it finds the option's row, settles the action,
 * fetches the value and lets the row's take function store it. Only after the last argument does
 * it check which options go together, because that depends on the final action. The first error
 * ends the walk and is the one reported. output_files then derives from the parsed command which
 * files a run writes.
 */
#include "gradora_class/command_line_options.h"

#include <algorithm>
#include <utility>

#include "gradora_class/option_table.h"

namespace gradora {
namespace {

using Action = CommandLine::Action;

// An option written as --name=value, taken apart; no value without the "=".
struct Spelled {
  // Both are views into the argument, which must outlive them.
  std::string_view name;
  std::optional<std::string_view> value;
};

// Only the first "=" parts name and value: "--csv=a=b.csv" gives "--csv" and "a=b.csv". "--csv="
// has an empty value, which is not the same as none. A short option is never taken apart.
Spelled spelled(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string_view::npos) {
    return {argument, std::nullopt};
  }
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// "-" is standard output; anything else that starts with "-" is an option.
bool looks_like_option(std::string_view argument) {
  return argument.starts_with("-") && argument != "-";
}

bool answers_at_once(Action a) { return a == Action::help || a == Action::version; }

// Walks the arguments once by the option table; the first problem found is
// the answer.
class Parser {
 public:
  // Keeps a reference, so the list of arguments must outlive the parser.
  explicit Parser(const std::vector<std::string_view>& arguments) : args_(arguments) {}

  // Moves the result out, so a parser serves for one call; the && makes callers use a temporary or
  // an explicit move.
  ParsedCommandLine parse() && {
    while (next_ < args_.size() && result_.error.empty()) {
      // next_ is advanced before the call because value_of may take the following argument too;
      // that one is then not read again as an option.
      take(args_[next_++]);
    }
    if (result_.error.empty()) {
      check_combination();
    }
    return std::move(result_);
  }

 private:
  void take(std::string_view argument) {
    const Spelled option = spelled(argument);
    const OptionRow* row = find_option(option.name);
    if (row == nullptr) {
      fail(looks_like_option(argument) ? "unknown option '" + std::string(option.name) + "'"
                                       : "unexpected argument " + std::string(argument));
      return;
    }
    given_.push_back(row);
    // A row marked menu belongs to an option that chooses no action, such as one that only sets a
    // detail.
    if (row->action != Action::menu) {
      choose(row->action);
    }
    const std::optional<std::string_view> value = value_of(*row, option);
    // Stops here for an error from choose or value_of alike; a row without a take function has
    // nothing to store.
    if (!result_.error.empty() || row->take == nullptr) {
      return;
    }
    const std::string refusal = row->take(result_.command, value.value_or(""));
    if (!refusal.empty()) {
      fail(refusal);
    }
  }

  // The option's value: after "=", or the next argument unless that is
  // another option; a file left out is standard output.
  std::optional<std::string_view> value_of(const OptionRow& row, const Spelled& option) {
    const std::string name(row.name);
    // A lone "-" counts as a value. A name that begins with "-" has to be written after "=", which
    // is not tested this way.
    const bool next_is_value = next_ < args_.size() && !looks_like_option(args_[next_]);
    switch (row.value) {
      case OptionValue::none:
        if (option.value) {
          fail(name + " takes no value");
        }
        return std::nullopt;
      case OptionValue::file_or_stdout: {
        // "--csv out.csv" takes the next argument, "--csv --bom" falls back to "-", and "--csv="
        // is refused as an empty name.
        const std::string_view file = option.value    ? *option.value
                                      : next_is_value ? args_[next_++]
                                                      : "-";
        if (file.empty()) {
          fail(name + " needs a file name or -");
        }
        return file;
      }
      case OptionValue::required:
        if (option.value) {
          return option.value;
        }
        if (next_is_value) {
          return args_[next_++];
        }
        // The row words the message itself when it has a needs text; otherwise its choices are
        // listed.
        fail(row.needs.empty() ? name + " takes " + listed(row.choices)
                               : name + " needs " + std::string(row.needs));
        return std::nullopt;
    }
    return std::nullopt;
  }

  // One action a run; --help and --version win over everything else, as
  // a user who adds them to a command line expects.
  void choose(Action action) {
    // menu stands for no action chosen yet. Repeating an option is allowed, while two different
    // actions are an error unless the new one is --help or --version.
    Action& chosen = result_.command.action;
    if (answers_at_once(chosen)) {
      return;
    }
    if (answers_at_once(action) || chosen == Action::menu || chosen == action) {
      chosen = action;
      return;
    }
    fail(name_of(chosen) + " and " + name_of(action) + " cannot be used together");
  }

  // The option that chooses the action.
  static std::string name_of(Action action) {
    // Must not be asked for menu: rows that choose no action carry it too, and the first of them
    // would be named.
    for (const OptionRow& row : option_table()) {
      if (row.action == action) {
        return std::string(row.name);
      }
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
    // A reference, so the action is changed in place: --pdf alone becomes print_all, and --report
    // with --pdf becomes print_report.
    Action& action = result_.command.action;
    if (!result_.command.pdf_target) {
      return;
    }
    if (action == Action::menu || action == Action::print_all) {
      action = Action::print_all;
    } else if (action == Action::report || action == Action::print_report) {
      action = Action::print_report;
    } else if (action != Action::help && action != Action::version) {
      fail(name_of(action) + " and --pdf cannot be used together");
    }
  }

  void check_combination() {
    // Comes first so that the rows below are judged by the action as --pdf leaves it.
    place_pdf();
    const Action action = result_.command.action;
    for (const OptionRow* row : given_) {
      // An empty goes_with fits every action. With --help or --version no option counts as
      // misplaced.
      const bool goes =
          row->goes_with.empty() || answers_at_once(action) ||
          std::find(row->goes_with.begin(), row->goes_with.end(), action) != row->goes_with.end();
      if (!goes) {
        fail(std::string(row->misuse));
      }
    }
    check_csv_file();
  }

  // oneroster's three files go into a folder or a zip file; the other
  // forms are one file.
  void check_csv_file() {
    const CommandLine& c = result_.command;
    if (c.action != Action::csv) {
      return;
    }
    const bool several = c.gradebook.form == GradebookForm::oneroster;
    // Standard output is neither a folder nor a zip file, so oneroster without a file name is
    // refused as well.
    const bool folder_or_zip = names_a_folder(c.csv_file) || names_a_zip_file(c.csv_file);
    if (several && !folder_or_zip) {
      fail("--format oneroster writes a folder (--csv DIR/) or a zip file (--csv FILE.zip)");
    } else if (!several && names_a_folder(c.csv_file)) {
      fail("--csv " + c.csv_file + " names a folder; only --format oneroster writes one");
    }
  }

  // Later messages are dropped, so callers may go on checking after a failure without hiding the
  // first cause.
  void fail(std::string message) {
    if (result_.error.empty()) {
      result_.error = std::move(message);
    }
  }

  const std::vector<std::string_view>& args_;
  // The first argument not yet taken; parse and value_of both move it on.
  std::size_t next_ = 0;
  ParsedCommandLine result_;
  std::vector<const OptionRow*> given_;  // the options, as given
};

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string_view>& arguments) {
  return Parser(arguments).parse();
}

// Judged by the spelling alone, without a look at the disk: "out/" is a folder, "out" and a bare
// "/" are not.
bool names_a_folder(const std::string& file) { return file.size() > 1 && file.ends_with('/'); }

// ".zip" alone has no name before it and does not count; capitals such as "A.ZIP" do not match
// either.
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
  // The summary gets a file of its own only beside a named .csv: "exam.csv" gives "exam-pages.csv"
  // and "exam-summary.csv". For "-" or "exam.txt" there is one file and no second name.
  if (command.action == Action::report_csv && file.size() > extension.size() &&
      file.ends_with(extension)) {
    const std::string name = file.substr(0, file.size() - extension.size());
    return {name + "-pages.csv", name + "-summary.csv"};
  }
  return {file, std::nullopt};
}

namespace {

constexpr std::size_t kHelpIndent = 19;  // the columns before each option's help
constexpr std::size_t kWidth = 80;

// "--csv [FILE]", "-h, --help".
std::string spelling_of(const OptionRow& row) {
  std::string spelling = row.short_name.empty() ? "" : std::string(row.short_name) + ", ";
  spelling += row.name;
  if (row.value == OptionValue::file_or_stdout) {
    spelling += " [" + std::string(row.value_name) + "]";
  } else if (row.value == OptionValue::required) {
    spelling += " " + std::string(row.value_name);
  }
  return spelling;
}

// The option's spelling, then its help in words wrapped at the column.
std::string option_help(const OptionRow& row) {
  std::string help(row.help);
  if (!row.choices.empty()) {
    help += "; " + std::string(row.value_name) + " is " + listed(row.choices);
  }
  std::string text = "  " + spelling_of(row);
  // A spelling of up to 18 columns, its two leading spaces included, is padded to 19; a longer one
  // has its help start on the next line.
  text += text.size() < kHelpIndent ? std::string(kHelpIndent - text.size(), ' ')
                                    : "\n" + std::string(kHelpIndent, ' ');
  std::size_t column = kHelpIndent;
  std::size_t start = 0;
  while (start < help.size()) {
    // find returns npos at the last word, which min turns into the end of the text.
    const std::size_t end = std::min(help.find(' ', start), help.size());
    const std::string word = help.substr(start, end - start);
    // Counts the space before the word and keeps lines to 79 columns: at column 74 a word of 4
    // letters still fits, one of 5 wraps. The first test keeps a word too long for any line from
    // leaving an empty line above it.
    if (column > kHelpIndent && column + 1 + word.size() > kWidth - 1) {
      text += "\n" + std::string(kHelpIndent, ' ');
      column = kHelpIndent;
    }
    if (column > kHelpIndent) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    start = end + 1;
  }
  return text + "\n";
}

}  // namespace

// The forms at the top are written by hand and the options below come from the table, so a new
// option appears by itself only in the lower part.
std::string usage_text() {
  std::string text =
      "Usage: gradora\n"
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
      "\n";
  for (const OptionRow& row : option_table()) {
    text += option_help(row);
  }
  return text + "\nThe printer is the one VELTRACOR_PRINTER names; see gradora(1).\n";
}

}  // namespace gradora
