#pragma once

#include <string>
#include <vector>

#include "console/files/pc_name.h"

namespace test {

// A listing's names as strings, for comparing with the names expected.
inline std::vector<std::string> texts(const std::vector<console::ListedName>& names) {
  std::vector<std::string> out;
  for (const auto& name : names) {
    out.push_back(name.text());
  }
  return out;
}

}  // namespace test
