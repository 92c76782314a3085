// Reads arbitrary bytes as a data file: every field before the end must
// read, reading at the end must raise 62, and each field must use up input.
// The same bytes handed over a few at a time, with a failing read now and
// then that is tried again, must give the very same fields, each with a
// Unicode form that is UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/field_reader.h"
#include "console/files/text_field.h"

namespace {

// Hands over at most `piece` bytes a read and fails every third read.
class PiecemealFile : public console::InputFile {
 public:
  PiecemealFile(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  std::size_t read_some(char* buffer, std::size_t room) override {
    if (++reads_ % 3 == 0) {
      throw console::ConsoleError(console::error::disk_media_error);
    }
    const std::size_t count = std::min({room, piece_, bytes_.size() - position_});
    std::copy_n(bytes_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t position_ = 0;
  int reads_ = 0;
};

template <class Action>
auto despite_failures(Action&& action) {
  for (;;) {
    try {
      return action();
    } catch (const console::ConsoleError& e) {
      if (e.number() != console::error::disk_media_error) {
        throw;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  console::FieldReader reader(bytes);
  console::FieldReader piecemeal(
      std::make_unique<PiecemealFile>(bytes, size == 0 ? 1 : 1 + data[0] % 16));
  std::size_t fields = 0;
  while (!reader.at_end()) {
    if (++fields > size || despite_failures([&] { return piecemeal.at_end(); })) {
      std::abort();
    }
    const std::string text = reader.read_text();
    if (text != despite_failures([&] { return piecemeal.read_text(); })) {
      std::abort();
    }
    // A field's Unicode form reads as itself: it is UTF-8 whichever way
    // the field was spelt.
    const std::string utf8 = console::text_field_as_utf8(text);
    if (console::text_field_as_utf8(utf8) != utf8) {
      std::abort();
    }
  }
  if (!despite_failures([&] { return piecemeal.at_end(); })) {
    std::abort();
  }
  try {
    reader.read_number();
  } catch (const console::ConsoleError& e) {
    if (e.number() == console::error::input_past_end) {
      return 0;
    }
  }
  std::abort();
}
