/*
 * Checks that opening a name relative to a folder never leads out of that folder. A scratch tree
 * holds a drive folder with links of many kinds and a file just outside it; outcome opens one name
 * and turns the result into text, either the bytes read or the errno's name. The same table runs
 * through both ways of resolving, which must agree on every case.
 */
#include "console/host/open_beneath.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "console/host/file_descriptor.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using console::BeneathResolution;

// A drive folder inside an outer folder, with links of every kind.
struct LinkedFolder {
  // The folders come first, since the files and links below are made inside them.
  LinkedFolder() {
    outer.write("SECRET", "outside");
    fs::create_directories(drive() / "sub" / "deeper");
    write("FILE", "file");
    write("sub/INNER", "inner");
    link("FILE", "SAME");
    link("SAME", "CHAIN");
    link("sub/INNER", "DOWN");
    // A link's target is taken from the folder the link is in, so ../ from sub is still inside the
    // drive.
    link("../FILE", "sub/UP");
    link("./sub/../FILE", "ROUND");
    link("sub", "SUBLINK");
    link("../SECRET", "PARENT");
    link((outer.path() / "SECRET").string(), "ABSOLUTE");
    link((drive() / "FILE").string(), "ABSINSIDE");
    // Down into sub, back up to the drive, then one step further up: the way out shows only when
    // the steps are followed one by one.
    link("sub/../../SECRET", "DEEPOUT");
    // It leads to itself, so following it can end only at a limit on the number of links.
    link("LOOP", "LOOP");
    link("NONE", "DANGLING");
    // A link that the kernel supplies; it leads to the process's current directory, which is
    // outside the drive.
    link("/proc/self/cwd", "MAGIC");
  }
  fs::path drive() const { return outer.path() / "drive"; }
  void write(const std::string& name, const std::string& bytes) const {
    outer.write("drive/" + name, bytes);
  }
  // The target is stored as given and need not exist, which the dangling and looping links rely
  // on.
  void link(const std::string& target, const std::string& name) const {
    fs::create_symlink(target, drive() / name);
  }

  test::TempFolder outer;
};

// What opening `name` gave: the file's bytes, or the errno's name.
std::string outcome(const LinkedFolder& folder, const std::string& name,
                    BeneathResolution resolution) {
  const console::FileDescriptor directory(
      ::open(folder.drive().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const console::FileDescriptor file(
      console::open_beneath(directory.get(), name, O_RDONLY | O_CLOEXEC, resolution));
  if (!file.is_open()) {
    // errno is read before any other call can change it.
    switch (errno) {
      case EXDEV:
        return "EXDEV";
      case ELOOP:
        return "ELOOP";
      case ENOENT:
        return "ENOENT";
      default:
        return "errno " + std::to_string(errno);
    }
  }
  // Large enough for the few bytes in each of the test files, so one read gets the whole content.
  char buffer[64];
  const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
  return got < 0 ? "EISDIR" : std::string(buffer, static_cast<std::size_t>(got));
}

TEST(OpenBeneath, LinksAreFollowedOnlyWhileTheyStayInTheFolder) {
  struct Case {
    const char* name;
    const char* outcome;
  };
  // clang-format off
  const Case cases[] = {
      {"FILE",          "file"},
      {"SAME",          "file"},
      {"CHAIN",         "file"},
      {"DOWN",          "inner"},
      {"sub/UP",        "file"},
      {"ROUND",         "file"},
      {"SUBLINK/INNER", "inner"},
      {"PARENT",        "EXDEV"},
      {"ABSOLUTE",      "EXDEV"},
      {"ABSINSIDE",     "EXDEV"},  // an absolute target is refused even when it is inside
      {"DEEPOUT",       "EXDEV"},
      {"../SECRET",     "EXDEV"},
      {"MAGIC",         "EXDEV"},
      {"LOOP",          "ELOOP"},
      {"DANGLING",      "ENOENT"},
      {"NONE",          "ENOENT"},
  };
  // clang-format on
  LinkedFolder folder;
  // The checked walk is asked for by name, so it is tested even where the kernel's way works.
  for (const auto resolution : {BeneathResolution::kernel, BeneathResolution::checked_walk}) {
    SCOPED_TRACE(resolution == BeneathResolution::kernel ? "kernel" : "checked walk");
    for (const Case& c : cases) {
      EXPECT_EQ(outcome(folder, c.name, resolution), c.outcome) << c.name;
    }
  }
}

}  // namespace
