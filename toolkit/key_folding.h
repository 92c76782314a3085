#pragma once

#include "console/keyboard/key.h"

namespace toolkit {

// Lowers a one-character key above code 96 by 32 ("a" becomes "A", "{"
// becomes "["); extended keys and codes up to 96 stay as they are.
inline console::Key folded(console::Key k) {
  if (k.size() == 1 && static_cast<unsigned char>(k[0]) > 96) {
    k[0] = static_cast<char>(static_cast<unsigned char>(k[0]) - 32);
  }
  return k;
}

}  // namespace toolkit
