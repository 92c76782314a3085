#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/class_row.h"

namespace gradora {

// The order the table is in: by I.D. (digits compared as numbers), by
// name, by exam, or by score, highest first.
enum class ClassOrder { id, name, exam, score };

// How a key moves the selection.
enum class TableMove { up, down, page_up, page_down, home, end };

// The class table as a value: every row, the exams they name, the order,
// the filter, the selection and the first row in view. The screen draws
// what it says; nothing here touches a file or the screen.
class ClassTable {
 public:
  ClassTable(std::vector<ClassRow> rows, std::vector<std::string> exam_names, int rows_in_view);

  // A second choice of the order in force reverses it.
  void order_by(ClassOrder order);
  ClassOrder order() const { return order_; }
  bool reversed() const { return reversed_; }

  // Only the rows whose I.D., name or exam hold `text`, without regard to
  // case; an empty text shows every row. The selection stays on its row
  // while that row is shown.
  void filter_by(std::string text);
  const std::string& filter() const { return filter_; }

  void move(TableMove move);

  // The rows shown, in order.
  std::size_t shown_count() const { return shown_.size(); }
  const ClassRow& shown(std::size_t index) const { return rows_[shown_[index]]; }
  // The index among the rows shown of the selected one; none when no row
  // is shown.
  std::size_t selection() const { return selection_; }
  const ClassRow* selected() const;
  std::size_t first_in_view() const { return first_in_view_; }
  int rows_in_view() const { return rows_in_view_; }

  // After a name was corrected: the selected row in its new form, the
  // order and filter applied again.
  void replace_selected(ClassRow row);

  std::string_view exam_name(const ClassRow& row) const;
  // The mean score of the rows shown that were read whole; 0 for none.
  double mean_score() const;
  std::size_t readable_shown() const;

 private:
  void arrange(std::size_t keep_row);
  bool comes_before(std::uint32_t a, std::uint32_t b) const;
  bool passes_filter(const ClassRow& row) const;
  void keep_in_view();

  std::vector<ClassRow> rows_;
  std::vector<std::string> exam_names_;
  std::vector<std::uint32_t> shown_;  // indices into rows_
  ClassOrder order_ = ClassOrder::id;
  bool reversed_ = false;
  std::string filter_;
  std::string folded_filter_;
  std::size_t selection_ = 0;
  std::size_t first_in_view_ = 0;
  int rows_in_view_;
};

// I.D.s and names compared as a teacher reads them: runs of digits by
// their value (2, 9, 10, 100), the rest without regard to case.
int compare_as_read(std::string_view a, std::string_view b);

}  // namespace gradora
