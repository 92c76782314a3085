#include "gradora_class/class_row.h"

#include <algorithm>
#include <string>

#include "scores/score_record.h"
#include "scores/score_rules.h"

namespace gradora {
namespace {

// The table has room for the first few pages only; the sheet lists all.
constexpr std::size_t kWrongPagesShown = 24;

std::string first_wrong_pages(const ScoreRecord& r) {
  std::string pages;
  for (const int page : wrong_pages(r)) {
    const std::string next = (pages.empty() ? "" : " ") + std::to_string(page);
    if (pages.size() + next.size() > kWrongPagesShown) {
      break;
    }
    pages += next;
  }
  return pages;
}

// Field lengths are bounded by the reader (255 characters), so the
// offsets fit 16 bits; a longer text is cut rather than wrapped.
std::uint16_t offset(std::size_t size) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(size, UINT16_MAX));
}

}  // namespace

ClassRow ClassRow::of_record(std::string_view file_name, const ScoreRecord& r,
                             std::uint16_t exam_number) {
  ClassRow row;
  row.text_.reserve(file_name.size() + r.last_name.size() + r.first_name.size() + 2 +
                    kWrongPagesShown);
  row.text_ = file_name;
  row.file_end_ = offset(row.text_.size());
  row.text_ += r.last_name;
  if (!r.first_name.empty()) {
    row.text_ += ", ";
    row.text_ += r.first_name;
  }
  row.name_end_ = offset(row.text_.size());
  row.text_ += first_wrong_pages(r);
  row.text_.shrink_to_fit();
  row.exam_number_ = exam_number;
  row.readable_ = true;
  row.right_ = r.number_right;
  row.wrong_ = r.number_wrong;
  row.score_ = shown_score(r);
  return row;
}

ClassRow ClassRow::of_unreadable(std::string_view file_name, std::string_view reason) {
  ClassRow row;
  row.text_ = file_name;
  row.file_end_ = offset(row.text_.size());
  row.text_ += reason;
  row.name_end_ = offset(row.text_.size());
  row.text_.shrink_to_fit();
  return row;
}

std::string_view ClassRow::id() const {
  const std::string_view name = file_name();
  return name.substr(0, name.rfind('.'));
}

}  // namespace gradora
