/*
 * Presses keys on a LineEditRules object with no console involved and compares the text, the
 * cursor position and the KeyEffect that press() returns. The helper edited() brings a fresh
 * object into a starting state, and the tables and tests then look at that state or press one more
 * key on it. Cells and cursor positions count from 1, so a cursor at length + 1 stands just after
 * the field. Two tables hold the single-key rules; the tests after them cover ending keys, lengths
 * below 1, random keys and a field that starts with text.
 */
#include "toolkit/line_edit_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/toolkit/random_editing_keys.h"

namespace {

using console::extended_key;
using console::Key;
using toolkit::KeyEffect;
using toolkit::LineEditRules;
namespace scan = console::scan;

const Key kEnter = "\r";
const Key kHome = extended_key(scan::home);
const Key kEnd = extended_key(scan::end);
const Key kLeft = extended_key(scan::left);
const Key kRight = extended_key(scan::right);
const Key kIns = extended_key(scan::insert);
const Key kDel = extended_key(scan::del);

// Takes a C string, which stops at its first zero byte, so the character of code 0 cannot be
// written this way. The table builds that one as Key(1, '\0').
Key k(const char* typed) { return Key(typed); }

// Presses the keys, none of which may end the entry.
LineEditRules edited(int length, const std::vector<Key>& keys) {
  // The rules go back to the caller by value, so each test owns its state and can press further
  // keys without affecting another case.
  LineEditRules rules(length);
  for (const Key& key : keys) {
    // EXPECT is used because the function returns a value: an ASSERT macro leaves with a bare
    // return, which does not compile here. After a failure the remaining keys are still pressed.
    EXPECT_FALSE(rules.press(key).entry_ended) << "key " << testing::PrintToString(key);
  }
  return rules;
}

struct EditCase {
  const char* name;
  int length;
  std::vector<Key> keys;
  // Holds the blanks that editing adds as well as the typed characters: End in an empty field of 8
  // gives eight blanks. It is a std::string because one case expects a zero byte in the text.
  std::string text;
  // Ranges from 1 to length + 1. With length 2, typing 1, 2 and 3 fills both cells and leaves the
  // cursor at 3; the third key finds no cell and is dropped.
  int cursor_position;
};

// Names the case in the test output instead of its bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const EditCase kEditCases[] = {
    {"nothing typed",            2, {},                                   "",         1},
    {"typing stops at the end",  2, {k("1"), k("2"), k("3")},             "12",       3},
    {"lower case is folded",     8, {k("a"), k("{"), k("\x7f")},          "A[_",      4},
    {"codes above 127 fold",     8, {k("\xe1"), k("\xff")},               "\xc1\xdf", 3},
    {"code 96 stays",            2, {k("`")},                             "`",        2},
    {"backspace blanks a cell",  2, {k("1"), k("2"), k("\b")},            "1 ",       2},
    {"backspace on cell 1",      2, {k("\b")},                            "",         1},
    {"backspace mid text",       8, {k("1"), k("2"), k("3"), kLeft, k("\b")}, "1 3",  2},
    {"home then overwrite",      2, {k("1"), k("2"), kHome, k("3")},      "32",       2},
    {"ins pushes the end off",   2, {k("1"), k("2"), kHome, kIns},        " 1",       1},
    {"ins in a roomy field",     8, {k("1"), k("2"), kHome, kIns},        " 12",      1},
    {"ins on the last char",     8, {k("1"), k("2"), kLeft, kIns},        "1 2",      2},
    {"del closes the gap",       2, {k("1"), k("2"), kHome, kDel},        "2",        1},
    {"del on the last char",     8, {k("1"), k("2"), kLeft, kDel},        "1",        2},
    {"ins beyond the text",      2, {k("1"), kIns},                       "1",        2},
    {"del beyond the text",      2, {k("1"), kDel},                       "1",        2},
    {"ins on an empty field",    2, {kIns},                               "",         1},
    {"del on an empty field",    2, {kDel},                               "",         1},
    {"end fills with blanks",    8, {kEnd},                               "        ", 8},
    {"end keeps a full text",    2, {k("1"), k("2"), kEnd},               "12",       2},
    {"end then type",            3, {k("1"), kEnd, k("9")},               "1 9",      4},
    {"right arrows add blanks",  8, {kRight, kRight, kRight},             "   ",      4},
    {"right stops after field",  2, {kRight, kRight, kRight},             "  ",       3},
    {"right over the text",      8, {k("1"), k("2"), kHome, kRight},      "12",       2},
    {"right past a full text",   2, {k("1"), k("2"), kLeft, kRight},      "12",       3},
    {"left right end keep text", 2, {k("1"), k("2"), kLeft, kRight, kEnd}, "12",      2},
    {"left on cell 1",           2, {kLeft, k("7")},                      "7",        2},
    {"other extended keys",      2, {extended_key(scan::up), extended_key(scan::f1),
                                     extended_key(scan::page_down), k("4")}, "4",     2},
    {"extended code 0 and 255",  2, {extended_key(0), extended_key(255)}, "",         1},
    {"control characters stored", 2, {k("\x01"), k("\x1f")},             "\x01\x1f", 3},
    {"the character of code 0",  2, {Key(1, '\0')},                       std::string(1, '\0'), 2},
};
// clang-format on

class EditCases : public ::testing::TestWithParam<EditCase> {};

// Checks the final state only, so a row describes the sum of its keys. For "ins pushes the end
// off", 12 is typed, Home goes to cell 1 and Ins puts a blank there: the 1 moves to cell 2, the 2
// falls off the field, and the text is " 1" with the cursor still at 1.
TEST_P(EditCases, KeysGiveTextAndCursor) {
  const EditCase& c = GetParam();
  const LineEditRules rules = edited(c.length, c.keys);
  EXPECT_EQ(rules.text(), c.text);
  EXPECT_EQ(rules.cursor_position(), c.cursor_position);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the names must
// differ. Two rows whose names differ just in punctuation or blanks would therefore collide.
INSTANTIATE_TEST_SUITE_P(Table, EditCases, ::testing::ValuesIn(kEditCases),
                         [](const auto& case_info) {
                           std::string name = case_info.param.name;
                           for (char& ch : name) {
                             // std::isalnum is undefined for negative values, which a plain char
                             // can have, hence the cast.
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

// What a key reports: the cells to paint again, and whether it ended the
// entry. Moving the cursor and padding the text show nothing new.
struct EffectCase {
  const char* name;
  // These keys go through edited(), so an Enter, Tab or Esc among them fails the test before the
  // key under test is pressed.
  std::vector<Key> before;  // in a 4-cell field
  Key key;
  // First changed cell, number of changed cells, and whether the entry ended; a count of 0 goes
  // with a first cell of 0. Ins at the start of "12" gives {1, 3}, because " 12" now covers three
  // cells. Del there gives {1, 2}: the 2 moves to cell 1 and the cell it left must be painted
  // blank.
  KeyEffect effect;
};

// clang-format off
const EffectCase kEffectCases[] = {
    {"typed character",        {k("1")},                  k("2"),  {2, 1, false}},
    {"typed after the field",  {k("1"), k("2"), k("3"), k("4")}, k("5"), {0, 0, false}},
    {"backspace",              {k("1"), k("2")},          k("\b"), {2, 1, false}},
    {"backspace on cell 1",    {},                        k("\b"), {0, 0, false}},
    {"ins redraws the text",   {k("1"), k("2"), kHome},   kIns,    {1, 3, false}},
    {"ins in a full field",    {k("1"), k("2"), k("3"), k("4"), kHome}, kIns, {1, 4, false}},
    {"del clears the cell left", {k("1"), k("2"), kHome}, kDel,    {1, 2, false}},
    {"ins with nothing under", {k("1")},                  kIns,    {0, 0, false}},
    {"del with nothing under", {k("1")},                  kDel,    {0, 0, false}},
    {"end pads unseen",        {k("1")},                  kEnd,    {0, 0, false}},
    {"right pads unseen",      {},                        kRight,  {0, 0, false}},
    {"left",                   {k("1")},                  kLeft,   {0, 0, false}},
    {"home",                   {k("1")},                  kHome,   {0, 0, false}},
    {"enter",                  {k("1")},                  kEnter,  {0, 0, true}},
    {"tab",                    {},                        k("\t"), {0, 0, true}},
    {"esc",                    {k("1")},                  k("\x1b"), {0, 0, true}},
    {"an empty key",           {k("1")},                  Key(),   {0, 0, false}},
};
// clang-format on

TEST(LineEditRules, EachKeySaysWhichCellsChangedAndWhetherTheEntryEnded) {
  for (const EffectCase& c : kEffectCases) {
    // A new object per row keeps the rows independent of their order.
    LineEditRules rules = edited(4, c.before);
    const KeyEffect effect = rules.press(c.key);
    // The members are compared one at a time so that a failure tells which part of the effect is
    // wrong, with the row's name beside it.
    EXPECT_EQ(effect.first_changed_cell, c.effect.first_changed_cell) << c.name;
    EXPECT_EQ(effect.changed_cells, c.effect.changed_cells) << c.name;
    EXPECT_EQ(effect.entry_ended, c.effect.entry_ended) << c.name;
  }
}

TEST(LineEditRules, AnEndingKeyKeepsTextAndCursor) {
  // Enter, Tab and Esc are treated alike here: none is stored as a character, although other
  // control characters are. The cursor remains at 2, just after the 5.
  for (const Key& ending : {Key("\r"), Key("\t"), Key("\x1b")}) {
    LineEditRules rules = edited(2, {k("5")});
    EXPECT_TRUE(rules.press(ending).entry_ended);
    EXPECT_EQ(rules.text(), "5");
    EXPECT_EQ(rules.cursor_position(), 2);
  }
}

TEST(LineEditRules, AFieldHasAtLeastOneCell) {
  // Both lengths are raised to 1. End fills the single cell with a blank and stays on it, 1
  // overwrites the blank and moves the cursor to 2, and 2 finds no cell left.
  for (const int length : {0, -3}) {
    LineEditRules rules = edited(length, {kEnd, k("1"), k("2")});
    EXPECT_EQ(rules.field_length(), 1);
    EXPECT_EQ(rules.text(), "1");
    EXPECT_EQ(rules.cursor_position(), 2);
  }
}

// The text fits the field, every cell left of the cursor holds a character
// and the cursor stays on a cell or just after the last, whatever is pressed.
TEST(LineEditRules, InvariantsHoldAfterEveryRandomKey) {
  // The fixed seed gives the same keys in each run, so the key number in a failure message can be
  // used to reproduce it.
  std::mt19937 random(7);
  // Length 1 makes the first cell also the last, the tightest case for Ins, Del and End.
  for (const int length : {1, 2, 8}) {
    LineEditRules rules(length);
    for (int i = 0; i < 5000; ++i) {
      // The generator replaces Enter, Tab and Esc with X, so a reported end is an error of the
      // rules. ASSERT stops at the first broken state, since later ones would just follow from it.
      ASSERT_FALSE(rules.press(toolkit_test::random_editing_key(random)).entry_ended);
      const int size = static_cast<int>(rules.text().size());
      ASSERT_LE(size, length) << "key " << i;
      // A cursor on cell 4 needs at least three characters to its left. Without this, typing there
      // would leave a hole in the text.
      ASSERT_GE(size, rules.cursor_position() - 1) << "key " << i;
      ASSERT_GE(rules.cursor_position(), 1) << "key " << i;
      ASSERT_LE(rules.cursor_position(), length + 1) << "key " << i;
    }
  }
}

// A text to correct starts in the field, cut to it, the cursor after it
// (on the last cell when it fills the field), and editing goes on from there.
TEST(LineEditRules, StartsWithATextToCorrect) {
  struct Case {
    const char* initial;
    int length;
    // The position before any key. "SMITH" in 10 cells puts it at 6, while "ABC" in 3 cells puts
    // it at 3 and not at 4, so a typed X overwrites the C.
    int cursor;
    std::vector<Key> keys;
    const char* text;
  };
  const Case cases[] = {
      {"SMITH", 10, 6, {}, "SMITH"},
      {"SMITH", 10, 6, {Key(1, '\x08'), Key(1, 'H'), Key(1, 'E')}, "SMITHE"},
      {"WASHINGTON", 5, 5, {}, "WASHI"},
      {"ABC", 3, 3, {Key(1, 'X')}, "ABX"},
      {"", 4, 1, {Key(1, 'Q')}, "Q"},
  };
  for (const Case& c : cases) {
    LineEditRules rules(c.length, c.initial);
    // Keys move the cursor away from its start, so it is compared just for rows without keys. In
    // the others the text shows where editing began: Backspace after SMITH blanks cell 5, H fills
    // it again and E lands in cell 6.
    if (c.keys.empty()) {
      EXPECT_EQ(rules.cursor_position(), c.cursor) << c.initial;
    }
    for (const Key& key : c.keys) {
      rules.press(key);
    }
    EXPECT_EQ(rules.text(), c.text) << c.initial;
  }
}

}  // namespace
