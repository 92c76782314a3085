#include "gradora_class/listed_score_files.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "console/error_numbers.h"
#include "console/program_end.h"
#include "console/screen/codepage437.h"
#include "gradora_class/error_texts.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/score_file.h"

namespace gradora {

void RunReport::say(std::string_view text) { errors << "gradora: " << text << '\n'; }

void RunReport::stop_if_asked_to_end() const {
  if (const int signal_number = asked_to_end()) {
    throw console::ProgramInterrupted{signal_number};
  }
}

namespace {

// " (FOLDER)" for the folder that stands for the data drive, so a teacher
// sees where gradora looked; nothing when a pulled stick leaves none.
std::string folder_of_data_drive(GradoraState& g) {
  try {
    return " (" + g.console().drive_folder(full_path(g, "*.ECG")) + ")";
  } catch (const console::ConsoleError&) {
    return {};
  }
}

}  // namespace

ListedScoreFile::ListedScoreFile(const console::ListedName& name)
    : ListedScoreFile(name.view().substr(0, name.view().find('.'))) {}

ListedScoreFile::ListedScoreFile(std::string_view id) {
  if (id.size() > places_.size()) {
    throw std::length_error("a listed score file's I.D. of more than eight bytes");
  }
  std::copy(id.begin(), id.end(), places_.begin());
}

std::string_view ListedScoreFile::id() const {
  const auto end = std::find(places_.begin(), places_.end(), '\0');
  return {places_.data(), static_cast<std::size_t>(end - places_.begin())};
}

std::vector<ListedScoreFile> listed_score_files(GradoraState& g, RunReport& report) {
  try {
    const std::vector<console::ListedName> names = g.console().file_names(full_path(g, "*.ECG"));
    return {names.begin(), names.end()};
  } catch (const console::ConsoleError& e) {
    if (e.number() != console::error::file_not_found) {
      throw;
    }
  }
  report.say("no score files on drive " + data_drive_name(g) + folder_of_data_drive(g));
  return {};
}

std::string shown_file_name(std::string_view path_prefix, std::string_view id) {
  return console::cp437::to_utf8(std::string(path_prefix) + std::string(id)) + ".ECG";
}

std::string data_drive_name(const GradoraState& g) {
  return console::cp437::to_utf8(data_drive(g));
}

std::string id_of_listed_file(std::string_view file_name) {
  return std::string(file_name.substr(0, file_name.rfind('.')));
}

ListedRead read_listed_score_file_or_error(GradoraState& g, const std::string& file_name) {
  // A listed file that cannot be read is the caller's to name, even where
  // someone sits at the screen.
  const bool attended = !g.ui.unattended;
  g.ui.unattended = true;
  struct Attendance {
    GradoraState& g;
    bool attended;
    ~Attendance() { g.ui.unattended = !attended; }
  } kept{g, attended};
  try {
    ScoreFileRead read = read_score_file(g, id_of_listed_file(file_name));
    if (read.outcome != ScoreFileOutcome::read) {
      // Only an attended reader skips a missing file; listed, it went away.
      throw console::ConsoleError(console::error::file_not_found, "gone since the listing");
    }
    return {std::move(read.record), std::nullopt};
  } catch (const console::ConsoleError& e) {
    g.console().close_all_files();
    if (e.number() == console::error::disk_not_ready) {
      // The drive itself is gone: no file after this one can be read.
      throw;
    }
    return {std::nullopt, e};
  } catch (const std::bad_alloc&) {
    // As the menu counts it: out of memory, for this file alone.
    g.console().close_all_files();
    return {std::nullopt, console::ConsoleError(console::error::out_of_memory)};
  }
}

std::optional<ScoreRecord> read_listed_score_file(GradoraState& g, const std::string& file_name,
                                                  RunReport& report) {
  report.stop_if_asked_to_end();
  ListedRead read = read_listed_score_file_or_error(g, file_name);
  if (read.failure) {
    report.say(console::cp437::to_utf8(full_path(g, file_name)) + ": " +
               describe_error(*read.failure));
    ++report.failed_files;
  }
  return std::move(read.record);
}

}  // namespace gradora
