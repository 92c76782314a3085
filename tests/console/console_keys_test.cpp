// The Console's own key handling over a scripted keyboard: what a flush
// drops, and the print-screen key, which never reaches the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard/key.h"
#include "tests/fakes/test_console.h"

namespace {

using console::Key;
using test::TypedAhead;

std::string plain_rows(const console::TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= console::TextScreen::rows; ++row) {
    std::string line;
    for (int column = 1; column <= console::TextScreen::columns; ++column) {
      line.push_back(static_cast<char>(screen.cell(row, column).code));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

TEST(FlushKeyboard, DropsTheHeldBackScanCodeAndEverythingTypedAhead) {
  test::TestConsole t;
  auto& c = *t.console;
  t.key(console::extended_key(console::scan::down));
  EXPECT_EQ(c.wait_key(), std::string(1, '\0'));
  t.keyboard.add(TypedAhead{"a"});
  c.flush_keyboard();
  t.keys("b");
  EXPECT_EQ(c.wait_key(), "b");
}

// A key pressed once the prompt shows answers it, however soon: what was
// typed before is dropped before the prompt goes out, never after.
TEST(FlushKeyboard, AKeyPressedAsSoonAsThePromptShowsIsKept) {
  test::TestConsole t;
  // A user who answers the moment the prompt is on the screen.
  struct AnsweringDisplay : console::TextDisplayPort {
    explicit AnsweringDisplay(test::ScriptedKeyboard& k) : keyboard(k) {}
    void present(const console::TextScreen& screen) override {
      if (!answered && plain_rows(screen).find("PRESS DESIRED KEY") != std::string::npos) {
        answered = true;
        keyboard.add(TypedAhead{"Y"});
      }
    }
    void beep() override {}
    test::ScriptedKeyboard& keyboard;
    bool answered = false;
  } display(t.keyboard);
  t.use_display(display);
  auto& c = *t.console;
  t.keyboard.add(TypedAhead{"x"});  // typed before the prompt
  c.put_text("PRESS DESIRED KEY");
  c.flush_keyboard();
  const auto answer = [&]() -> std::string {
    try {
      return c.wait_key();
    } catch (const test::ScriptExhausted&) {
      return "(the answer was dropped)";
    }
  };
  EXPECT_EQ(answer(), "Y");
  EXPECT_TRUE(display.answered);
}

// Shift and * is the PC's print-screen key: the screen goes to the printer
// as one job, the key goes nowhere, and the keys around it are kept.
TEST(PrintScreen, StarAtAnyKeyWaitPrintsTheScreenOnceAndIsNoKey) {
  using Read = Key (*)(console::Console&);
  const std::pair<const char*, Read> waits[] = {
      {"poll_key", [](console::Console& c) { return c.poll_key(); }},
      {"wait_key", [](console::Console& c) { return Key(c.wait_key()); }},
      {"next_key", [](console::Console& c) { return c.next_key(); }},
  };
  for (const auto& [name, read] : waits) {
    SCOPED_TRACE(name);
    test::TestConsole t;
    auto& c = *t.console;
    c.move_cursor(2, 22);
    c.put_text("PRESS SHIFT AND * KEYS TO PRINT SCREEN");
    c.move_cursor(3, 1);
    c.set_colour(2, 1);
    c.put_text("1001.ECG        1002.ECG");
    c.move_cursor(24, 1);
    c.put_text(std::string(79, 'x') + "\xdb");  // a full row, a block at its end
    c.put_text("END");
    const console::TextScreen shown = c.screen();
    t.keyboard.add(TypedAhead{"*"});
    t.keyboard.add(TypedAhead{"7"});
    EXPECT_EQ(read(c), "7");
    EXPECT_EQ(t.printer.submits, 1);
    std::string expected(1, '\n');
    expected += std::string(21, ' ') + "PRESS SHIFT AND * KEYS TO PRINT SCREEN\n";
    expected += "1001.ECG        1002.ECG\n";
    expected += std::string(20, '\n');
    expected += std::string(79, 'x') + "\xdb\n";
    expected += "END\n";
    EXPECT_EQ(t.printer.printed, expected);
    EXPECT_EQ(plain_rows(c.screen()), plain_rows(shown));  // the screen stays
    EXPECT_EQ(t.display.beeps, 0);
  }
}

// Keys that arrive in one burst are taken in turn: the screen printed is the
// one every key before the print-screen key has made, at every key wait.
TEST(PrintScreen, TheScreenPrintedIsTheOneTheKeysBeforeItMade) {
  using Read = Key (*)(console::Console&);
  const std::pair<const char*, Read> waits[] = {
      {"poll_key", [](console::Console& c) { return c.poll_key(); }},
      {"wait_key", [](console::Console& c) { return Key(c.wait_key()); }},
      {"next_key", [](console::Console& c) { return c.next_key(); }},
  };
  for (const auto& [name, read] : waits) {
    SCOPED_TRACE(name);
    test::TestConsole t;
    auto& c = *t.console;
    c.put_text("ENTER CHOICE :");
    for (const char* typed : {"3", "*", "4", "*", "x"}) {
      t.keyboard.add(TypedAhead{typed});
    }
    for (const char* expected : {"3", "4"}) {
      const Key k = read(c);
      EXPECT_EQ(k, expected);
      c.put_text(k);
    }
    EXPECT_EQ(read(c), "x");
    EXPECT_EQ(t.printer.submits, 2);
    const std::string rest(24, '\n');
    EXPECT_EQ(t.printer.printed, "ENTER CHOICE :3\n" + rest + "ENTER CHOICE :34\n" + rest);
  }
}

// A screen is nobody's sheet: its job is titled with the moment it was
// printed, and the next sheet is still titled with its own student.
TEST(PrintScreen, TheScreensJobIsTitledWithTheDateAndTime) {
  test::TestConsole t;
  auto& c = *t.console;
  t.clock.set(1989, 12, 24, 10, 5, 9);
  c.printer_set_job_title("1004 OKAFOR, CHIDI");
  const auto print_sheet = [&] {
    c.printer_begin_step();
    c.printer_line("SHEET");
    c.printer_submit_sheet();
  };
  print_sheet();
  t.keys("*y");
  EXPECT_EQ(c.next_key(), "y");
  print_sheet();
  const std::vector<std::string> titles = {
      "1004 OKAFOR, CHIDI", "VELTRACOR screen 12-24-1989 10:05:09", "1004 OKAFOR, CHIDI"};
  EXPECT_EQ(t.printer.titles, titles);
}

TEST(PrintScreen, APrinterThatIsNotReadyBeepsAndPrintsNothing) {
  for (const int number : {24, 25, 27}) {
    SCOPED_TRACE(number);
    test::TestConsole t;
    auto& c = *t.console;
    c.put_text("LISTING");
    t.printer.fail_checks_with = number;
    t.printer.failing_checks = 1;
    t.keys("*");
    t.keys("y");
    EXPECT_EQ(c.next_key(), "y");
    EXPECT_EQ(t.display.beeps, 1);
    EXPECT_EQ(t.printer.printed, "");
    t.keyboard.add(TypedAhead{"*"});  // ready again: the next one prints
    t.keys("z");
    EXPECT_EQ(c.next_key(), "z");
    EXPECT_EQ(t.printer.printed.substr(0, 8), "LISTING\n");
  }
}

TEST(PrintScreen, ARefusedHandOverBeepsAndPrintsNothing) {
  test::TestConsole t;
  t.printer.fail_submits_with = 25;
  t.printer.failing_submits = 1;
  t.keys("*y");
  EXPECT_EQ(t.console->next_key(), "y");
  EXPECT_EQ(t.display.beeps, 1);
  EXPECT_EQ(t.printer.submits, 0);
}

// A sheet being collected for the printer is not mixed with the screen.
TEST(PrintScreen, ASheetBeingCollectedIsLeftAlone) {
  test::TestConsole t;
  auto& c = *t.console;
  c.put_text("SCREEN");
  c.printer_begin_step();
  c.printer_text("SHEET");
  t.keys("*.");
  EXPECT_EQ(c.next_key(), ".");
  EXPECT_EQ(t.printer.printed.substr(0, 7), "SCREEN\n");
  EXPECT_EQ(t.printer.printed.find("SHEET"), std::string::npos);
  c.printer_line("");
  c.printer_submit_sheet();
  EXPECT_EQ(t.printer.submits, 2);
  EXPECT_EQ(t.printer.printed.substr(t.printer.printed.size() - 6), "SHEET\n");
}

TEST(PrintScreen, AStarTypedAheadOfAFlushStillPrints) {
  test::TestConsole t;
  t.keyboard.add(TypedAhead{"*"});
  t.console->flush_keyboard();
  EXPECT_EQ(t.printer.submits, 1);
}

}  // namespace
