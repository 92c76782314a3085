// gradora's command line: the whole class at once, without a terminal.
// gradora starts it with its own arguments when it is given any.
#include <unistd.h>

#include <malloc.h>
#include <cerrno>
#include <cstring>
#include <exception>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/host/drive_settings.h"
#include "console/host/host_clock.h"
#include "console/host/posix_file_system.h"
#include "console/host/printer_from_settings.h"
#include "console/program_end.h"
#include "console/terminal/text_program.h"
#include "console/terminal_keyboard/signal_relay.h"
#include "gradora_class/class_table.h"
#include "gradora_class/class_view.h"
#include "gradora_class/command_line.h"
#include "gradora_class/command_line_options.h"
#include "gradora_class/command_line_ports.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/output_file.h"
#include "gradora_class/roster.h"
#include "gradora_class/standard_streams.h"
#include "gradora_class/xlsx_workbook.h"
#include "gradora_class/zip_archive.h"
#include "scores/gradora_state.h"

#ifndef VELTRACOR_VERSION
#define VELTRACOR_VERSION "unknown"
#endif

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

bool prints(const gradora::CommandLine& command) {
  using Action = gradora::CommandLine::Action;
  return command.action == Action::print_all || command.action == Action::print_report;
}

// The run's printer: --pdf's, the printer setting's for printing, none
// for the rest.
std::unique_ptr<console::PrinterPort> printer_for(const gradora::CommandLine& command) {
  if (command.pdf_target) {
    const bool report = command.action == gradora::CommandLine::Action::print_report;
    return console::pdf_printer_for_run(
        *command.pdf_target, report ? "VELTRACOR item analysis" : "VELTRACOR score sheets");
  }
  if (!prints(command)) {
    return std::make_unique<gradora::NoPrinter>();
  }
  return console::printer_from_settings(console::Holding::for_the_run);
}

// Ends the printer's run: what it held back is written; a failure is the
// run's failure.
int finish_printing(console::PrinterPort& printer, int status) {
  try {
    printer.finish_run();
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
                   std::ostream* summary_out = nullptr, gradora::ClassOutputs* outputs = nullptr) {
  const bool printing = prints(command);
  // Ctrl-C, SIGTERM or a hang-up stops the run between two files, so that
  // what it made is kept whole: the sheets printed into a file flushed, a
  // half-made output file removed and an earlier one left as it was.
  const auto asked_to_end = console::terminal::SignalRelay::for_run_without_terminal();
  const std::unique_ptr<console::PrinterPort> printer = printer_for(command);
  gradora::NoDisplay display;
  gradora::NoKeyboard keyboard;
  gradora::NoPrograms programs;
  console::HostClock clock;
  console::PosixFileSystem file_system(console::PosixFileSystem::Folders::held_for_the_run);
  console::Console pc(console::ConsolePorts{display, keyboard, clock, file_system, *printer,
                                            programs, console::drive_folders_for_one_run()});
  gradora::RunReport report{gradora::standard_error(), printing && ::isatty(STDERR_FILENO) == 1};
  report.asked_to_end = [&] { return asked_to_end.terminating_signal(); };
  report.set_aside = gradora::set_aside_in_a_temporary_file;
  const int status = gradora::run_command_line(pc, command, out, report, summary_out, outputs);
  return printing ? finish_printing(*printer, status) : status;
}

// The folders of both drives: the CSV may go over neither drive's data.
std::vector<std::string> data_folders() {
  const console::DriveFolders folders = console::drive_folders_from_settings();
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

// A file the run must not write, after saying why: the data of either
// drive, or one of the files the run reads (`inputs`).
bool refused(const std::string& file, const std::vector<std::string>& inputs) {
  if (const auto refusal = gradora::refusal_of_output(file, data_folders(), inputs)) {
    gradora::standard_error() << "gradora: " << *refusal << '\n';
    return true;
  }
  return false;
}

// A form of several files: each into the folder DIR/, or all into one zip
// file.
int write_csv_files(const std::string& target, const std::vector<gradora::CsvFile>& files,
                    const std::vector<std::string>& inputs, int status) {
  if (gradora::names_a_zip_file(target)) {
    if (const auto failure = gradora::write_zip_archive(files, target)) {
      gradora::standard_error() << "gradora: " << *failure << '\n';
      return kFailure;
    }
    return status;
  }
  for (const gradora::CsvFile& file : files) {
    if (refused(target + file.name, inputs)) {
      return kUsageError;
    }
  }
  for (const gradora::CsvFile& file : files) {
    if (const auto failure = gradora::write_output_as_made(target + file.name, file.write)) {
      gradora::standard_error() << "gradora: " << *failure << '\n';
      return kFailure;
    }
  }
  return status;
}

int write_workbook(const std::string& target, const gradora::ClassWorkbook& workbook, int status) {
  if (const auto failure = gradora::write_xlsx_workbook(workbook, target)) {
    gradora::standard_error() << "gradora: " << *failure << '\n';
    return kFailure;
  }
  return status;
}

// Whether the action's text goes to --csv FILE (or --report's): the forms
// of several files and the workbook are written whole after the run.
bool writes_text(const gradora::CommandLine& command) {
  using Action = gradora::CommandLine::Action;
  return command.action != Action::xlsx &&
         !(command.action == Action::csv &&
           command.gradebook.form == gradora::GradebookForm::oneroster);
}

// The text goes into FILE as the files are read and is put in place once
// the whole of it is there, so a drive that is not ready leaves an
// earlier FILE as it was; a write that fails is a failed run, so a full
// disk never passes for a finished gradebook.
int run_into_text_file(const gradora::CommandLine& command, const gradora::OutputFiles& files) {
  std::optional<gradora::StreamedOutput> out;
  try {
    out.emplace(files.main);
  } catch (const console::ConsoleError& e) {
    gradora::standard_error() << "gradora: " << e.detail() << '\n';
    return kFailure;
  }
  std::ostringstream summary;
  gradora::ClassOutputs outputs;
  const int status =
      run_unattended(command, out->stream(), files.summary ? &summary : nullptr, &outputs);
  if (!outputs.out_whole) {
    return status;
  }
  if (const auto failure = out->commit()) {
    gradora::standard_error() << "gradora: " << *failure << '\n';
    return kFailure;
  }
  const bool written = !files.summary || write_or_say_why(*files.summary, summary.view());
  return written ? status : kFailure;
}

// The forms of several files and the workbook, written once the drive has
// been read.
int run_into_files(const gradora::CommandLine& command) {
  const gradora::OutputFiles files = gradora::output_files(command);
  if (writes_text(command)) {
    return run_into_text_file(command, files);
  }
  std::ostringstream out;
  gradora::ClassOutputs outputs;
  const int status = run_unattended(command, out, nullptr, &outputs);
  if (!outputs.csv_files.empty()) {
    return write_csv_files(files.main, outputs.csv_files, {command.roster_file}, status);
  }
  if (outputs.workbook) {
    return write_workbook(files.main, *outputs.workbook, status);
  }
  return status;
}

// --help and --version answer on standard output, which may be closed.
int answer(std::string_view text) {
  gradora::standard_output() << text;
  gradora::standard_output().flush();
  return gradora::standard_output() ? 0 : kFailure;
}

// The class list of --roster, read in pieces up to one piece past the
// largest a roster may be, so that a device without end (/dev/zero) stops
// it; the exit status when it is no class list: 2, or 1 when its data
// contradict themselves.
std::optional<int> read_roster(gradora::CommandLine& command) {
  std::ifstream in(command.roster_file, std::ios::binary);
  std::string bytes;
  // A file's own size up front, so that its bytes are held once and not
  // in a string that grew past them.
  std::error_code no_size;
  if (const auto size = std::filesystem::file_size(command.roster_file, no_size);
      !no_size && size <= gradora::kLargestRosterBytes) {
    bytes.reserve(static_cast<std::size_t>(size));
  }
  char chunk[64 * 1024];
  while (in && bytes.size() <= gradora::kLargestRosterBytes) {
    in.read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad() || (!in && !in.eof())) {
    gradora::standard_error() << "gradora: cannot read " << command.roster_file << ": "
                              << std::strerror(errno) << '\n';
    return kUsageError;
  }
  gradora::ParsedRoster parsed =
      gradora::parse_roster_bytes(std::move(bytes), gradora::set_aside_in_a_temporary_file());
  if (!parsed.roster) {
    gradora::standard_error() << "gradora: " << command.roster_file << ": " << parsed.error << '\n';
    return parsed.conflict ? kFailure : kUsageError;
  }
  command.gradebook.roster = std::move(parsed.roster);
  return std::nullopt;
}

// The files the run writes, a PDF file or folder included.
std::vector<std::string> files_written(const gradora::CommandLine& command) {
  if (command.pdf_target) {
    return {*command.pdf_target};
  }
  if (prints(command)) {
    return {};
  }
  const gradora::OutputFiles files = gradora::output_files(command);
  // The files of a folder are named by the form, and looked at as written.
  if (gradora::names_a_folder(files.main)) {
    return {files.summary.value_or("-")};
  }
  return {files.main, files.summary.value_or("-")};
}

// None of the files written may be one the run reads, nor the data of
// either drive; false after saying why.
bool outputs_allowed(const gradora::CommandLine& command) {
  for (const std::string& file : files_written(command)) {
    if (refused(file, {command.roster_file})) {
      return false;
    }
  }
  return true;
}

// A setting of the Console that names no drive folder or printer ends the
// run before any file is read.
int run_unattended_or_say_why(gradora::CommandLine command) {
  try {
    if (!outputs_allowed(command)) {
      return kUsageError;
    }
    if (!command.roster_file.empty()) {
      if (const auto status = read_roster(command)) {
        return *status;
      }
    }
    return prints(command) ? run_unattended(command, gradora::standard_output())
                           : run_into_files(command);
  } catch (const console::ConsoleError& e) {
    gradora::standard_error() << "gradora: " << gradora::describe_error(e) << '\n';
    return kFailure;
  } catch (const console::ProgramInterrupted& interrupted) {
    // Everything the run held is released by now; it ends as the signal
    // would have ended it.
    gradora::standard_error().flush();
    console::terminal::raise_with_default_action(interrupted.signal_number);
  }
}

// --class: the table on the terminal, with the printer of the settings
// for the sheets it prints.
int run_class_view_on_terminal(const gradora::CommandLine& command) {
  const std::unique_ptr<console::PrinterPort> printer = console::printer_from_settings();
  std::ostringstream unread;
  gradora::RunReport report{unread};
  return console::run_text_program(*printer, [&](console::Console& pc) {
    gradora::GradoraState g(pc);
    if (!gradora::choose_data_drive(g, command, report)) {
      return kFailure;
    }
    return gradora::run_class_view(g, gradora::read_class_table(g, command.gradebook.exams));
  });
}

int run_command(const std::vector<std::string_view>& arguments) {
  using Action = gradora::CommandLine::Action;
  gradora::ParsedCommandLine parsed = gradora::parse_command_line(arguments);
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
    case Action::xlsx:
    case Action::print_all:
    case Action::report:
    case Action::report_csv:
    case Action::print_report:
      return run_unattended_or_say_why(std::move(parsed.command));
    case Action::class_view:
      return run_class_view_on_terminal(parsed.command);
  }
  // No action: the menu is gradora's own, without arguments.
  gradora::standard_error() << "gradora: no action given\nTry 'gradora --help'.\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // The class's large stores (the listing, the forms' tables) each in a
  // mapping of its own, given back whole when it grows or goes: the C
  // library would otherwise raise this bound to the largest block freed
  // (the class list's bytes once read) and grow them on the heap, leaving
  // holes behind.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return run_command(arguments);
  } catch (const std::exception& e) {
    gradora::standard_error() << "gradora: " << e.what() << '\n';
    return kFailure;
  }
}
