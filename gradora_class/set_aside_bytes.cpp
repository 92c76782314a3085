/*
 * Keeps the bytes set aside in one growing string. An append gives back the string's length before
 * it as the place, and a read copies out from that place.
 */
#include "gradora_class/set_aside_bytes.h"

#include "gradora_class/quarter_growth.h"

namespace gradora {

namespace {

class SetAsideInMemory : public SetAsideBytes {
 public:
  std::uint64_t append(std::string_view bytes) override {
    // Taken before the append: after texts of 3 and 4 bytes, the second begins at 3.
    const std::uint64_t at = bytes_.size();
    make_room_by_a_quarter(bytes_, bytes.size());
    bytes_.append(bytes);
    return at;
  }
  std::uint64_t size() const override { return bytes_.size(); }
  std::string read(std::uint64_t at, std::size_t length) const override {
    return bytes_.substr(static_cast<std::size_t>(at), length);
  }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<SetAsideBytes> set_aside_in_memory() {
  return std::make_unique<SetAsideInMemory>();
}

}  // namespace gradora
