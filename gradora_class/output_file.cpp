#include "gradora_class/output_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "console/console_error.h"
#include "console/files/pc_name.h"
#include "console/host/whole_file_writer.h"
#include "console/screen/codepage437.h"

namespace gradora {
namespace {

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// "MODE.PRG" or "a score file" when the name spells one as an 8.3 name.
std::optional<std::string> data_file_kind(const std::string& name) {
  const auto short_name = console::parse_short_name(console::cp437::from_utf8(name));
  if (!short_name) {
    return std::nullopt;
  }
  if (short_name->text() == "MODE.PRG") {
    return "the mode file";
  }
  if (short_name->extension == "ECG") {
    return "a score file";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> refusal_of_output(const std::string& file,
                                             const std::vector<std::string>& drive_folders,
                                             const std::vector<std::string>& inputs) {
  if (file == "-") {
    return std::nullopt;
  }
  for (const std::string& input : inputs) {
    if (!input.empty() && input != "-" && same_file(file, input)) {
      return "will not write over a file this run reads: " + file;
    }
  }
  const std::filesystem::path written = console::path_written_for(file);
  const std::optional<std::string> kind = data_file_kind(written.filename().string());
  if (!kind) {
    return std::nullopt;
  }
  for (const std::string& folder : drive_folders) {
    if (!folder.empty() &&
        same_file(written.has_parent_path() ? written.parent_path() : ".", folder)) {
      return "will not write over " + *kind + ": " + file;
    }
  }
  return std::nullopt;
}

std::optional<std::string> write_output(const std::string& file, std::string_view bytes) {
  try {
    console::write_whole_file(file, bytes);
  } catch (const console::ConsoleError& e) {
    return e.detail();
  }
  return std::nullopt;
}

}  // namespace gradora
