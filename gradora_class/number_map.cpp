#include "gradora_class/number_map.h"

namespace gradora {

NumberMap::Found NumberMap::try_emplace(std::uint32_t key, std::uint32_t value) {
  // At most three quarters full, so that a probe ends soon.
  if (4 * (size_ + 1) > 3 * slots_.size()) {
    grow();
  }
  Slot& slot = slots_[slot_of(key)];
  if (slot.key == key) {
    return {slot.value, false};
  }
  slot = {key, value};
  ++size_;
  return {value, true};
}

std::optional<std::uint32_t> NumberMap::find(std::uint32_t key) const {
  if (slots_.empty()) {
    return std::nullopt;
  }
  const Slot& slot = slots_[slot_of(key)];
  return slot.key == key ? std::optional<std::uint32_t>(slot.value) : std::nullopt;
}

// The slot of the key, or the empty one where it would go. The keys are
// mixed first: students and exams are numbered 0, 1, ..., and a run of
// them would fill one stretch of the table.
std::size_t NumberMap::slot_of(std::uint32_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = (static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull >> 32) & mask;
  while (slots_[slot].key != kNoKey && slots_[slot].key != key) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void NumberMap::grow() {
  std::vector<Slot> old(slots_.empty() ? 8 : 2 * slots_.size());
  old.swap(slots_);
  for (const Slot& entry : old) {
    if (entry.key != kNoKey) {
      slots_[slot_of(entry.key)] = entry;
    }
  }
}

}  // namespace gradora
