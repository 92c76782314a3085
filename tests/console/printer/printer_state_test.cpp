/*
 * Checks how a print queue's state becomes a console error number and how the text of a setting is
 * parsed into a print target. State, reasons and two flags together decide between no error, a
 * device fault and out of paper. Most failures are read through raised_number, which gives 0 when
 * nothing is thrown; where the message matters, the test catches ConsoleError itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/printer/ipp_printer_state.h"
#include "console/printer/printer_setting.h"
#include "tests/support/raised_number.h"

namespace {

using console::IppPrinterState;
using console::PrinterSetting;
using test::raised_number;

// A bare "-error" stays whole, since taking the suffix off would leave an empty keyword.
TEST(IppPrinterState, ReasonsLoseTheirSeverity) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"media-empty-error",   "media-empty"},
      {"media-needed-warning", "media-needed"},
      {"offline-report",      "offline"},
      {"paused",              "paused"},
      {"-error",              "-error"},
      {"none",                "none"},
  };
  // clang-format on
  for (const auto& [reason, keyword] : cases) {
    EXPECT_EQ(console::reason_without_severity(reason), keyword) << reason;
  }
}

TEST(IppPrinterState, TheQueuesStateDecidesTheErrorNumber) {
  constexpr int ready = 0;
  constexpr int fault = console::error::device_fault;
  constexpr int paper = console::error::out_of_paper;
  // clang-format off
  const struct {
    // Either flag being false is a fault even on an idle queue. A paper reason outranks the stop
    // itself: stopped with "paused" and "media-needed" gives out_of_paper, while "paused" alone
    // gives device_fault. Reasons found on an idle queue raise nothing, and "media-low" is no
    // error even while processing.
    IppPrinterState state;
    int number;
  } cases[] = {
      {{true,  IppPrinterState::idle,       {"none"},                 true},  ready},
      {{true,  IppPrinterState::processing, {"connecting-to-device"}, true},  ready},
      {{false, IppPrinterState::idle,       {},                       true},  fault},
      {{true,  IppPrinterState::idle,       {"none"},                 false}, fault},
      {{true,  IppPrinterState::stopped,    {"none"},                 true},  fault},
      {{true,  IppPrinterState::stopped,    {"paused"},               true},  fault},
      {{true,  IppPrinterState::processing, {"offline-report"},       true},  fault},
      {{true,  IppPrinterState::processing, {"media-empty-error"},    true},  paper},
      {{true,  IppPrinterState::processing, {"media-needed-warning"}, true},  paper},
      {{true,  IppPrinterState::stopped,    {"paused", "media-needed"}, true}, paper},
      {{true,  IppPrinterState::processing, {"media-low-report"},     true},  ready},
      // left over from the last job on a queue nobody prints to
      {{true,  IppPrinterState::idle,       {"media-empty-error"},    true},  ready},
      {{true,  IppPrinterState::idle,       {"offline-report"},       true},  ready},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(raised_number([&] { console::check_printer_state(c.state, "lab"); }), c.number)
        << "state " << c.state.state << ", first reason "
        << (c.state.reasons.empty() ? "" : c.state.reasons[0]);
  }
}

TEST(IppPrinterState, TheMessageNamesTheQueue) {
  // Only the state is set here; the stop alone has to be enough to raise the error.
  IppPrinterState stopped;
  stopped.state = IppPrinterState::stopped;
  try {
    console::check_printer_state(stopped, "lab-printer");
    FAIL() << "a stopped queue was taken as ready";
  } catch (const console::ConsoleError& e) {
    EXPECT_NE(std::string(e.what()).find("lab-printer"), std::string::npos) << e.what();
  }
}

TEST(PrinterSetting, NamesAFileADeviceOrACupsDestination) {
  using Kind = PrinterSetting::Kind;
  // clang-format off
  const struct {
    // A prefix decides the kind first and leaves the rest whole as the target, slashes included.
    // Without one, a slash parts the queue from its instance, so "lab/duplex" gives "lab" and
    // "duplex". Null and empty both mean a CUPS queue with no name, and the pdf prefix is taken in
    // capitals too.
    const char* value;
    Kind kind;
    const char* target;
    const char* instance;
  } cases[] = {
      {nullptr,               Kind::cups_queue, "",             ""},
      {"",                    Kind::cups_queue, "",             ""},
      {"file:/tmp/sheets.txt", Kind::file,      "/tmp/sheets.txt", ""},
      {"file:out.txt",        Kind::file,       "out.txt",      ""},
      {"device:/dev/usb/lp0", Kind::device,     "/dev/usb/lp0", ""},
      {"Lab_Printer",         Kind::cups_queue, "Lab_Printer",  ""},
      {"lab/duplex",          Kind::cups_queue, "lab",          "duplex"},
      {"pdf:/home/t/PDF",     Kind::pdf_folder, "/home/t/PDF",  ""},
      {"PDF:Sheets",          Kind::pdf_folder, "Sheets",       ""},
      {"Pdf:/tmp/x",          Kind::pdf_folder, "/tmp/x",       ""},
  };
  // clang-format on
  for (const auto& c : cases) {
    const PrinterSetting setting = console::parse_printer_setting(c.value);
    // A std::string cannot be built from a null pointer, so the unset case gets a word of its own
    // for the failure text.
    const std::string shown = c.value == nullptr ? "unset" : c.value;
    EXPECT_EQ(setting.kind, c.kind) << shown;
    EXPECT_EQ(setting.target, c.target) << shown;
    EXPECT_EQ(setting.instance, c.instance) << shown;
  }
}

TEST(PrinterSetting, AMalformedValueIsReportedWithTheVariablesName) {
  // Refused are a prefix with no path after it, a blank or "#" in a queue name, an empty part on
  // either side of the slash, and a second slash.
  for (const char* value : {"file:", "device:", "two words", "lab/", "/lab", "a#b", "a/b/c"}) {
    try {
      console::parse_printer_setting(value);
      ADD_FAILURE() << value << " was accepted";
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), console::error::device_unavailable) << value;
      EXPECT_NE(std::string(e.what()).find("VELTRACOR_PRINTER"), std::string::npos) << e.what();
    }
  }
  // The longest queue name taken is 127 characters. The temporary string lives until the parse
  // call has returned, so the pointer stays valid throughout.
  EXPECT_EQ(raised_number([] { console::parse_printer_setting(std::string(128, 'q').c_str()); }),
            console::error::device_unavailable);
  EXPECT_EQ(raised_number([] { console::parse_printer_setting(std::string(127, 'q').c_str()); }),
            0);
}

}  // namespace
