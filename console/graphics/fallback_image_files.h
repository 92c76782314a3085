#pragma once

#include <string>

#include "console/graphics/graphics_ports.h"

namespace console {

// Pictures from the current folder first, and only when a picture is not
// there at all (53) from a second place, such as the installed share
// folder. Any other failure of the first place stands.
class FallbackImageFiles : public ImageFilePort {
 public:
  FallbackImageFiles(ImageFilePort& first, ImageFilePort& second)
      : first_(first), second_(second) {}

  std::string read_start(const std::string& name, std::size_t max_bytes) override;

 private:
  ImageFilePort& first_;
  ImageFilePort& second_;
};

}  // namespace console
