#pragma once

#include <string>

#include "console/graphics/graphics_ports.h"

namespace console {

// Image files of one host folder (by default the current directory), named
// by a bare name: its exact spelling first, else the first spelling in byte
// order that differs only in case, as the PC's names were matched. A
// symbolic link is followed only while it stays inside the folder.
class FolderImageFiles : public ImageFilePort {
 public:
  explicit FolderImageFiles(std::string folder = ".") : folder_(std::move(folder)) {}

  // A name with a path separator raises 64, a link leading out of the
  // folder 75, a missing folder or file 53, and the operating system's other
  // failures their platform numbers. A folder or pipe of that name gives no
  // bytes, as a picture that cannot be read shows nothing.
  std::string read_start(const std::string& name, std::size_t max_bytes) override;

 private:
  std::string folder_;
};

}  // namespace console
