#pragma once

#include <functional>
#include <map>
#include <string>

#include "console/graphics/graphics_ports.h"

namespace test {

// Saved pictures held in memory by name; fails on demand with a platform
// number.
class FakeImageFiles : public console::ImageFilePort {
 public:
  std::string read_start(const std::string& name, std::size_t max_bytes) override;
  std::map<std::string, std::string> files;
  int fail_with = 0;
  int reads = 0;
  std::function<void()> on_read;
};

}  // namespace test
