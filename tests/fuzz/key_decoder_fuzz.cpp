// Feeds arbitrary bytes, with quiet spells where a byte says so, and checks
// that every key is well formed and the decoder stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>

#include "console/keyboard/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::KeyDecoder decoder;
  std::deque<console::Key> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xff) {
      decoder.timeout(keys);
    } else {
      decoder.add(data[i], keys);
    }
  }
  decoder.timeout(keys);
  for (const console::Key& key : keys) {
    if (key.size() != 1 && !console::is_extended(key)) {
      std::abort();
    }
  }
  if (decoder.pending() || keys.size() > size) {
    std::abort();
  }
  return 0;
}
