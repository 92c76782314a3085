/*
 * Checks the three steps that turn what a PC program writes into something to look up.
 * split_pc_path takes off the drive and leaves the name unjudged, parse_short_name accepts or
 * refuses that name as 8.3 and puts it in upper case, and NamePattern compares a wildcard pattern
 * with a parsed name. A refused name comes back as an empty optional, whereas an unavailable drive
 * or a bad pattern raises an error number.
 */
#include "console/files/pc_name.h"

#include <gtest/gtest.h>

#include "console/error_numbers.h"
#include "tests/support/raised_number.h"

namespace {

using console::NamePattern;
using console::parse_short_name;
using console::ShortName;
using console::split_pc_path;
using test::raised_number;

// Without a drive the answer is C. The drive letter is put in upper case but the name keeps its
// case, and an empty name passes, since judging names is left to the later steps.
TEST(SplitPcPath, TakesTheDriveOffTheName) {
  struct Case {
    const char* path;
    char drive;
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
    {"B:123.ECG",  'B', "123.ECG"},
    {"b:mode.prg", 'B', "mode.prg"},
    {"C:MODE.PRG", 'C', "MODE.PRG"},
    {"MODE.PRG",   'C', "MODE.PRG"},
    {"B:",         'B', ""},
    {"",           'C', ""},
    {"1:X",        'C', "1:X"},   // no drive letter: the colon stays in the name
    {"B",          'C', "B"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto path = split_pc_path(c.path);
    EXPECT_EQ(path.drive, c.drive) << c.path;
    EXPECT_EQ(path.name, c.name) << c.path;
  }
}

// A letter before the colon is taken as a drive even with no name after it, so "d:" raises instead
// of becoming a name on C.
TEST(SplitPcPath, OtherDrivesAreUnavailable) {
  EXPECT_EQ(raised_number([] { split_pc_path("A:MODE.PRG"); }), console::error::device_unavailable);
  EXPECT_EQ(raised_number([] { split_pc_path("d:"); }), console::error::device_unavailable);
}

TEST(ParseShortName, AcceptsEightDotThreeNamesInUpperCase) {
  struct Case {
    const char* name;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
    {"123.ecg",      "123.ECG"},
    {"MODE.PRG",     "MODE.PRG"},
    {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ"},
    {"README",       "README"},
    {"FOO.",         "FOO"},        // an empty extension is none
    {"A.B",          "A.B"},
    {"$~!#%&'(.)-@", "$~!#%&'(.)-@"},
    {"_`{}.X",       "_`{}.X"},
    {"\x82t\xe9.\x9a", "\x82T\xe9.\x9a"},  // codes 128-255 have no case here
    {"A ",           "A"},          // trailing blanks pad the name's places
    {"1 .ECG",       "1.ECG"},
    {"12345678 .E  ", "12345678.E"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto name = parse_short_name(c.name);
    // An ASSERT, not an EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(name.has_value()) << c.name;
    EXPECT_EQ(name->text(), c.text) << c.name;
  }
}

// Blanks are accepted only as padding at the end of a part: "A " parses, while "A B", " A" and a
// part of nothing but blanks do not.
TEST(ParseShortName, RefusesWhatIsNoEightDotThreeName) {
  // clang-format off
  const char* const refused[] = {
    "", ".", "..", ".ECG", "ABCDEFGHI", "ABCDEFGHI.ECG", "A.ECGX", "A.B.C",
    "A B", " A", "   ", "  .ECG", "A/B", "A\\B", "..\\X", "../X", "B:X", "*.ECG", "A?",
    "A\"B", "A+B", "A,B", "A;B", "A<B", "A=B", "A>B", "A[B", "A]B", "A|B",
    "A\tB", "A\x7f", "A\x01",
  };
  // clang-format on
  for (const char* name : refused) {
    EXPECT_FALSE(parse_short_name(name).has_value()) << name;
  }
  // The length is given because a plain C string would end at the NUL and be read as "A", which is
  // a valid name.
  EXPECT_FALSE(parse_short_name(std::string_view("A\0B", 3)).has_value());
}

// The name must be a valid 8.3 name, as the optional is dereferenced unchecked. Both sides go
// through upper-casing, so case plays no part in the result.
bool pattern_matches(const char* pattern, const char* name) {
  return NamePattern(pattern).matches(*parse_short_name(name));
}

// Name and extension are matched separately. "*.*" takes "123" because * also matches an empty
// extension, but "*" alone asks for no extension and so refuses MODE.PRG. The empty pattern is the
// exception and takes every name.
TEST(NamePattern, MatchesAsThePcDirectorySearchDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // clang-format off
  const Case cases[] = {
    {"*.ECG",    "123.ECG",      true},
    {"*.ecg",    "123.ECG",      true},
    {"*.ECG",    "ABCDEFGH.ECG", true},
    {"*.ECG",    "123.EC",       false},
    {"*.ECG",    "123",          false},
    {"*.*",      "123",          true},
    {"*.*",      "A.B",          true},
    {"",         "MODE.PRG",     true},
    {"*",        "README",       true},
    {"*",        "MODE.PRG",     false},
    {"?.ECG",    "1.ECG",        true},
    {"?.ECG",    "12.ECG",       false},
    {"1?.ECG",   "1.ECG",        true},   // ? also stands for no character at the end
    {"?1.ECG",   "1.ECG",        false},
    {"1*.ECG",   "123.ECG",      true},
    {"1*.ECG",   "23.ECG",       false},
    {"*3.ECG",   "12.ECG",       true},   // what follows * in its part is ignored
    {"MODE.PRG", "mode.prg",     true},
    {"MODE.PR?", "MODE.PRG",     true},
    {"MODE.PR?", "MODE.PR",      true},
    {"MODE.P*",  "MODE.P",       true},
    {"MODE",     "MODE.PRG",     false},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(pattern_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(NamePattern, RefusesPatternsThatAreNoEightDotThreeName) {
  for (const char* pattern : {"ABCDEFGHI.ECG", "*.ECGX", ".ECG", "A.B.C", "A/*.*", "A B.*", "*:"}) {
    // The object needs a name: NamePattern(pattern); on its own would declare a new variable
    // called pattern instead of building one from the text.
    EXPECT_EQ(raised_number([&] { NamePattern refused(pattern); }), console::error::bad_file_name)
        << pattern;
  }
}

}  // namespace
