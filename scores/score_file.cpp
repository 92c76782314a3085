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

// The reader keeps a field's first 255 characters, as the PC's strings
// held them, so a longer field in a damaged file keeps its beginning.
void read_text_field(GradoraState& g, std::string& field) {
  toolkit::step(g.ui, Location::score_file_read,
                [&] { field = console::text_field_as_utf8(g.console().read_text()); });
}

void read_number_field(GradoraState& g, float& field) {
  toolkit::step(g.ui, Location::score_file_read, [&] { field = g.console().read_number(); });
}

// A count is read as its text and that text's value, as read_number would
// read it, so the gradebook can give the count as the file holds it.
void read_count_field(GradoraState& g, float& count, std::string& spelled) {
  toolkit::step(g.ui, Location::score_file_read, [&] {
    spelled = g.console().read_text();
    count = console::number_value(spelled);
  });
}

void read_fields(GradoraState& g) {
  ScoreRecord& r = g.record;
  read_text_field(g, r.exam_name);
  read_text_field(g, r.last_name);
  read_text_field(g, r.first_name);
  read_text_field(g, r.student_id);
  read_count_field(g, r.number_right, r.right_text);
  read_count_field(g, r.number_wrong, r.wrong_text);
}

// The file is read as its fields are asked for, so even the look for its
// end may meet a failing medium.
bool at_end_of_file(GradoraState& g) {
  bool at_end = true;
  toolkit::step(g.ui, Location::score_file_read, [&] { at_end = g.console().at_end_of_file(); });
  return at_end;
}

void read_pages(GradoraState& g) {
  while (!at_end_of_file(g)) {
    float page = 0.0f;
    read_number_field(g, page);
    mark_wrong_page(g.record, page);
  }
}

}  // namespace

bool read_score_file(GradoraState& g) {
  g.record.last_page = 0.0f;
  const toolkit::Step opened = toolkit::step(g.ui, Location::score_file_open,
                                             [&] { open_data_input(g, g.ui.answer + ".ECG"); });
  if (opened == toolkit::Step::file_missing) {
    return false;
  }
  g.record.file_id = g.ui.answer;
  read_fields(g);
  read_pages(g);
  toolkit::step(g.ui, Location::score_file_close, [&] { g.console().close_all_files(); });
  return true;
}

}  // namespace gradora
