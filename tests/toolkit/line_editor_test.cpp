// The runner over the Console: the field it draws, what it paints after
// each key and the answer state it leaves. The editing rules themselves are
// tested on their own, in line_edit_rules_test.cpp.
#include "toolkit/line_editor.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/fakes/test_console.h"
#include "tests/toolkit/random_editing_keys.h"
#include "toolkit/screen_state.h"

namespace {

using console::extended_key;
using console::Key;
namespace scan = console::scan;

const Key kEnter = "\r";
const Key kHome = extended_key(scan::home);
const Key kEnd = extended_key(scan::end);
const Key kLeft = extended_key(scan::left);
const Key kIns = extended_key(scan::insert);
const Key kDel = extended_key(scan::del);

Key k(const char* typed) { return Key(typed); }

// The field lies away from the screen's edges, so the cells on both sides of it exist and can be
// checked for stray paint.
constexpr int kRow = 22;
constexpr int kColumn = 38;

struct PaintCase {
  const char* name;
  int length;
  std::vector<Key> keys;  // Enter follows them
  // Padded with blanks to the full length, because the test reads one character of it for each
  // cell of the field.
  std::string field;      // what the field's cells show at the end
  int cursor_cell;        // where the screen cursor stands, counted from the field's first cell
};

// Names the case in the test output instead of its bytes.
void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const PaintCase kPaintCases[] = {
    {"empty entry",              2, {},                                  "  ",       1},
    {"typed text is shown",      2, {k("1"), k("2"), k("3")},            "12",       3},
    {"folded letters are shown", 8, {k("a"), k("{"), k("\xe1")},         "A[\xc1     ", 4},
    {"backspace blanks a cell",  2, {k("1"), k("2"), k("\b")},           "1 ",       2},
    {"overwrite after home",     2, {k("1"), k("2"), kHome, k("3")},     "32",       2},
    {"ins redraws the text",     8, {k("1"), k("2"), kHome, kIns},       " 12     ", 1},
    {"ins pushes the end off",   2, {k("1"), k("2"), kHome, kIns},       " 1",       1},
    {"del clears the left cell", 2, {k("1"), k("2"), kHome, kDel},       "2 ",       1},
    {"del mid text",             8, {k("1"), k("2"), k("3"), kLeft, kLeft, kDel}, "13      ", 2},
    {"end paints nothing",       8, {k("1"), kEnd},                      "1       ", 8},
    {"control characters shown", 2, {k("\x01")},                         "\x01 ",    2},
};
// clang-format on

class PaintCases : public ::testing::TestWithParam<PaintCase> {};

// The keys are queued before run() is called, and the screen is examined after it returns. What is
// compared is therefore the sum of the partial repaints, which must match a field painted whole.
TEST_P(PaintCases, TheFieldShowsTheTextInItsColours) {
  const PaintCase& c = GetParam();
  test::TestConsole t;
  for (const Key& key : c.keys) {
    t.key(key);
  }
  t.key(kEnter);
  toolkit::ScreenState s(*t.console);
  // Hidden beforehand so that the later check of a visible cursor proves that run() turned it on.
  t.console->set_cursor_visible(false);
  const toolkit::Entry entry = toolkit::LineEditor(s).run(c.length, kRow, kColumn);

  const auto& screen = t.console->screen();
  for (int i = 0; i < c.length; ++i) {
    const auto& cell = screen.cell(kRow, kColumn + i);
    // The expected character is made unsigned because codes above 127 may be negative in a char:
    // \xc1 has to compare as 193.
    EXPECT_EQ(cell.code, static_cast<unsigned char>(c.field[i])) << "cell " << i + 1;
    EXPECT_EQ(cell.foreground, 0) << "cell " << i + 1;
    // Holds for untouched cells too, so the field must be coloured over its whole length and a
    // repainted cell must keep the field's colours.
    EXPECT_EQ(cell.background, 14) << "cell " << i + 1;
  }
  EXPECT_EQ(screen.cell(kRow, kColumn - 1).background, 0) << "the field starts at its column";
  EXPECT_EQ(screen.cell(kRow, kColumn + c.length).background, 0) << "the field stays in its cells";
  EXPECT_EQ(screen.cursor_row(), kRow);
  // The first cell counts as 1, hence the subtraction. A full field of 2 has cursor cell 3, which
  // is column 38 + 3 - 1 = 40, just to the right of the field.
  EXPECT_EQ(screen.cursor_column(), kColumn + c.cursor_cell - 1);
  EXPECT_TRUE(screen.cursor_visible());
  // The drawing colours after the run are 7 on 0, not the 0 on 14 of the field, so text written
  // next does not take on the field's look.
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_EQ(entry.ended_by, kEnter);
}

INSTANTIATE_TEST_SUITE_P(Table, PaintCases, ::testing::ValuesIn(kPaintCases),
                         [](const auto& case_info) {
                           std::string name = case_info.param.name;
                           for (char& ch : name) {
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST(LineEditor, EscAndTabEndTheEntryKeepingTheText) {
  for (const Key& ending : {Key("\x1b"), Key("\t")}) {
    test::TestConsole t;
    // keys() queues one key per character of the string, while key() queues a single key, which
    // may be an extended one.
    t.keys("5");
    t.key(ending);
    toolkit::ScreenState s(*t.console);
    const toolkit::Entry entry = toolkit::LineEditor(s).run(2, 10, 10);
    EXPECT_EQ(entry.ended_by, ending);
    EXPECT_EQ(entry.text, "5");
    EXPECT_EQ(entry.value, 5.0f);
  }
}

TEST(LineEditor, TheValueIsTakenFromTheTextWhenTheEntryEnds) {
  // Keys, expected text and expected value. An empty or blank text counts as 0, leading blanks are
  // passed over, and the number stops at the first character that does not belong to it: 42x7 is
  // stored as 42X7 and gives 42.
  const std::tuple<std::vector<Key>, std::string, float> cases[] = {
      {{}, "", 0.0f},
      {{kEnd}, "        ", 0.0f},
      {{extended_key(scan::right), k("1"), k("."), k("5")}, " 1.5", 1.5f},
      {{k("4"), k("2"), k("x"), k("7")}, "42X7", 42.0f},
  };
  for (const auto& [keys, answer, value] : cases) {
    test::TestConsole t;
    for (const Key& key : keys) {
      t.key(key);
    }
    t.key(kEnter);
    toolkit::ScreenState s(*t.console);
    const toolkit::Entry entry = toolkit::LineEditor(s).run(8, 11, 44);
    EXPECT_EQ(entry.text, answer);
    // Exact comparison works because 0, 1.5 and 42 have exact float representations.
    EXPECT_EQ(entry.value, value) << answer;
    EXPECT_EQ(entry.ended_by, kEnter);
  }
}

TEST(LineEditor, EveryCallStartsEmptyOverTheOldField) {
  test::TestConsole t;
  // The first Enter ends the entry 12; the second ends the next entry before anything is typed.
  t.keys("12\r\r");
  toolkit::ScreenState s(*t.console);
  toolkit::LineEditor editor(s);
  EXPECT_EQ(editor.run(2, 5, 5).text, "12");
  const toolkit::Entry second = editor.run(2, 5, 5);
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(second.value, 0.0f);
  // The old 1 and 2 are gone from the screen as well as from the answer, so a new run has to paint
  // blanks over the field and not just its colour.
  EXPECT_EQ(t.console->screen().cell(5, 5).code, ' ');
  EXPECT_EQ(t.console->screen().cell(5, 6).code, ' ');
}

// After every key the painted field and the cursor show the state of the
// editing rules given the same keys, and the entry is their text.
TEST(LineEditor, TheFieldShowsTheRulesStateAfterEveryRandomKey) {
  test::TestConsole t;
  std::mt19937 random(7);
  const int length = 8;
  std::vector<Key> keys;
  for (int i = 0; i < 5000; ++i) {
    keys.push_back(toolkit_test::random_editing_key(random));
    t.key(keys.back());
  }
  t.key(kEnter);
  toolkit::ScreenState s(*t.console);
  // A second set of rules, fed the same keys outside the editor, supplies the expected state.
  toolkit::LineEditRules rules(length);
  std::size_t waits = 0;
  // Called before the editor waits for a key, when the previous key has been fully painted. On the
  // first call no key has been handled and the empty field is compared; after that, keys[waits -
  // 1] is the key just handled and must reach the rules before the comparison.
  t.keyboard.before_each_wait = [&] {
    // Shift and * prints the screen in the Console; the editor never sees it.
    if (waits > 0 && !console::is_key(keys[waits - 1], '*')) {
      rules.press(keys[waits - 1]);
    }
    // Counted before the assertions: a failing ASSERT returns from this lambda alone, and the
    // editor keeps running, so the count must already be right for the next call.
    ++waits;
    const auto& screen = t.console->screen();
    const std::string text = rules.text();
    for (int i = 0; i < length; ++i) {
      const char shown = static_cast<char>(screen.cell(11, 44 + i).code);
      // Cells beyond the end of the text must be blank. This catches a character left behind when
      // Del shortens the text.
      ASSERT_EQ(shown, i < static_cast<int>(text.size()) ? text[i] : ' ')
          << "cell " << i + 1 << " after key " << waits - 1;
    }
    ASSERT_EQ(screen.cursor_column(), 44 + rules.cursor_position() - 1)
        << "after key " << waits - 1;
  };
  const toolkit::Entry entry = toolkit::LineEditor(s).run(length, 11, 44);
  // One wait for each of the 5000 random keys and one for the final Enter, so no key was skipped
  // or waited for twice.
  EXPECT_EQ(waits, keys.size() + 1);
  EXPECT_EQ(entry.text, rules.text());
}

}  // namespace
