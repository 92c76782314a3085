#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gradora {

// Texts end to end in one buffer, each found by its number (0, 1, ... in
// the order they were added): a text costs its bytes and four more,
// nothing on the heap of its own. Both stores grow by a quarter, so that
// their unused ends stay small.
class PackedTexts {
 public:
  // Room for so many texts and bytes, made once so that the stores never
  // move while they fill; room left unused is never touched.
  void reserve(std::size_t texts, std::size_t bytes);
  std::uint32_t add(std::string_view text);
  std::string_view at(std::uint32_t number) const;
  std::size_t size() const { return ends_.size(); }

 private:
  // A vector rather than a string, whose reserve would double it.
  std::vector<char> bytes_;
  std::vector<std::uint32_t> ends_;  // where each text ends in bytes_
};

}  // namespace gradora
