#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_error.h"
#include "console/files/pc_name.h"
#include "gradora_class/set_aside_bytes.h"
#include "scores/score_record.h"

namespace gradora {

struct GradoraState;

// What a run of the command line says besides its output, and whether
// something went wrong on the way.
struct RunReport {
  std::ostream& errors;   // standard error
  bool progress = false;  // a line per sheet: standard error is a terminal
  int failed_files = 0;
  // The signal by which someone asked the run to end, or 0.
  std::function<int()> asked_to_end = [] { return 0; };
  // Where notes told at the end are set aside; the program gives a
  // temporary file, so that a drive of many files the class list lacks
  // costs no memory.
  std::function<std::unique_ptr<SetAsideBytes>()> set_aside = set_aside_in_memory;

  // One line "gradora: TEXT" on standard error.
  void say(std::string_view text);
  // Throws console::ProgramInterrupted when the run was asked to end, so
  // that it stops between two files and what it wrote is kept whole.
  void stop_if_asked_to_end() const;
};

// A score file of the listing by the first part of its 8.3 name, the I.D.
// it stands for (1004 of 1004.ECG), kept in place in eight bytes: a
// listing of the class's files is held for the whole run.
class ListedScoreFile {
 public:
  explicit ListedScoreFile(const console::ListedName& name);
  // Of a listed file's I.D., at most eight bytes: longer ones are refused
  // (std::length_error). The empty one stands for no file.
  explicit ListedScoreFile(std::string_view id = {});

  std::string_view id() const;
  std::string name() const { return std::string(id()) + ".ECG"; }

 private:
  std::array<char, 8> places_{};  // the rest after the I.D. is NUL
};

// The score files of the data drive ("*.ECG" under `path_prefix`) in the
// order of the listing; empty, with a note on the report, when the drive
// holds none. A drive that cannot be listed raises its ConsoleError.
std::vector<ListedScoreFile> listed_score_files(GradoraState& g, RunReport& report);

// The score file of `id` under `path_prefix` as the run's notes name it
// (C:1004.ECG), in UTF-8.
std::string shown_file_name(std::string_view path_prefix, std::string_view id);

// The data drive as a message names it: an empty prefix is drive C:.
std::string data_drive_name(const GradoraState& g);

// The I.D. that a listed name stands for: 1004.ECG is I.D. 1004.
std::string id_of_listed_file(std::string_view file_name);

// Reads one listed score file with the menu's reader, once the run was
// not asked to end (see RunReport), its score settled as
// the sheet's. A file the menu would report with an error is named with
// its number and text instead, and counted as failed; then none. A drive
// that is not ready (71) raises its error, since no later file could be
// read either.
std::optional<ScoreRecord> read_listed_score_file(GradoraState& g, const std::string& file_name,
                                                  RunReport& report);

// The same read for a caller that names a failure itself (the class
// table, where someone sits at the screen): the record, or the error that
// kept the file from being read.
struct ListedRead {
  std::optional<ScoreRecord> record;
  std::optional<console::ConsoleError> failure;
};
ListedRead read_listed_score_file_or_error(GradoraState& g, const std::string& file_name);

}  // namespace gradora
