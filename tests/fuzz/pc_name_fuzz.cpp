// Arbitrary bytes as a PC path: a parsed 8.3 name is well formed and parses
// to itself again, and the drives read and write only 8.3 names directly
// inside their own folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console_error.h"
#include "console/files/drives.h"
#include "console/screen/codepage437.h"
#include "tests/fakes/fake_file_system.h"

namespace {

bool well_formed(const console::ShortName& n) {
  const bool clean = n.text().find_first_of(std::string("/\\:*?\"<>|\0", 10)) == std::string::npos;
  return clean && !n.base.empty() && n.base.size() <= 8 && n.extension.size() <= 3 &&
         console::parse_short_name(n.text()) == n;
}

template <class Operation>
void ignoring_console_errors(Operation&& operation) {
  try {
    operation();
  } catch (const console::ConsoleError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  const auto name = console::parse_short_name(path);
  if (name && !well_formed(*name)) {
    std::abort();
  }
  test::FakeFileSystem files;
  files.folders["/c"] = {{"1001.ECG", {"a"}}, {"mode.prg", {"b"}}, {"LINK.ECG", {"c", false}}};
  files.folders["/b"] = {{"2002.ecg", {"d"}}};
  console::Drives drives(files, {"/b", "/c"});
  ignoring_console_errors([&] { drives.open_file(path); });
  ignoring_console_errors([&] { drives.list(path); });
  ignoring_console_errors([&] { drives.replace_file(path, "x"); });
  for (const auto& [folder, entries] : files.folders) {
    for (const auto& [entry, file] : entries) {
      if (!console::parse_short_name(console::cp437::from_utf8(entry))) {
        std::abort();  // a write made a name that is no 8.3 name
      }
    }
  }
  if (files.folders.size() != 2) {
    std::abort();  // a write made a folder
  }
  for (const std::string& read : files.paths(test::FakeFileSystem::Call::open)) {
    const std::string_view inside = std::string_view(read).substr(3);
    if ((read.rfind("/c/", 0) != 0 && read.rfind("/b/", 0) != 0) ||
        !console::parse_short_name(console::cp437::from_utf8(inside))) {
      std::abort();  // a read outside the drive's folder
    }
  }
  return 0;
}
