#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gradora_class/csv_export.h"

namespace gradora {

// A zip archive (made by libzip) holding each file under its name,
// deflated, as a regular file readable and writable by all and of the
// time it was made, written as `target` through the one whole-file
// writer. The texts and the archive pass through temporary files of the
// run's own, so that none is held whole. What went wrong, as a message
// names it, or nothing.
std::optional<std::string> write_zip_archive(const std::vector<CsvFile>& files,
                                             const std::string& target);

}  // namespace gradora
