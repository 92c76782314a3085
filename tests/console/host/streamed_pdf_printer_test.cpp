#include "console/host/streamed_pdf_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "console/console_error.h"
#include "console/printer/titled_sheets.h"
#include "tests/fakes/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using console::StreamedPdfPrinter;

// A stand-in helper that records its arguments and copies its input to a
// file as it comes; the script in `helper.script` runs after that.
struct FakeHelper {
  explicit FakeHelper(const std::string& then = "exit 0") {
    folder.write("helper",
                 "#!/bin/sh\n"
                 "echo \"$@\" > \"$0.args\"\n"
                 "dd bs=1 of=\"$0.input\" 2>/dev/null\n" +
                     then + "\n");
    ::chmod(path().c_str(), 0755);
  }
  std::string path() const { return (folder.path() / "helper").string(); }

  // Waits for the helper to have taken `bytes`, for at most 10 s.
  bool has_taken(const std::string& bytes) const {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (folder.exists("helper.input") && folder.read("helper.input") == bytes) {
        return true;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  test::TempFolder folder;
};

console::TitledSheet submitted(StreamedPdfPrinter& printer, const std::string& title,
                               const std::string& sheet) {
  printer.set_job_title(title);
  printer.submit(sheet);
  return {title, sheet};
}

// Each sheet reaches the one helper of the run while the next is still
// being made, and the end record only with the run's end.
TEST(StreamedPdfPrinter, EachSheetReachesTheOneHelperAsItIsHandedOver) {
  FakeHelper helper;
  test::TempFolder out;
  const struct {
    std::string target;
    std::string args;
  } cases[] = {
      {(out.path() / "class.pdf").string(),
       "pdf-document " + (out.path() / "class.pdf").string() + " VELTRACOR score sheets\n"},
      {out.path().string(), "pdf-sheets " + out.path().string() + "\n"},
      {(out.path() / "new/").string(), "pdf-sheets " + (out.path() / "new/").string() + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    StreamedPdfPrinter printer(helper.path(), c.target, "VELTRACOR score sheets");
    const console::TitledSheet first = submitted(printer, "1001 DOE, JANE", "A\n");
    EXPECT_TRUE(helper.has_taken(console::encode_titled_sheet(first)));
    const console::TitledSheet second = submitted(printer, "1002 ROE, RICHARD", "B\nC\n");
    EXPECT_TRUE(helper.has_taken(console::encode_titled_sheet(first) +
                                 console::encode_titled_sheet(second)));
    printer.finish_run();
    EXPECT_EQ(helper.folder.read("helper.input"), console::encode_titled_sheets({first, second}));
    EXPECT_EQ(helper.folder.read("helper.args"), c.args);
  }
}

// A run dropped before its end: the helper reads to the end of its input,
// finds no end record and ends on its own, to take its work away; it is
// not killed.
TEST(StreamedPdfPrinter, ARunDroppedUnfinishedLetsItsHelperEndOnItsOwn) {
  FakeHelper helper("echo ended > \"$0.ended\"");
  {
    StreamedPdfPrinter printer(helper.path(), "class.pdf", "T");
    submitted(printer, "1001 DOE, JANE", "A\n");
  }
  EXPECT_EQ(helper.folder.read("helper.ended"), "ended\n");
  EXPECT_EQ(helper.folder.read("helper.input"),
            console::encode_titled_sheet({"1001 DOE, JANE", "A\n"}));
}

TEST(StreamedPdfPrinter, ARunWithoutASheetStartsNoHelper) {
  FakeHelper helper;
  StreamedPdfPrinter printer(helper.path(), "class.pdf", "T");
  printer.finish_run();
  EXPECT_FALSE(helper.folder.exists("helper.args"));
}

// The helper's error is the run's, raised by the step that meets it: a
// helper that failed says why, one that takes nothing for the stall limit
// or does not end within the finish limit is a printer out of time.
TEST(StreamedPdfPrinter, AHelperThatFailsOrHangsIsThePrintersError) {
  console::PdfHelperLimits quick{300ms, 300ms, 0us};
  const std::string big(4 << 20, 'x');  // more than the socket holds
  const struct {
    const char* helper;
    std::string sheet;
    int number;
    const char* detail;
  } cases[] = {
      {"#!/bin/sh\nexec 0<&-\necho 'PDF folder: no room' >&2\nexit 61\n", big, 61,
       "PDF folder: no room"},
      {"#!/bin/sh\nexec 0<&-\nexit 100\n", big, 25, "the print helper failed"},
      {"#!/bin/sh\nsleep 10\n", big, 24, "the print helper takes nothing"},
      {"#!/bin/sh\ncat >/dev/null\nsleep 10\n", "A\n", 24,
       "the print helper did not finish in time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.helper);
    test::TempFolder folder;
    folder.write("helper", c.helper);
    const std::string path = (folder.path() / "helper").string();
    ::chmod(path.c_str(), 0755);
    StreamedPdfPrinter printer(path, "class.pdf", "T", quick);
    const auto start = std::chrono::steady_clock::now();
    try {
      printer.submit(c.sheet);
      printer.finish_run();
      ADD_FAILURE() << "no error";
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.detail(), c.detail);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  }
}

}  // namespace
