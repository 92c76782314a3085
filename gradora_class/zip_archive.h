#pragma once

#include <string>
#include <vector>

#include "gradora_class/csv_export.h"

namespace gradora {

// The bytes of a zip archive (made by libzip, in memory) holding each
// file under its name, deflated; or why it could not be made.
struct ZipBytes {
  std::string bytes;
  std::string error;  // empty when the bytes are whole
};
ZipBytes zip_archive(const std::vector<CsvFile>& files);

}  // namespace gradora
