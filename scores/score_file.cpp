#include "scores/score_file.h"

#include <string>

#include "console/error_numbers.h"
#include "console/files/text_field.h"
#include "console/numbers/number_forms.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/score_rules.h"
#include "toolkit/error_reporting.h"

namespace gradora {
namespace {

using toolkit::Location;

// Reads one score file field by field, each read a step of its own, so
// that a read tried again after a drive message goes on where it stopped.
// At the menu a file that runs out of fields is damaged, and nothing more
// is read from it.
class ScoreFileReader {
 public:
  explicit ScoreFileReader(GradoraState& g) : g_(g) { reset_page_flags(record_); }

  void read_fields() {
    read_text(record_.exam_name);
    read_text(record_.last_name);
    read_text(record_.first_name);
    read_text(record_.student_id);
    read_count(record_.number_right, record_.right_text);
    read_count(record_.number_wrong, record_.wrong_text);
  }

  void read_pages() {
    while (!damaged_ && !at_end_of_file()) {
      float page = 0.0f;
      read([&] { page = g_.console().read_number(); });
      if (!damaged_) {
        mark_wrong_page(record_, page);
      }
    }
  }

  ScoreFileRead result() {
    if (damaged_) {
      return {ScoreFileOutcome::damaged, {}};
    }
    settle_score(record_);
    return {ScoreFileOutcome::read, record_};
  }

 private:
  template <class Read>
  void read(Read&& what) {
    if (damaged_) {
      return;
    }
    toolkit::step(g_.ui, Location::score_file_read, [&] {
      try {
        what();
      } catch (const console::ConsoleError& e) {
        if (e.number() != console::error::input_past_end || toolkit::unattended(g_.ui)) {
          throw;
        }
        damaged_ = true;
      }
    });
  }

  // The reader keeps a field's first 255 characters, as the PC's strings
  // held them, so a longer field in a damaged file keeps its beginning.
  void read_text(std::string& field) {
    read([&] { field = console::text_field_as_utf8(g_.console().read_text()); });
  }

  // A count is read as its text and that text's value, as read_number
  // would read it, so the gradebook can give the count as the file holds it.
  void read_count(float& count, std::string& spelled) {
    read([&] {
      spelled = g_.console().read_text();
      count = console::number_value(spelled);
    });
  }

  // The file is read as its fields are asked for, so even the look for its
  // end may meet a failing medium.
  bool at_end_of_file() {
    bool at_end = true;
    read([&] { at_end = g_.console().at_end_of_file(); });
    return at_end;
  }

  GradoraState& g_;
  ScoreRecord record_;
  bool damaged_ = false;
};

}  // namespace

ScoreFileRead read_score_file(GradoraState& g, std::string_view id) {
  const std::string name = std::string(id) + ".ECG";
  const toolkit::Step opened =
      toolkit::step(g.ui, Location::score_file_open, [&] { open_data_input(g, name); });
  if (opened == toolkit::Step::file_missing) {
    return {};
  }
  ScoreFileReader reader(g);
  reader.read_fields();
  reader.read_pages();
  toolkit::step(g.ui, Location::score_file_close, [&] { g.console().close_all_files(); });
  ScoreFileRead read = reader.result();
  read.record.file_id = std::string(id);
  return read;
}

std::string score_file_name(const GradoraState& g, std::string_view id) {
  return data_drive(g) + std::string(id) + ".ECG";
}

}  // namespace gradora
