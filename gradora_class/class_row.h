#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gradora {

struct ScoreRecord;

// What the class table shows of one score file, kept small: a class of
// thousands is held whole, so the texts share one string and the exam is
// a number into the table's list of exam names.
class ClassRow {
 public:
  // A row for a file that was read whole.
  static ClassRow of_record(std::string_view file_name, const ScoreRecord& r,
                            std::uint16_t exam_number);
  // A row for a file that could not be read: its name and the reason.
  static ClassRow of_unreadable(std::string_view file_name, std::string_view reason);

  std::string_view file_name() const { return part(0, file_end_); }
  // The I.D. the file's name stands for (1004.ECG is 1004).
  std::string_view id() const;
  // "LAST, FIRST" in UTF-8, or the reason the file could not be read.
  std::string_view name() const { return part(file_end_, name_end_); }
  // The first wrong pages, ascending, separated by blanks.
  std::string_view wrong_pages() const { return part(name_end_, text_.size()); }

  bool readable() const { return readable_; }
  std::uint16_t exam_number() const { return exam_number_; }
  float right() const { return right_; }
  float wrong() const { return wrong_; }
  float score() const { return score_; }

 private:
  std::string_view part(std::size_t from, std::size_t to) const {
    return std::string_view(text_).substr(from, to - from);
  }

  std::string text_;
  std::uint16_t file_end_ = 0;
  std::uint16_t name_end_ = 0;
  std::uint16_t exam_number_ = 0;
  bool readable_ = false;
  float right_ = 0.0f;
  float wrong_ = 0.0f;
  float score_ = 0.0f;
};

}  // namespace gradora
