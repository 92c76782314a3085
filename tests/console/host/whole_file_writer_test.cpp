#include "console/host/whole_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "tests/fakes/temp_folder.h"
#include "tests/support/raised_number.h"

namespace {

namespace error = console::error;
namespace fs = std::filesystem;
using console::WholeFileOptions;
using console::WholeFileWriter;
using test::raised_number;

constexpr WholeFileOptions kNumbered{.when_taken = WholeFileOptions::WhenTaken::number};

class WholeFileWriterTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder.path() / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  struct stat status_of(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(::lstat(path(name).c_str(), &status), 0) << name;
    return status;
  }
  mode_t mode_of(const std::string& name) const { return status_of(name).st_mode & 07777; }
  // The message of the ConsoleError `action` raises.
  template <typename Action>
  static std::string raised_detail(Action&& action) {
    try {
      action();
    } catch (const console::ConsoleError& e) {
      return e.detail();
    }
    return {};
  }

  test::TempFolder folder;
};

class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

// What a new file's mode is, and what a replaced one keeps, whatever the
// umask says then.
TEST_F(WholeFileWriterTest, ANewFileHasTheUmasksModeAndAReplacedOneKeepsItsOwn) {
  struct Case {
    mode_t umask;
    int old_mode;  // -1: no file there before
    mode_t mode;
  };
  // clang-format off
  const Case cases[] = {
    {022, -1,   0644},
    {027, -1,   0640},
    {077, -1,   0600},
    {022, 0600, 0600},
    {000, 0640, 0640},
    {077, 0664, 0664},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " old " << c.old_mode);
    const std::string file = path("class.pdf");
    fs::remove(file);
    if (c.old_mode >= 0) {
      folder.write("class.pdf", "old");
      ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.old_mode)), 0);
    }
    {
      const Umask mask(c.umask);
      console::write_whole_file(file, "new");
    }
    EXPECT_EQ(folder.read("class.pdf"), "new");
    EXPECT_EQ(mode_of("class.pdf"), c.mode);
    EXPECT_EQ(names(), std::vector<std::string>{"class.pdf"});
  }
}

TEST_F(WholeFileWriterTest, AReplacedFileKeepsItsGroup) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "giving a file another group needs root";
  }
  constexpr gid_t kTeachers = 4321;
  folder.write("class.csv", "old");
  ASSERT_EQ(::chown(path("class.csv").c_str(), static_cast<uid_t>(-1), kTeachers), 0);
  ASSERT_EQ(::chmod(path("class.csv").c_str(), 0660), 0);
  console::write_whole_file(path("class.csv"), "new");
  EXPECT_EQ(status_of("class.csv").st_gid, kTeachers);
  EXPECT_EQ(mode_of("class.csv"), 0660u);
}

// A link is the file the user meant: its target is replaced and the link
// stays, through a chain of links, relative or absolute, and to a file
// that is not there yet.
TEST_F(WholeFileWriterTest, ALinkIsWrittenThroughToItsTarget) {
  fs::create_directory(folder.path() / "sub");
  folder.write("sub/target.csv", "old");
  ASSERT_EQ(::chmod(path("sub/target.csv").c_str(), 0600), 0);
  fs::create_symlink("sub/target.csv", folder.path() / "link.csv");
  fs::create_symlink(folder.path() / "link.csv", folder.path() / "chain.csv");
  fs::create_symlink("later.csv", folder.path() / "sub" / "dangling.csv");
  console::write_whole_file(path("chain.csv"), "through the chain");
  console::write_whole_file(path("sub/dangling.csv"), "made where it leads");
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.csv"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "chain.csv"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "sub" / "dangling.csv"));
  EXPECT_EQ(folder.read("sub/target.csv"), "through the chain");
  EXPECT_EQ(mode_of("sub/target.csv"), 0600u);
  EXPECT_EQ(folder.read("sub/later.csv"), "made where it leads");
  EXPECT_EQ(names(), (std::vector<std::string>{"chain.csv", "link.csv", "sub"}));
}

// A drive's save replaces the folder's own entry: a link there is not
// followed out of the folder.
TEST_F(WholeFileWriterTest, TheEntryInTheFolderReplacesALinkItself) {
  test::TempFolder outside;
  outside.write("TARGET", "kept");
  fs::create_symlink(outside.path() / "TARGET", folder.path() / "MODE.PRG");
  const console::FileDescriptor directory(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
  WholeFileWriter file(directory.get(), "MODE.PRG", path("MODE.PRG"),
                       {.target = WholeFileOptions::Target::entry_in_folder});
  file.write("new");
  EXPECT_EQ(file.commit(), "MODE.PRG");
  EXPECT_EQ(outside.read("TARGET"), "kept");
  EXPECT_FALSE(fs::is_symlink(folder.path() / "MODE.PRG"));
  EXPECT_EQ(folder.read("MODE.PRG"), "new");
}

// A FIFO's reader gets the bytes, and the FIFO stays one.
TEST_F(WholeFileWriterTest, AFifoIsWrittenDirectly) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(path("fifo"), std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  console::write_whole_file(path("fifo"), "through the pipe");
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(S_ISFIFO(status_of("fifo").st_mode));
  EXPECT_EQ(names(), std::vector<std::string>{"fifo"});
}

// Devices are written, never renamed over (as root a rename would make
// /dev/null a regular file), and their failures are the run's.
TEST_F(WholeFileWriterTest, ADeviceIsWrittenDirectly) {
  console::write_whole_file("/dev/null", "gone");
  struct stat null_device {};
  ASSERT_EQ(::stat("/dev/null", &null_device), 0);
  EXPECT_TRUE(S_ISCHR(null_device.st_mode));
  fs::create_symlink("/dev/null", folder.path() / "discard.csv");
  console::write_whole_file(path("discard.csv"), "gone");
  EXPECT_TRUE(fs::is_symlink(folder.path() / "discard.csv"));
  EXPECT_EQ(raised_number([] { console::write_whole_file("/dev/full", "x"); }), error::disk_full);
  EXPECT_EQ(raised_detail([] { console::write_whole_file("/dev/full", "x"); }),
            "cannot write /dev/full: No space left on device");
}

// What cannot be written raises its number, names the file as the user
// gave it, and leaves the folder as it was.
TEST_F(WholeFileWriterTest, WhatCannotBeWrittenIsRefusedAndLeavesNothing) {
  fs::create_directory(folder.path() / "dir");
  folder.write("read-only.csv", "kept");
  ASSERT_EQ(::chmod(path("read-only.csv").c_str(), 0444), 0);
  fs::create_symlink("dir", folder.path() / "dir-link");
  struct Case {
    std::string name;
    int number;
    std::string reason;
  };
  // clang-format off
  const Case cases[] = {
    {"dir",           error::path_file_access_error, "Is a directory"},
    {"dir/",          error::path_file_access_error, "Is a directory"},
    {"dir-link",      error::path_file_access_error, "Is a directory"},
    {"read-only.csv", error::permission_denied,      "Permission denied"},
    {"none/x.csv",    error::file_not_found,         "No such file or directory"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = path(c.name);
    EXPECT_EQ(raised_number([&] { console::write_whole_file(file, "x"); }), c.number);
    EXPECT_EQ(raised_detail([&] { console::write_whole_file(file, "x"); }),
              "cannot write " + file + ": " + c.reason);
  }
  EXPECT_EQ(folder.read("read-only.csv"), "kept");
  EXPECT_TRUE(fs::is_empty(folder.path() / "dir"));
  EXPECT_EQ(names(), (std::vector<std::string>{"dir", "dir-link", "read-only.csv"}));
}

// A writer given up before its commit (a drive not ready, a library that
// failed) leaves the old file whole and no temporary beside it.
TEST_F(WholeFileWriterTest, AWriterNotCommittedLeavesTheOldFile) {
  folder.write("class.csv", "old");
  {
    WholeFileWriter file(path("class.csv"));
    file.write("half of the new");
    EXPECT_EQ(folder.read("class.csv"), "old");
  }
  EXPECT_EQ(folder.read("class.csv"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"class.csv"});
}

// Streamed in pieces and through the descriptor alike.
TEST_F(WholeFileWriterTest, PiecesAndTheDescriptorMakeOneFile) {
  WholeFileWriter file(path("report.txt"));
  file.write("first ");
  ASSERT_EQ(::write(file.descriptor(), "second ", 7), 7);
  file.write("third");
  EXPECT_FALSE(folder.exists("report.txt"));
  EXPECT_EQ(file.commit(), "report.txt");
  EXPECT_EQ(folder.read("report.txt"), "first second third");
}

// Never replace, number instead: what holds a name is left as it is, a
// link, a FIFO and a folder included.
TEST_F(WholeFileWriterTest, NumberingTakesTheFirstFreeName) {
  folder.write("1002-DOE-JANE.pdf", "first");
  folder.write("1002-DOE-JANE-2.pdf", "second");
  fs::create_symlink("elsewhere.pdf", folder.path() / "1002-DOE-JANE-3.pdf");
  ASSERT_EQ(::mkfifo(path("NOTES").c_str(), 0600), 0);
  fs::create_directory(folder.path() / "NOTES-2");
  struct Case {
    std::string name;
    std::string given;
  };
  // clang-format off
  const Case cases[] = {
    {"1002-DOE-JANE.pdf", "1002-DOE-JANE-4.pdf"},
    {"1002-DOE-JANE.pdf", "1002-DOE-JANE-5.pdf"},
    {"NOTES",             "NOTES-3"},
    {"new.pdf",           "new.pdf"},
    {".hidden",           ".hidden"},
    {".hidden",           ".hidden-2"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WholeFileWriter file(path(c.name), kNumbered);
    file.write(c.given);
    EXPECT_EQ(file.commit(), c.given);
    EXPECT_EQ(folder.read(c.given), c.given);
  }
  EXPECT_EQ(folder.read("1002-DOE-JANE.pdf"), "first");
  EXPECT_EQ(folder.read("1002-DOE-JANE-2.pdf"), "second");
  EXPECT_TRUE(fs::is_symlink(folder.path() / "1002-DOE-JANE-3.pdf"));
  EXPECT_FALSE(folder.exists("elsewhere.pdf"));
  EXPECT_TRUE(S_ISFIFO(status_of("NOTES").st_mode));
  EXPECT_TRUE(fs::is_empty(folder.path() / "NOTES-2"));
}

// Only the one writer replaces a file by renaming; a second way of doing
// it would behave differently again.
TEST(OneWholeFileWriter, IsTheOnlyProductCodeThatRenames) {
  const char* source = std::getenv("VELTRACOR_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::regex renames(R"((\brename(at2?)?\s*\()|(\bfs::rename\b)|(filesystem::rename\b))");
  std::vector<std::string> renaming;
  for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::directory_entry& entry = *it;
    const fs::path relative = fs::relative(entry.path(), source);
    const std::string top = relative.begin()->string();
    if (top == "tests" || top == "bench" || top.starts_with("build") || top.starts_with(".")) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
      continue;
    }
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (std::regex_search(text, renames)) {
      renaming.push_back(relative.string());
    }
  }
  EXPECT_EQ(renaming, std::vector<std::string>{"console/host/whole_file_writer.cpp"});
}

}  // namespace
