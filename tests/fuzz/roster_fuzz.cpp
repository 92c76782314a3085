// Reads arbitrary bytes as a class list: a roster or a reason, never a
// crash; every field of a roster is UTF-8 without a control character;
// each student's own I.D. finds that student; and a gradebook joined to it
// is valid UTF-8 in every form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/files/text_field.h"
#include "gradora_class/csv_export.h"
#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/roster.h"
#include "scores/score_rules.h"

namespace {

bool clean(const std::string& field) {
  if (!console::is_utf8(field)) {
    return false;
  }
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    const bool c1 =
        c == 0xC2 && i + 1 < field.size() && static_cast<unsigned char>(field[i + 1]) < 0xA0;
    if (c < 0x20 || c == 0x7F || c1) {
      return false;
    }
  }
  return true;
}

gradora::ScoredFile file_of(const std::string& id) {
  gradora::ScoredFile f{"1", {}};
  f.record.exam_name = "ECG (1)";
  f.record.student_id = id;
  f.record.number_right = 3;
  f.record.number_wrong = 1;
  gradora::reset_page_flags(f.record);
  gradora::settle_score(f.record);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gradora::ParsedRoster parsed =
      gradora::parse_roster(std::string(reinterpret_cast<const char*>(data), size));
  if (!parsed.roster) {
    if (parsed.error.empty()) {
      std::abort();  // a text that is no roster says why
    }
    return 0;
  }
  std::vector<gradora::ScoredFile> files = {file_of("1"), file_of("0042")};
  for (gradora::RosterRow row = 0; row < parsed.roster->size(); ++row) {
    const gradora::RosterEntry entry = parsed.roster->entry(row);
    for (const std::string* field : {&entry.id, &entry.sis_id, &entry.login, &entry.email,
                                     &entry.first_name, &entry.last_name, &entry.section}) {
      if (!clean(*field)) {
        std::abort();
      }
    }
    if (parsed.roster->match(entry.id).row != row) {
      std::abort();
    }
    files.push_back(file_of(entry.id));
  }
  for (const auto form : {gradora::GradebookForm::wide, gradora::GradebookForm::moodle,
                          gradora::GradebookForm::canvas, gradora::GradebookForm::brightspace,
                          gradora::GradebookForm::blackboard, gradora::GradebookForm::oneroster}) {
    for (const auto& file :
         gradora::gradebook_files(form, files, {&*parsed.roster, "2026-01-01"})) {
      if (!console::is_utf8(gradora::csv_text(file.table))) {
        std::abort();
      }
    }
  }
  return 0;
}
