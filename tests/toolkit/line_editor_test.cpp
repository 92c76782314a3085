#include "toolkit/line_editor.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/test_console.h"
#include "toolkit/session.h"

namespace {

using console::extended_key;
using console::Key;
namespace scan = console::scan;

struct EditorCase {
  const char* name;
  int length;
  std::vector<Key> keys;  // the last one ends the entry
  std::string answer;
  int cursor_position;
  std::string field;  // what the field's cells show
};

Key k(const char* typed) { return Key(typed); }

const Key kEnter = "\r";
const Key kHome = extended_key(scan::home);
const Key kEnd = extended_key(scan::end);
const Key kLeft = extended_key(scan::left);
const Key kRight = extended_key(scan::right);
const Key kIns = extended_key(scan::insert);
const Key kDel = extended_key(scan::del);

// clang-format off
const EditorCase kCases[] = {
    {"empty entry",              2, {kEnter},                                 "",         1, "  "},
    {"typing stops at the end",  2, {k("1"), k("2"), k("3"), kEnter},         "12",       3, "12"},
    {"lower case is folded",     8, {k("a"), k("{"), k("\x7f"), kEnter},      "A[_",      4, "A[_     "},
    {"codes above 127 fold",     8, {k("\xe1"), kEnter},                      "\xc1",     2, "\xc1       "},
    {"backspace blanks a cell",  2, {k("1"), k("2"), k("\b"), kEnter},        "1 ",       2, "1 "},
    {"backspace on cell 1",      2, {k("\b"), kEnter},                        "",         1, "  "},
    {"home then overwrite",      2, {k("1"), k("2"), kHome, k("3"), kEnter},  "32",       2, "32"},
    {"ins pushes the end off",   2, {k("1"), k("2"), kHome, kIns, kEnter},    " 1",       1, " 1"},
    {"del closes the gap",       2, {k("1"), k("2"), kHome, kDel, kEnter},    "2",        1, "2 "},
    {"ins beyond the text",      2, {k("1"), kIns, kEnter},                   "1",        2, "1 "},
    {"del on an empty field",    2, {kDel, kEnter},                           "",         1, "  "},
    {"end fills with blanks",    8, {kEnd, kEnter},                           "        ", 8, "        "},
    {"right arrows add blanks",  8, {kRight, kRight, kRight, kEnter},         "   ",      4, "        "},
    {"right stops after field",  2, {kRight, kRight, kRight, kEnter},         "  ",       3, "  "},
    {"left right end keep text", 2, {k("1"), k("2"), kLeft, kRight, kEnd, kEnter}, "12",  2, "12"},
    {"left on cell 1",           2, {kLeft, k("7"), kEnter},                  "7",        2, "7 "},
    {"other extended keys",      2, {extended_key(scan::up), extended_key(scan::f1),
                                     extended_key(scan::page_down), k("4"), kEnter}, "4", 2, "4 "},
    {"control characters stored", 2, {k("\x01"), kEnter},                     "\x01",     2, "\x01 "},
};
// clang-format on

class LineEditorCases : public ::testing::TestWithParam<EditorCase> {};

TEST_P(LineEditorCases, KeysGiveTextCursorAndField) {
  const EditorCase& c = GetParam();
  test::TestConsole t;
  for (const Key& key : c.keys) {
    t.key(key);
  }
  toolkit::Session s(*t.console);
  toolkit::LineEditor editor(s);
  editor.run(c.length, 22, 38);

  EXPECT_EQ(s.answer, c.answer);
  EXPECT_EQ(editor.cursor_position(), c.cursor_position);
  EXPECT_EQ(s.last_key, kEnter);
  const auto& screen = t.console->screen();
  for (int i = 0; i < c.length; ++i) {
    const auto& cell = screen.cell(22, 38 + i);
    EXPECT_EQ(cell.code, static_cast<unsigned char>(c.field[i])) << "cell " << i + 1;
    EXPECT_EQ(cell.foreground, 0);
    EXPECT_EQ(cell.background, 14);
  }
  EXPECT_EQ(screen.cell(22, 38 + c.length).background, 0) << "the field stays in its cells";
  EXPECT_EQ(screen.cursor_column(), 38 + c.cursor_position - 1);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LineEditorCases, ::testing::ValuesIn(kCases),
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
    t.keys("5");
    t.key(ending);
    toolkit::Session s(*t.console);
    toolkit::LineEditor(s).run(2, 10, 10);
    EXPECT_EQ(s.last_key, ending);
    EXPECT_EQ(s.answer, "5");
    EXPECT_EQ(s.answer_value, 5.0f);
  }
}

TEST(LineEditor, EveryCallStartsEmptyOverTheOldField) {
  test::TestConsole t;
  t.keys("12\r\r");
  toolkit::Session s(*t.console);
  toolkit::LineEditor editor(s);
  editor.run(2, 5, 5);
  editor.run(2, 5, 5);
  EXPECT_EQ(s.answer, "");
  EXPECT_EQ(s.answer_value, 0.0f);
  EXPECT_EQ(t.console->screen().cell(5, 5).code, ' ');
}

TEST(LineEditor, InvariantsHoldAfterEveryRandomKey) {
  test::TestConsole t;
  std::mt19937 random(7);
  const int length = 8;
  for (int i = 0; i < 5000; ++i) {
    const int pick = static_cast<int>(random() % 300);
    const char c = static_cast<char>(pick);
    if (pick >= 256) {
      t.key(extended_key(static_cast<int>(random() % 90)));
    } else if (c != '\r' && c != '\t' && c != '\x1b') {
      t.key(Key(1, c));
    }
  }
  t.key(kEnter);
  toolkit::Session s(*t.console);
  toolkit::LineEditor editor(s);
  int checks = 0;
  t.keyboard.before_each_wait = [&] {
    ++checks;
    ASSERT_LE(s.answer.size(), static_cast<std::size_t>(length));
    ASSERT_GE(static_cast<int>(s.answer.size()), editor.cursor_position() - 1);
    for (int i = 0; i < length; ++i) {
      const char shown = static_cast<char>(t.console->screen().cell(11, 44 + i).code);
      ASSERT_EQ(shown, i < static_cast<int>(s.answer.size()) ? s.answer[i] : ' ') << "cell " << i;
    }
  };
  editor.run(length, 11, 44);
  EXPECT_GT(checks, 4000);
}

}  // namespace
