#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gradora {

// Bytes a run sets aside until it needs them again (the notes told at its
// end, the rows of the class list): appended, and read back from where
// they were put.
class SetAsideBytes {
 public:
  virtual ~SetAsideBytes() = default;
  // Where `bytes` begin among all appended.
  virtual std::uint64_t append(std::string_view bytes) = 0;
  virtual std::uint64_t size() const = 0;
  // The `length` bytes from `at`, which lie within size().
  virtual std::string read(std::uint64_t at, std::size_t length) const = 0;
};

// In memory: for tests and a run without a better place.
std::unique_ptr<SetAsideBytes> set_aside_in_memory();

// In a temporary file without a name under TMPDIR (else /tmp), so that
// they cost no memory and are gone however the run ends; what a full disk
// does not take, and everything where no such file can be made, is kept
// in memory instead. The program's own (set_aside_file.cpp).
std::unique_ptr<SetAsideBytes> set_aside_in_a_temporary_file();

}  // namespace gradora
