// The CUPS printer against the private scheduler of private_cupsd.sh, which
// names the queue, the folder the test backend copies jobs to, and the
// control file that tells the backend how to behave.
#include "console/cups/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/printer_from_environment.h"
#include "console/printer/printer.h"
#include "console/printer/printer_port.h"
#include "tests/gradora/gradora_scenario.h"
#include "tests/support/raised_number.h"

namespace {

using test::raised_number;

namespace fs = std::filesystem;
using console::CupsPrinter;
using console::Printer;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : value;
}

// The CP437 sheet and the UTF-8 text that must reach the queue.
constexpr const char* sheet_rule = "\xCD\xCD\xCD";
constexpr const char* rule_utf8 = "═══";

class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (queue.empty() || jobs.empty() || control.empty()) {
      GTEST_SKIP() << "run through tests/cups/private_cupsd.sh, which starts the scheduler";
    }
    control_backend("ok");
    send_printer_operation(IPP_OP_CUPS_ACCEPT_JOBS);
    send_printer_operation(IPP_OP_RESUME_PRINTER);
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), CUPS_JOBID_ALL, 1);
    for (const auto& entry : fs::directory_iterator(jobs)) {
      fs::remove(entry.path());
    }
  }

  void control_backend(const std::string& word) const { std::ofstream(control) << word << "\n"; }

  // Pausing, resuming, accepting and refusing, as an administrator would.
  void send_printer_operation(ipp_op_t operation) const {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    ASSERT_LE(cupsLastError(), IPP_STATUS_OK_CONFLICTING) << cupsLastErrorString();
  }

  // The jobs the backend has printed, by job number.
  std::map<int, std::string> printed_jobs() const {
    std::map<int, std::string> printed;
    for (const auto& entry : fs::directory_iterator(jobs)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".txt" || !name.starts_with("job-")) {
        continue;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      printed[std::stoi(name.substr(4))] = text.str();
    }
    return printed;
  }

  std::string only_printed_job() const {
    const auto printed = printed_jobs();
    EXPECT_EQ(printed.size(), 1u);
    return printed.empty() ? std::string() : printed.begin()->second;
  }

  // A short sheet of two printing steps, collected but not submitted.
  void collect_sheet(Printer& printer, const std::string& name) const {
    printer.begin_step();
    printer.line(sheet_rule);
    printer.begin_step();
    printer.text("NAME : " + name);
    printer.tab(30);
    printer.number(18.0f);
    printer.line("");
  }

  static std::string expected_job(const std::string& name) {
    return std::string(rule_utf8) + "\nNAME : " + name + std::string(29 - 7 - name.size(), ' ') +
           " 18 \n";
  }

  std::string queue = environment("VELTRACOR_CUPS_QUEUE");
  std::string jobs = environment("VELTRACOR_CUPS_JOBS");
  std::string control = environment("VELTRACOR_CUPS_CONTROL");
  console::CupsTimeouts quick{2'000, 10'000, 50};
};

TEST_F(CupsPrinterTest, ASheetArrivesAsOneWholeJob) {
  CupsPrinter port(queue, {}, quick);
  Printer printer(port);
  collect_sheet(printer, "DOE, JANE");
  printer.begin_step();
  printer.submit_sheet();
  EXPECT_EQ(only_printed_job(), expected_job("DOE, JANE"));
  EXPECT_EQ(printer.pending_sheet(), "");
}

TEST_F(CupsPrinterTest, AnUnsetSettingPrintsOnTheDefaultDestination) {
  ASSERT_EQ(std::getenv("VELTRACOR_PRINTER"), nullptr);
  const auto port = console::printer_from_environment();
  Printer printer(*port);
  collect_sheet(printer, "ROE, RICHARD");
  printer.submit_sheet();
  EXPECT_EQ(only_printed_job(), expected_job("ROE, RICHARD"));
}

TEST_F(CupsPrinterTest, AStoppedQueueIsNotReadyAndTheSheetArrivesOnceWhenItRuns) {
  CupsPrinter port(queue, {}, quick);
  Printer printer(port);
  collect_sheet(printer, "DOE, JOHN");
  send_printer_operation(IPP_OP_PAUSE_PRINTER);
  EXPECT_EQ(raised_number([&] { printer.begin_step(); }), console::error::device_fault);
  EXPECT_EQ(raised_number([&] { printer.submit_sheet(); }), console::error::device_fault);
  EXPECT_EQ(printer.pending_sheet().substr(0, 3), sheet_rule);

  send_printer_operation(IPP_OP_RESUME_PRINTER);
  printer.begin_step();
  printer.submit_sheet();
  EXPECT_EQ(only_printed_job(), expected_job("DOE, JOHN"));
}

TEST_F(CupsPrinterTest, AQueueRefusingJobsIsNotReady) {
  CupsPrinter port(queue, {}, quick);
  send_printer_operation(IPP_OP_CUPS_REJECT_JOBS);
  EXPECT_EQ(raised_number([&] { port.check_ready(); }), console::error::device_fault);
  EXPECT_EQ(raised_number([&] { port.submit("A\n"); }), console::error::device_fault);
  send_printer_operation(IPP_OP_CUPS_ACCEPT_JOBS);
  port.check_ready();
  EXPECT_TRUE(printed_jobs().empty());
}

TEST_F(CupsPrinterTest, APrinterOutOfPaperRaises27AndPrintsTheSheetOnceAfterwards) {
  CupsPrinter port(queue, {}, quick);
  Printer printer(port);
  collect_sheet(printer, "POE, EDGAR");
  control_backend("media-empty");
  EXPECT_EQ(raised_number([&] { printer.submit_sheet(); }), console::error::out_of_paper);
  EXPECT_EQ(raised_number([&] { printer.begin_step(); }), console::error::out_of_paper);

  control_backend("ok");
  send_printer_operation(IPP_OP_RESUME_PRINTER);
  printer.begin_step();
  printer.submit_sheet();
  EXPECT_EQ(only_printed_job(), expected_job("POE, EDGAR"));
}

TEST_F(CupsPrinterTest, AJobThatDoesNotFinishInTimeRaises24AndIsCancelled) {
  console::CupsTimeouts impatient = quick;
  impatient.job_ms = 500;
  CupsPrinter port(queue, {}, impatient);
  control_backend("hang");
  EXPECT_EQ(raised_number([&] { port.submit("FIRST TRY\n"); }), console::error::device_timeout);

  control_backend("ok");
  CupsPrinter patient(queue, {}, quick);
  patient.submit("SECOND TRY\n");
  EXPECT_EQ(only_printed_job(), "SECOND TRY\n");
}

TEST_F(CupsPrinterTest, AMissingQueueIsNotReady) {
  CupsPrinter port("no-such-queue", {}, quick);
  EXPECT_EQ(raised_number([&] { port.check_ready(); }), console::error::device_fault);
  EXPECT_EQ(raised_number([&] { port.submit("A\n"); }), console::error::device_fault);
}

// Sets VELTRACOR_PRINTER for one test, and unsets it afterwards.
class PrinterSettingTest : public ::testing::Test {
 protected:
  void TearDown() override { ::unsetenv("VELTRACOR_PRINTER"); }
  static void set(const std::string& value) { ::setenv("VELTRACOR_PRINTER", value.c_str(), 1); }
};

TEST_F(PrinterSettingTest, AFileSettingAppendsToThatFile) {
  const fs::path path =
      fs::temp_directory_path() / ("veltracor-printed-" + std::to_string(::getpid()));
  set("file:" + path.string());
  const auto port = console::printer_from_environment();
  port->check_ready();
  port->submit(std::string(sheet_rule) + "\n");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  fs::remove(path);
  EXPECT_EQ(text.str(), std::string(rule_utf8) + "\n");
}

TEST_F(PrinterSettingTest, AMalformedSettingNamesTheVariable) {
  set("device:");
  try {
    console::printer_from_environment();
    FAIL() << "device: without a path was accepted";
  } catch (const console::ConsoleError& e) {
    EXPECT_EQ(e.number(), console::error::device_unavailable);
    EXPECT_NE(std::string(e.what()).find("VELTRACOR_PRINTER"), std::string::npos) << e.what();
  }
}

// Runs after the script has stopped the scheduler.
TEST(CupsSchedulerGone, CheckAndSubmitRaise24) {
  const std::string queue = environment("VELTRACOR_CUPS_QUEUE");
  if (queue.empty()) {
    GTEST_SKIP() << "run through tests/cups/private_cupsd.sh, which stops the scheduler";
  }
  CupsPrinter port(queue, {}, {2'000, 10'000, 50});
  EXPECT_EQ(raised_number([&] { port.check_ready(); }), console::error::device_timeout);
  EXPECT_EQ(raised_number([&] { port.submit("A\n"); }), console::error::device_timeout);
}

}  // namespace

// gradora itself, printing through the print helper on the default queue:
// a paused queue shows its message, and after the teacher's key the sheet
// arrives once, whole, as the same sheet printed on a string printer.
class GradoraOnCupsTest : public CupsPrinterTest {
 protected:
  static constexpr const char* sheet_file =
      "\"CARDIAC RHYTHMS\",\"DOE\",\"JANE\",\"1002\",18,2\r\n4\r\n11\r\n";

  static void choose_student(test::GradoraScenario& g) {
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.drive_c.write("1002.ECG", sheet_file);
    g.keys("5\r  1002\r");  // the menu, the drive screen, the listing, the I.D.
  }

  // The same sheet on the test Console's string printer.
  static std::string expected_sheet() {
    test::GradoraScenario g;
    choose_student(g);
    g.keys("y\x1b\x1b");
    EXPECT_EQ(g.run(), 0);
    return g.printer.printed;
  }
};

TEST_F(GradoraOnCupsTest, APausedQueueIsNotReadyAndTheSheetArrivesOnceAfterTheKey) {
  ASSERT_EQ(std::getenv("VELTRACOR_PRINTER"), nullptr);
  const std::string expected = expected_sheet();
  ASSERT_NE(expected.find("EXAM NAME : CARDIAC RHYTHMS"), std::string::npos);
  const auto port = console::printer_from_environment();
  test::GradoraScenario g(port.get());
  choose_student(g);
  g.at_next_wait([&] { send_printer_operation(IPP_OP_PAUSE_PRINTER); });
  g.keys("y");
  g.at_next_wait([&] {
    EXPECT_EQ(test::text_at(g.screen(), 24, 32, 17), "PRINTER NOT READY");
    EXPECT_TRUE(printed_jobs().empty());
    send_printer_operation(IPP_OP_RESUME_PRINTER);
  });
  g.keys(" ");  // the message's key: the step is sent again
  g.at_next_wait([&] {
    EXPECT_EQ(test::text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
    EXPECT_EQ(only_printed_job(), expected);
  });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
}
