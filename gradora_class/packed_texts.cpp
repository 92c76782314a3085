/*
 * Appends each text to the shared bytes and notes where it ends, which is enough to cut it out
 * again.
 */
#include "gradora_class/packed_texts.h"

#include "gradora_class/quarter_growth.h"

namespace gradora {
void PackedTexts::reserve(std::size_t texts, std::size_t bytes) {
  ends_.reserve(texts);
  bytes_.reserve(bytes);
}

std::uint32_t PackedTexts::add(std::string_view text) {
  make_room_by_a_quarter(bytes_, text.size());
  make_room_by_a_quarter(ends_, 1);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  return static_cast<std::uint32_t>(ends_.size() - 1);
}

std::string_view PackedTexts::at(std::uint32_t number) const {
  // After "AB" and "CDE" the ends are 2 and 5, so text 1 starts at 2 and is 3 long. The number
  // must be below size().
  const std::uint32_t begin = number == 0 ? 0 : ends_[number - 1];
  return {bytes_.data() + begin, ends_[number] - begin};
}

}  // namespace gradora
