// The CUPS printer against the private scheduler of private_cupsd.sh, which
// names the queue, the folder the test backend copies jobs to, and the
// control file that tells the backend how to behave.
#include "console/cups/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/printer_from_settings.h"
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
    for (const std::string& name : {queue, a4_queue}) {
      if (!name.empty()) {
        // A job still printing ends only once its backend has stopped, and
        // only an ended job can be purged.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), CUPS_JOBID_ALL, 0);
        ASSERT_TRUE(eventually(
            [&] {
              const auto held = jobs_on_scheduler(name);
              return std::all_of(held.begin(), held.end(),
                                 [](const Job& job) { return job.state >= IPP_JSTATE_CANCELED; });
            },
            10));
        // The scheduler skips a job whose backend it has not seen end yet,
        // so the purge is asked again until the queue is empty.
        ASSERT_TRUE(eventually(
            [&] {
              cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), CUPS_JOBID_ALL, 1);
              return jobs_on_scheduler(name).empty();
            },
            30));
      }
    }
    for (const auto& entry : fs::directory_iterator(jobs)) {
      fs::remove(entry.path());
    }
  }

  void control_backend(const std::string& word) const { std::ofstream(control) << word << "\n"; }

  // Pausing, resuming, accepting and refusing, as an administrator would.
  void send_printer_operation(ipp_op_t operation) const {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queue_uri(queue).c_str());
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

  // What the scheduler holds of the queue's jobs, finished or not, in the
  // order they came.
  struct Job {
    int id = 0;
    int state = 0;
  };
  std::vector<Job> jobs_on_scheduler(const std::string& on_queue) const {
    static constexpr const char* wanted[] = {"job-id", "job-state"};
    ipp_t* query = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queue_uri(on_queue).c_str());
    ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, query, "/");
    std::vector<Job> found;
    for (ipp_attribute_t* attr = ippFirstAttribute(response); attr != nullptr;
         attr = ippNextAttribute(response)) {
      const std::string name = ippGetName(attr) == nullptr ? "" : ippGetName(attr);
      if (name == "job-id") {
        found.push_back({ippGetInteger(attr, 0), 0});
      } else if (!found.empty() && name == "job-state") {
        found.back().state = ippGetInteger(attr, 0);
      }
    }
    ippDelete(response);
    std::sort(found.begin(), found.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return found;
  }
  std::vector<Job> jobs_on_scheduler() const { return jobs_on_scheduler(queue); }

  static std::string queue_uri(const std::string& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    return uri;
  }

  // A job sent as another user would send it, straight through libcups.
  int submit_as(const char* user, const std::string& on_queue, const std::string& text,
                const std::map<std::string, std::string>& options = {}) const {
    cupsSetUser(user);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, on_queue.c_str(), nullptr);
    EXPECT_NE(dest, nullptr) << on_queue;
    int job_id = 0;
    if (dest != nullptr) {
      cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
      cups_option_t* job_options = nullptr;
      int count = 0;
      for (const auto& [name, value] : options) {
        count = cupsAddOption(name.c_str(), value.c_str(), count, &job_options);
      }
      EXPECT_EQ(cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job_id, "COLLEAGUE", count,
                                  job_options),
                IPP_STATUS_OK)
          << cupsLastErrorString();
      EXPECT_EQ(cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job_id, "notes",
                                      CUPS_FORMAT_TEXT, 0, nullptr, 1),
                HTTP_STATUS_CONTINUE);
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size());
      EXPECT_EQ(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info), IPP_STATUS_OK)
          << cupsLastErrorString();
      cupsFreeOptions(count, job_options);
      cupsFreeDestInfo(info);
      cupsFreeDests(1, dest);
    }
    cupsSetUser(nullptr);
    return job_id;
  }

  // Waits, in short sleeps, until `done` holds or `seconds` have passed.
  template <typename Condition>
  static bool eventually(Condition&& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  int job_state(int job_id) const {
    for (const Job& job : jobs_on_scheduler()) {
      if (job.id == job_id) {
        return job.state;
      }
    }
    return 0;
  }

  // The title and the options the backend was given for a job it printed.
  std::string printed_title(int job_id) const { return job_file(job_id, ".title"); }
  std::string printed_options(int job_id) const { return job_file(job_id, ".options"); }
  std::string job_file(int job_id, const std::string& extension) const {
    std::ifstream in(fs::path(jobs) / ("job-" + std::to_string(job_id) + extension));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The one job the backend printed, once it has printed it.
  std::string only_printed_job() const {
    eventually([&] { return !printed_jobs().empty(); }, 10);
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
  std::string a4_queue = environment("VELTRACOR_CUPS_A4_QUEUE");
  console::CupsTimeouts quick{2'000, 2'000};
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
  const auto port = console::printer_from_settings();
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

// A queue paused between the last step and the hand-over: the state is
// asked first, so nothing reaches the scheduler, and the retry after the
// resume makes the one job there is.
TEST_F(CupsPrinterTest, AQueuePausedBeforeTheHandOverGetsNoJobUntilItRuns) {
  CupsPrinter port(queue, {}, quick);
  Printer printer(port);
  collect_sheet(printer, "DOE, JOHN");
  send_printer_operation(IPP_OP_PAUSE_PRINTER);
  EXPECT_EQ(raised_number([&] { printer.submit_sheet(); }), console::error::device_fault);
  EXPECT_TRUE(jobs_on_scheduler().empty());

  send_printer_operation(IPP_OP_RESUME_PRINTER);
  printer.submit_sheet();
  ASSERT_TRUE(eventually([&] { return printed_jobs().size() == 1; }, 10));
  EXPECT_EQ(only_printed_job(), expected_job("DOE, JOHN"));
  ASSERT_EQ(jobs_on_scheduler().size(), 1u);
  EXPECT_EQ(jobs_on_scheduler()[0].state, IPP_JSTATE_COMPLETED);
}

// Paper that runs out once the sheet is handed over is the spooler's to
// hold: the queue stops with the job kept, the next sheet's first step is
// out of paper (27), and after the resume the first sheet prints once.
TEST_F(CupsPrinterTest, PaperThatRunsOutAfterTheHandOverHoldsTheJobUntilTheResume) {
  CupsPrinter port(queue, {}, quick);
  Printer printer(port);
  collect_sheet(printer, "POE, EDGAR");
  control_backend("media-empty");
  printer.submit_sheet();
  ASSERT_TRUE(eventually([&] { return raised_number([&] { printer.begin_step(); }) != 0; }, 10));
  EXPECT_EQ(raised_number([&] { printer.begin_step(); }), console::error::out_of_paper);
  EXPECT_TRUE(printed_jobs().empty());

  control_backend("ok");
  send_printer_operation(IPP_OP_RESUME_PRINTER);
  ASSERT_TRUE(eventually([&] { return printed_jobs().size() == 1; }, 10));
  EXPECT_EQ(only_printed_job(), expected_job("POE, EDGAR"));
  printer.begin_step();
  ASSERT_EQ(jobs_on_scheduler().size(), 1u);
}

// A job that takes long to print is handed over at once and left alone:
// gradora never cancels what the scheduler has accepted.
TEST_F(CupsPrinterTest, AJobStillPrintingIsHandedOverAtOnceAndNeverCancelled) {
  CupsPrinter port(queue, {}, quick);
  control_backend("hang");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(raised_number([&] { port.submit("LONG JOB\n"); }), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  const auto held = jobs_on_scheduler();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_TRUE(eventually([&] { return job_state(held[0].id) == IPP_JSTATE_PROCESSING; }, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(job_state(held[0].id), IPP_JSTATE_PROCESSING);
}

TEST_F(CupsPrinterTest, EachJobIsTitledWithTheNameItWasGiven) {
  CupsPrinter port(queue, {}, quick);
  port.set_job_title("1002 DOE, JANE");
  port.submit("A\n");
  port.set_job_title("1003 ÅSTRÖM, BO");
  port.submit("B\n");
  const auto held = jobs_on_scheduler();
  ASSERT_EQ(held.size(), 2u);
  ASSERT_TRUE(eventually([&] { return printed_jobs().size() == 2; }, 10));
  EXPECT_EQ(printed_title(held[0].id), "1002 DOE, JANE");
  EXPECT_EQ(printed_title(held[1].id), "1003 ÅSTRÖM, BO");
}

// The pitch follows the queue's default paper: 12 characters per inch on A4
// and on Letter, 17 on A5, where 12 would give only 63 columns.
TEST_F(CupsPrinterTest, TheJobAsksForAPitchAtWhichALineFitsTheQueuesPaper) {
  if (a4_queue.empty()) {
    GTEST_SKIP() << "the private scheduler has no queue with a text filter";
  }
  const std::pair<const char*, const char*> papers[] = {
      {"A4", "cpi=12"}, {"Letter", "cpi=12"}, {"A5", "cpi=17"}};
  for (const auto& [paper, pitch] : papers) {
    SCOPED_TRACE(paper);
    const std::string command = "lpadmin -p " + a4_queue + " -o PageSize=" + paper + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    CupsPrinter port(a4_queue, {}, quick);
    port.submit("A\n");
    const int job_id = jobs_on_scheduler(a4_queue).back().id;
    ASSERT_TRUE(eventually([&] { return printed_jobs().contains(job_id); }, 20));
    const std::string options = " " + printed_options(job_id) + " ";
    EXPECT_NE(options.find(std::string(" ") + pitch + " "), std::string::npos) << options;
  }
  ASSERT_EQ(std::system(("lpadmin -p " + a4_queue + " -o PageSize=A4 2>/dev/null").c_str()), 0);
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
  const auto port = console::printer_from_settings();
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
    console::printer_from_settings();
    FAIL() << "device: without a path was accepted";
  } catch (const console::ConsoleError& e) {
    EXPECT_EQ(e.number(), console::error::device_unavailable);
    EXPECT_NE(std::string(e.what()).find("VELTRACOR_PRINTER"), std::string::npos) << e.what();
  }
}

// The check and the hand-over of a printer that is not there both raise
// 25, with this cause and a detail holding these words.
void expect_not_there(CupsPrinter& port, console::ErrorCause cause, const std::string& words) {
  for (const auto& step : std::vector<std::function<void()>>{
           [&] { port.check_ready(); }, [&] { static_cast<void>(port.submit("A\n")); }}) {
    try {
      step();
      ADD_FAILURE() << "printed without a printer";
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), console::error::device_fault);
      EXPECT_EQ(e.cause(), cause);
      EXPECT_NE(e.detail().find(words), std::string::npos) << e.detail();
    }
  }
}

// Runs after the script has taken every queue away: the default printer
// is nothing set up; a queue named but not there is a printer not ready
// for its own reason.
TEST(CupsWithoutPrinters, TheDefaultIsNothingSetUpANamedQueueIsNotThere) {
  const std::string queue = environment("VELTRACOR_CUPS_QUEUE");
  if (queue.empty()) {
    GTEST_SKIP() << "run through tests/cups/private_cupsd.sh, which takes the queues away";
  }
  CupsPrinter default_printer({}, {}, {2'000, 2'000});
  expect_not_there(default_printer, console::ErrorCause::nothing_set_up,
                   "there is no default print queue");
  CupsPrinter named(queue, {}, {2'000, 2'000});
  expect_not_there(named, console::ErrorCause::unspecified, "does not exist");
}

// Runs after the script has stopped the scheduler: no print server is
// nothing set up, not a server that does not answer.
TEST(CupsSchedulerGone, CheckAndSubmitRaise25NothingSetUp) {
  const std::string queue = environment("VELTRACOR_CUPS_QUEUE");
  if (queue.empty()) {
    GTEST_SKIP() << "run through tests/cups/private_cupsd.sh, which stops the scheduler";
  }
  CupsPrinter port(queue, {}, {2'000, 2'000});
  expect_not_there(port, console::ErrorCause::nothing_set_up, "there is no print server");
}

}  // namespace

// gradora itself, printing through the print helper on the default queue:
// a paused queue shows its message, and after the teacher's key the sheet
// arrives once, whole, as the same sheet printed on a string printer.
class GradoraOnCupsTest : public CupsPrinterTest {
 protected:
  static constexpr const char* sheet_file =
      "\"CARDIAC RHYTHMS\",\"DOE\",\"JANE\",\"1002\",18,2\r\n4\r\n11\r\n";

  // The demo's student with a long list of wrong pages.
  static constexpr const char* long_list_file =
      "\"RHYTHM STRIPS 2\",\"OKAFOR\",\"CHIDI\",\"1004\",66,34,1,3,4,6,8,9,12,14,17,19,21,22,25,"
      "27,30,33,34,36,38,41,43,45,48,50,52,55,57,59,60,63,66,68,70,72\r\n";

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
  const auto port = console::printer_from_settings();
  test::GradoraScenario g(port.get());
  choose_student(g);
  g.at_next_wait([&] { send_printer_operation(IPP_OP_PAUSE_PRINTER); });
  g.keys("y");
  g.at_next_wait([&] {
    EXPECT_EQ(test::text_at(g.screen(), 24, 32, 17), "PRINTER NOT READY");
    EXPECT_TRUE(jobs_on_scheduler().empty());
    send_printer_operation(IPP_OP_RESUME_PRINTER);
  });
  g.keys(" ");  // the message's key: the step is sent again
  g.at_next_wait([&] {
    EXPECT_EQ(test::text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
    EXPECT_EQ(only_printed_job(), expected);
  });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  const auto held = jobs_on_scheduler();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(printed_title(held[0].id), "1002 DOE, JANE");
}

// Another user's long job holds a shared queue: the sheet is handed over
// at once, without a message, waits behind that job, and prints once,
// whole, after it; no job is cancelled.
TEST_F(GradoraOnCupsTest, ABusySharedQueueTakesTheSheetAtOnceAndPrintsItAfterTheJobAhead) {
  constexpr int kHoldSeconds = 20;
  const std::string expected = expected_sheet();
  control_backend("hold " + std::to_string(kHoldSeconds));
  const int colleague_job = submit_as("colleague", queue, "A COLLEAGUE'S LONG REPORT\n");
  ASSERT_TRUE(eventually([&] { return job_state(colleague_job) == IPP_JSTATE_PROCESSING; }, 10));

  const auto port = console::printer_from_settings();
  test::GradoraScenario g(port.get());
  choose_student(g);
  std::chrono::steady_clock::time_point asked;
  g.at_next_wait([&] { asked = std::chrono::steady_clock::now(); });
  g.keys("y");
  g.at_next_wait([&] {
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_EQ(test::text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
    EXPECT_EQ(g.screen().row_text(24).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(job_state(colleague_job), IPP_JSTATE_PROCESSING);
    EXPECT_TRUE(printed_jobs().empty());
  });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);

  ASSERT_TRUE(eventually([&] { return printed_jobs().size() == 2; }, kHoldSeconds + 10));
  // The backend writes the sheet before it ends; the scheduler marks the
  // job completed a moment later.
  const auto ended = [&] {
    const auto on_scheduler = jobs_on_scheduler();
    return std::all_of(on_scheduler.begin(), on_scheduler.end(),
                       [](const Job& job) { return job.state >= IPP_JSTATE_CANCELED; });
  };
  EXPECT_TRUE(eventually(ended, 10));
  const auto held = jobs_on_scheduler();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].id, colleague_job);
  EXPECT_EQ(printed_title(held[1].id), "1002 DOE, JANE");
  for (const Job& job : held) {
    EXPECT_EQ(job.state, IPP_JSTATE_COMPLETED) << job.id;
  }
  const auto printed = printed_jobs();
  EXPECT_EQ(printed.at(held[1].id), expected);
  const fs::path ahead = fs::path(jobs) / ("job-" + std::to_string(colleague_job) + ".txt");
  const fs::path sheet = fs::path(jobs) / ("job-" + std::to_string(held[1].id) + ".txt");
  EXPECT_LE(fs::last_write_time(ahead), fs::last_write_time(sheet));
}

// The print-screen key after a student's sheet: the screen's job carries
// the moment it was printed, not the name of the sheet before it.
TEST_F(GradoraOnCupsTest, AScreenPrintedAfterASheetIsTitledWithTheDateAndTime) {
  const auto port = console::printer_from_settings();
  test::GradoraScenario g(port.get());
  g.clock.set(2026, 12, 26, 1, 40, 5);
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1004.ECG", long_list_file);
  g.keys("5\r  1004\ry");
  g.at_next_wait([&] { EXPECT_EQ(test::text_at(g.screen(), 11, 23, 19), "ENTER I.D. NUMBER :"); });
  g.keys("*\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  ASSERT_TRUE(eventually([&] { return printed_jobs().size() == 2; }, 10));
  const auto held = jobs_on_scheduler();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(printed_title(held[0].id), "1004 OKAFOR, CHIDI");
  EXPECT_EQ(printed_title(held[1].id), "VELTRACOR screen 12-26-2026 01:40:05");
  EXPECT_NE(printed_jobs().at(held[1].id).find("SELECT EXAM TO PRINT"), std::string::npos);
}

// The text that pdftotext finds in a PDF the test backend received, laid
// out as on the page. The text filter may embed its font without a table
// from glyphs to characters (Debian's does), so that pdftotext reads glyph
// numbers: letters come out shifted and "=" as a blank. The text is
// therefore compared with another job's of the same font rather than with
// the sheet itself.
static std::string pdf_layout_text(const fs::path& pdf) {
  const fs::path text = pdf.string() + ".layout";
  const std::string command =
      "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(text, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// On A4 paper through the distribution's text filter, every line of a sheet
// stays whole: the rule of 80 dashes, the date at column 70 and a
// wrong-answer list that fills its lines to column 80 lay out as the same
// text sent at a pitch so small that nothing can wrap. Sent at 10
// characters per inch the same text does wrap, which shows that the
// comparison sees it.
TEST_F(GradoraOnCupsTest, OnA4PaperNoLineOfASheetWraps) {
  if (a4_queue.empty()) {
    GTEST_SKIP() << "the private scheduler has no A4 queue (cups-filters is not installed)";
  }
  if (std::system("command -v pdftotext >/dev/null") != 0) {
    GTEST_SKIP() << "pdftotext is not installed (Debian package poppler-utils)";
  }
  const auto on_paper = [&](int job_id) {
    eventually([&] { return printed_jobs().contains(job_id); }, 20);
    return pdf_layout_text(fs::path(jobs) / ("job-" + std::to_string(job_id) + ".txt"));
  };
  const auto choose = [](test::GradoraScenario& g) {
    g.clock.set(1989, 12, 24, 10, 0, 0);  // a year whose date is printed
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.drive_c.write("1004.ECG", long_list_file);
    g.keys("5\r  1004\ry");
  };
  test::GradoraScenario reference;
  choose(reference);
  reference.keys("\x1b\x1b");
  ASSERT_EQ(reference.run(), 0);
  const std::string sheet = reference.printer.printed;
  const std::size_t exam_line = sheet.find("           EXAM NAME : RHYTHM STRIPS 2");
  ASSERT_NE(exam_line, std::string::npos);
  ASSERT_EQ(sheet.substr(exam_line + 69, 11), "12-24-1989\n");
  ASSERT_NE(sheet.find(" 59 ,"), std::string::npos);

  ::setenv("VELTRACOR_PRINTER", a4_queue.c_str(), 1);
  const auto port = console::printer_from_settings();
  ::unsetenv("VELTRACOR_PRINTER");
  test::GradoraScenario g(port.get());
  choose(g);
  g.keys("\x1b\x1b");
  ASSERT_EQ(g.run(), 0);
  const auto gradora_jobs = jobs_on_scheduler(a4_queue);
  ASSERT_EQ(gradora_jobs.size(), 1u);

  const std::string printed = on_paper(gradora_jobs[0].id);
  const std::string unwrapped = on_paper(submit_as("colleague", a4_queue, sheet, {{"cpi", "20"}}));
  const std::string wrapped = on_paper(submit_as("colleague", a4_queue, sheet, {{"cpi", "10"}}));
  EXPECT_FALSE(printed.empty());
  EXPECT_EQ(printed, unwrapped);
  EXPECT_NE(wrapped, unwrapped);
}

namespace {

// The menu through the real print helper where nothing is set up: Y shows
// the message that says so, Esc gives the sheet up and the next I.D. is
// asked for; the command line names the reason.
void expect_menu_says_no_printer_is_set_up() {
  const auto port = console::printer_from_settings();
  test::GradoraScenario g(port.get());
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1002.ECG", "\"CARDIAC RHYTHMS\",\"DOE\",\"JANE\",\"1002\",18,2\r\n4\r\n11\r\n");
  g.keys("5\r  1002\ry");
  bool asked = false;
  g.at_next_wait([&] {
    asked = true;
    EXPECT_EQ(test::text_at(g.screen(), 24, 30, 20), "NO PRINTER IS SET UP");
    EXPECT_EQ(test::text_at(g.screen(), 25, 28, 25), "PRESS ANY KEY TO CONTINUE");
  });
  g.keys("\x1b");
  g.at_next_wait([&] { EXPECT_EQ(test::text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT"); });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(asked);
}

TEST(GradoraWithoutPrinters, TheMenuSaysNoPrinterIsSetUp) {
  if (environment("VELTRACOR_CUPS_QUEUE").empty()) {
    GTEST_SKIP() << "run through tests/cups/private_cupsd.sh, which takes the queues away";
  }
  expect_menu_says_no_printer_is_set_up();
}

TEST(GradoraSchedulerGone, TheMenuSaysNoPrinterIsSetUp) {
  if (environment("VELTRACOR_CUPS_QUEUE").empty()) {
    GTEST_SKIP() << "run through tests/cups/private_cupsd.sh, which stops the scheduler";
  }
  expect_menu_says_no_printer_is_set_up();
}

}  // namespace
