// gradora, the teacher options program: the menu on a real terminal, or
// the command line's whole class at once without one.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/host/collected_pdf_printer.h"
#include "console/host/drive_settings.h"
#include "console/host/exec_program_runner.h"
#include "console/host/host_clock.h"
#include "console/host/posix_file_system.h"
#include "console/host/printer_from_environment.h"
#include "console/host/spawned_printer.h"
#include "console/program_end.h"
#include "console/terminal/terminal.h"
#include "gradora/run_gradora.h"
#include "gradora_class/command_line.h"
#include "gradora_class/command_line_options.h"
#include "gradora_class/command_line_ports.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/output_file.h"
#include "gradora_class/roster.h"
#include "gradora_class/standard_streams.h"

#ifndef VELTRACOR_VERSION
#define VELTRACOR_VERSION "unknown"
#endif

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

int run_on_terminal(console::PrinterPort& printer) {
  console::terminal::Terminal terminal;
  console::HostClock clock;
  console::PosixFileSystem file_system;
  console::ExecProgramRunner programs([&] { terminal.restore(); });
  console::Console pc(console::ConsolePorts{terminal.display(), terminal.keyboard(), clock,
                                            file_system, printer, programs,
                                            console::drive_folders_from_environment()});
  try {
    const int status = gradora::run_gradora(pc);
    terminal.leave(pc.screen());
    return status;
  } catch (const console::ProgramInterrupted& interrupted) {
    terminal.restore();
    console::terminal::raise_with_default_action(interrupted.signal_number);
  }
}

int run_menu() {
  const std::unique_ptr<console::PrinterPort> printer = console::printer_from_environment();
  return run_on_terminal(*printer);
}

bool prints(const gradora::CommandLine& command) {
  using Action = gradora::CommandLine::Action;
  return command.action == Action::print_all || command.action == Action::print_report;
}

// --pdf: the sheets or the report collected, then written as PDF in one go.
std::unique_ptr<console::CollectedPdfPrinter> pdf_printer(const gradora::CommandLine& command) {
  if (!command.pdf_target) {
    return nullptr;
  }
  const std::string helper = console::print_helper_path();
  if (helper.empty()) {
    throw console::ConsoleError(console::error::device_unavailable,
                                "the print helper veltracor-print is missing beside the program");
  }
  const bool report = command.action == gradora::CommandLine::Action::print_report;
  return std::make_unique<console::CollectedPdfPrinter>(
      helper, *command.pdf_target, report ? "VELTRACOR item analysis" : "VELTRACOR score sheets");
}

std::unique_ptr<console::PrinterPort> printer_for(const gradora::CommandLine& command) {
  if (!prints(command)) {
    return std::make_unique<gradora::NoPrinter>();
  }
  return console::printer_from_environment();
}

// Writes the collected PDF; a failure is the run's failure.
int finish_pdf(console::CollectedPdfPrinter& pdf, int status) {
  if (pdf.empty()) {
    return status;
  }
  try {
    pdf.finish();
  } catch (const console::ConsoleError& e) {
    gradora::standard_error() << "gradora: " << gradora::describe_error(e) << '\n';
    return kFailure;
  }
  return status;
}

// --csv, --print-all, --pdf and the reports: the Console on the host's
// files, clock and printer, with no screen or keyboard, reading one volume
// of drive B:.
int run_unattended(const gradora::CommandLine& command, std::ostream& out,
                   std::ostream* summary_out = nullptr) {
  const bool printing = prints(command);
  const std::unique_ptr<console::CollectedPdfPrinter> pdf = pdf_printer(command);
  const std::unique_ptr<console::PrinterPort> own_printer = pdf ? nullptr : printer_for(command);
  console::PrinterPort* const printer = pdf ? pdf.get() : own_printer.get();
  gradora::NoDisplay display;
  gradora::NoKeyboard keyboard;
  gradora::NoPrograms programs;
  console::HostClock clock;
  console::PosixFileSystem file_system;
  console::Console pc(console::ConsolePorts{display, keyboard, clock, file_system, *printer,
                                            programs, console::drive_folders_for_one_run()});
  gradora::RunReport report{gradora::standard_error(), printing && ::isatty(STDERR_FILENO) == 1};
  const int status = gradora::run_command_line(pc, command, out, report, summary_out);
  return pdf ? finish_pdf(*pdf, status) : status;
}

// The folders of both drives: the CSV may go over neither drive's data.
std::vector<std::string> data_folders() {
  const console::DriveFolders folders = console::drive_folders_from_environment();
  std::vector<std::string> found = {folders.drive_c, folders.drive_b};
  if (folders.drive_b_medium) {
    found.push_back(folders.drive_b_medium->current_folder().value_or(""));
  }
  return found;
}

bool write_or_say_why(const std::string& file, std::string_view text) {
  if (const auto failure = gradora::write_output(file, text)) {
    gradora::standard_error() << "gradora: " << *failure << '\n';
    return false;
  }
  return true;
}

// The output is written once the drive has been read, so a drive that is
// not ready leaves an earlier FILE as it was; a write that fails is a
// failed run, so a full disk never passes for a finished gradebook.
int run_into_files(const gradora::CommandLine& command) {
  const gradora::OutputFiles files = gradora::output_files(command);
  for (const std::string& file : {files.main, files.summary.value_or("-")}) {
    if (const auto refusal = gradora::refusal_of_output(file, data_folders())) {
      gradora::standard_error() << "gradora: " << *refusal << '\n';
      return kUsageError;
    }
  }
  std::ostringstream out;
  std::ostringstream summary;
  const int status = run_unattended(command, out, files.summary ? &summary : nullptr);
  if (out.view().empty()) {
    return status;
  }
  const bool written = write_or_say_why(files.main, out.view()) &&
                       (!files.summary || write_or_say_why(*files.summary, summary.view()));
  return written ? status : kFailure;
}

// --help and --version answer on standard output, which may be closed.
int answer(std::string_view text) {
  gradora::standard_output() << text;
  gradora::standard_output().flush();
  return gradora::standard_output() ? 0 : kFailure;
}

// The class list of --roster, read whole; false after saying why not.
bool read_roster(gradora::CommandLine& command) {
  std::ifstream in(command.roster_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || in.bad()) {
    gradora::standard_error() << "gradora: cannot read " << command.roster_file << ": "
                              << std::strerror(errno) << '\n';
    return false;
  }
  gradora::ParsedRoster parsed = gradora::parse_roster(text.view());
  if (!parsed.roster) {
    gradora::standard_error() << "gradora: " << command.roster_file << ": " << parsed.error << '\n';
    return false;
  }
  command.gradebook.roster = std::move(parsed.roster);
  return true;
}

// A setting of the Console that names no drive folder or printer ends the
// run before any file is read.
int run_unattended_or_say_why(gradora::CommandLine command) {
  if (!command.roster_file.empty() && !read_roster(command)) {
    return kUsageError;
  }
  try {
    return prints(command) ? run_unattended(command, gradora::standard_output())
                           : run_into_files(command);
  } catch (const console::ConsoleError& e) {
    gradora::standard_error() << "gradora: " << gradora::describe_error(e) << '\n';
    return kFailure;
  }
}

int run_command(const std::vector<std::string_view>& arguments) {
  using Action = gradora::CommandLine::Action;
  const gradora::ParsedCommandLine parsed = gradora::parse_command_line(arguments);
  if (!parsed.error.empty()) {
    // The whole usage only for --help: here it would bury the one line
    // that says what was wrong.
    gradora::standard_error() << "gradora: " << parsed.error << "\nTry 'gradora --help'.\n";
    return kUsageError;
  }
  switch (parsed.command.action) {
    case Action::menu:
      break;
    case Action::help:
      return answer(gradora::usage_text());
    case Action::version:
      return answer("gradora (VELTRACOR) " VELTRACOR_VERSION "\n");
    case Action::csv:
    case Action::print_all:
    case Action::report:
    case Action::report_csv:
    case Action::print_report:
      return run_unattended_or_say_why(parsed.command);
  }
  return run_menu();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return arguments.empty() ? run_menu() : run_command(arguments);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gradora: %s\n", e.what());
    return kFailure;
  }
}
