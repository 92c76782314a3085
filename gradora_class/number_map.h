#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gradora {

// A map of numbers to numbers (a student to a file's place in the
// listing, say) in one table of pairs, so that an entry costs eight bytes
// and a little room, however many there are.
class NumberMap {
 public:
  struct Found {
    std::uint32_t value;  // the one stored under the key
    bool is_new;          // stored now
  };
  // The key's value; `value` stored under it when it had none.
  Found try_emplace(std::uint32_t key, std::uint32_t value);
  // The key's value, if it has one.
  std::optional<std::uint32_t> find(std::uint32_t key) const;
  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint32_t kNoKey = UINT32_MAX;
  struct Slot {
    std::uint32_t key = kNoKey;
    std::uint32_t value = 0;
  };

  std::size_t slot_of(std::uint32_t key) const;
  void grow();

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace gradora
