/*
 * Runs the bottom-row prompts against a scripted keyboard and checks the key they leave in
 * last_key, the beeps and the screen. A prompt returns after it has taken its key, so the script
 * must be complete before the call, and text that is erased again has to be captured in
 * before_each_wait. Screen columns count from 1 but string offsets from 0, so column 28 is offset
 * 27 in a row's text.
 */
#include "toolkit/prompts.h"

#include <gtest/gtest.h>

#include "tests/fakes/test_console.h"
#include "toolkit/message_line.h"
#include "toolkit/screen_state.h"

namespace {

using console::Key;
using test::TypedAhead;

TEST(AskYesNo, TakesYOrNFoldedAndBeepsAtAnythingElse) {
  // Keys typed, the answer left in last_key, and the beeps. A refused key costs one beep and the
  // wait goes on: x and a blank before Y give two.
  const std::tuple<std::vector<Key>, Key, int> cases[] = {
      {{"y"}, "Y", 0},
      {{"n"}, "N", 0},
      {{"N"}, "N", 0},
      {{"x", " ", "Y"}, "Y", 2},
      {{console::extended_key(console::scan::up), "n"}, "N", 1},  // an arrow is one wrong key
      {{"\r", "\x1b", "y"}, "Y", 2},
  };
  for (const auto& [keys, answer, beeps] : cases) {
    test::TestConsole t;
    toolkit::ScreenState s(*t.console);
    for (const Key& k : keys) {
      t.key(k);
    }
    toolkit::ask_yes_no(s);
    EXPECT_EQ(s.last_key, answer);
    EXPECT_EQ(t.display.beeps, beeps);
    // The prompt took the keys up to its answer and left none for the next reader.
    EXPECT_TRUE(t.keyboard.used_up());
  }
}

TEST(AskYesNo, ShowsItsPromptBlinkingAndErasesIt) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  t.keys("y");
  std::string row_25_while_waiting;
  console::Cell prompt_cell{};
  // Copies the row and one cell while the prompt is up; once ask_yes_no() returns, row 25 is
  // blank.
  t.keyboard.before_each_wait = [&] {
    row_25_while_waiting = t.console->screen().row_text(25);
    prompt_cell = t.console->screen().cell(25, 30);
  };
  toolkit::ask_yes_no(s);
  EXPECT_EQ(row_25_while_waiting.substr(29, 17), "PRESS DESIRED KEY");
  EXPECT_EQ(prompt_cell, (console::Cell{'P', 2, 0, true}));
  const auto& screen = t.console->screen();
  // The two lines explaining the answers stay on the screen; just the prompt in row 25 is erased.
  EXPECT_EQ(test::text_at(screen, 22, 36, 7), "Y = YES");
  EXPECT_EQ(test::text_at(screen, 23, 36, 6), "N = NO");
  EXPECT_EQ(test::text_at(screen, 25, 28, 24), std::string(24, ' '));
  EXPECT_EQ(screen.cell(22, 36).foreground, 14);
  EXPECT_EQ(screen.foreground(), 14);
}

TEST(PressEnterToContinue, AnyKeyEndsItAndTypedAheadKeysAreDiscarded) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  // These two keys are there before the prompt starts. Had the prompt accepted them, last_key
  // would be Y and the Esc would remain in the queue.
  t.keyboard.add(TypedAhead{"y"});
  t.keyboard.add(TypedAhead{console::extended_key(console::scan::down)});
  t.keys("\x1b");
  toolkit::press_enter_to_continue(s);
  EXPECT_EQ(s.last_key, "\x1b");
  EXPECT_EQ(t.display.beeps, 1);
  EXPECT_TRUE(t.keyboard.used_up());
  EXPECT_EQ(t.console->screen().row_text(25), std::string(80, ' '));
}

TEST(PressEnterToContinue, ShowsItsBlinkingPromptAndFoldsTheKey) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  t.keys("{");
  std::string row_25;
  bool blinking = false;
  t.keyboard.before_each_wait = [&] {
    row_25 = t.console->screen().row_text(25);
    blinking = t.console->screen().cell(25, 28).blink;
  };
  toolkit::press_enter_to_continue(s);
  EXPECT_EQ(row_25.substr(27, 23), "PRESS ENTER TO CONTINUE");
  EXPECT_TRUE(blinking);
  EXPECT_EQ(s.last_key, "[");
  EXPECT_EQ(t.console->screen().foreground(), 18);
}

// The second half of an extended key goes with it: nothing of the key is
// left for the field that follows the prompt.
TEST(PressEnterToContinue, AnExtendedKeyIsOneKeyAndLeavesNothingBehind) {
  for (const int scan : {console::scan::down, console::scan::up, console::scan::home,
                         console::scan::del, console::scan::f1}) {
    SCOPED_TRACE(scan);
    test::TestConsole t;
    toolkit::ScreenState s(*t.console);
    t.key(console::extended_key(scan));
    toolkit::press_enter_to_continue(s);
    // An extended key is a zero character followed by its scan code, and last_key keeps the first
    // half. The string is built by count because a literal "\0" would convert to an empty one.
    EXPECT_EQ(s.last_key, std::string(1, '\0'));
    EXPECT_EQ(t.console->poll_key(), "");
  }
}

// Row 25 after an earlier, longer prompt: the new one stands alone there,
// and erasing it leaves the row blank.
TEST(BottomPrompts, NoPromptLeavesCharactersOfAnEarlierOneBesideIt) {
  using Prompt = void (*)(toolkit::ScreenState&);
  const std::tuple<const char*, Prompt, int, const char*> cases[] = {
      {"press enter", toolkit::press_enter_to_continue, 28, "PRESS ENTER TO CONTINUE"},
      {"yes/no", toolkit::ask_yes_no, 30, "PRESS DESIRED KEY"},
      {"any key", toolkit::press_any_key, 28, "PRESS ANY KEY TO CONTINUE"},
  };
  for (const auto& [name, prompt, column, text] : cases) {
    SCOPED_TRACE(name);
    test::TestConsole t;
    toolkit::ScreenState s(*t.console);
    auto& c = *t.console;
    c.move_cursor(25, 27);
    // The earlier prompt is then written over columns 28 to 52, which leaves a U at columns 27 and
    // 53 as markers on both sides of the area a prompt has to clear.
    c.put_text(std::string(27, 'U'));  // wider than any prompt, columns 27 to 53
    c.move_cursor(25, 28);
    c.put_text("PRESS ANY KEY TO CONTINUE");
    std::string row_25_while_waiting;
    t.keyboard.before_each_wait = [&] { row_25_while_waiting = c.screen().row_text(25); };
    t.keys("y");
    prompt(s);
    // For the yes/no prompt at column 30 this is U, two blanks and 17 characters, 20 in all; six
    // more blanks and the closing U make up the 27 columns compared.
    const std::string expected = "U" + std::string(column - 28, ' ') + text;
    EXPECT_EQ(row_25_while_waiting.substr(26, 27),
              expected + std::string(26 - expected.size(), ' ') + "U");
    if (std::string_view(name) != "any key") {  // that one stays after the key
      EXPECT_EQ(test::text_at(c.screen(), 25, 27, 27), "U" + std::string(25, ' ') + "U");
    }
  }
}

}  // namespace
