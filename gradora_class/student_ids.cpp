#include "gradora_class/student_ids.h"

#include <functional>

namespace gradora {

StudentIds::Found StudentIds::add(std::string_view id) {
  // At most three quarters full, so that a probe ends soon.
  if (4 * (ends_.size() + 1) > 3 * table_.size()) {
    grow_table();
  }
  const std::size_t slot = slot_of(id);
  if (table_[slot] != kEmpty) {
    return {table_[slot], false};
  }
  const auto student = static_cast<std::uint32_t>(ends_.size());
  bytes_.append(id);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  table_[slot] = student;
  return {student, true};
}

std::string_view StudentIds::id(std::uint32_t student) const {
  const std::uint32_t begin = student == 0 ? 0 : ends_[student - 1];
  return std::string_view(bytes_).substr(begin, ends_[student] - begin);
}

// The slot that holds the I.D., or the empty one where it would go.
std::size_t StudentIds::slot_of(std::string_view id) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = std::hash<std::string_view>{}(id)&mask;
  while (table_[slot] != kEmpty && this->id(table_[slot]) != id) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void StudentIds::grow_table() {
  table_.assign(table_.empty() ? 64 : 2 * table_.size(), kEmpty);
  for (std::uint32_t student = 0; student < ends_.size(); ++student) {
    table_[slot_of(id(student))] = student;
  }
}

}  // namespace gradora
