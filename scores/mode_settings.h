#pragma once

#include <string>

namespace gradora {

// The content of MODE.PRG: the quiz mode and the data drive.
struct ModeSettings {
  float mode = 0.0f;  // 1 normal, 2 comments, 3 delayed, 4 test; 0 when nothing was read
  std::string drive;  // "B:", "C:" or empty
};

}  // namespace gradora
