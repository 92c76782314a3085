#pragma once

#include <string>

#include "console/graphics/graphics_ports.h"

namespace console {

// Image files of one host folder (by default the current directory), named
// by a bare name matched without regard to case, as the PC's names were.
class FolderImageFiles : public ImageFilePort {
 public:
  explicit FolderImageFiles(std::string folder = ".") : folder_(std::move(folder)) {}

  // A name with a path separator raises 64, a name that is not a regular
  // file 75, and the operating system's failures their platform numbers.
  std::string read_start(const std::string& name, std::size_t max_bytes) override;

 private:
  std::string host_path(const std::string& name) const;

  std::string folder_;
};

}  // namespace console
