#include "console/files/field_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/error_numbers.h"
#include "tests/support/raised_number.h"

namespace {

using console::FieldReader;

// Every text field of the content, read until the reader says it is at the
// end.
std::vector<std::string> all_texts(const std::string& content) {
  FieldReader reader(content);
  std::vector<std::string> texts;
  while (!reader.at_end()) {
    texts.push_back(reader.read_text());
  }
  return texts;
}

TEST(FieldReader, SplitsTextsAtCommasAndLineEnds) {
  struct Case {
    const char* content;
    std::vector<std::string> texts;
  };
  // clang-format off
  const Case cases[] = {
    {"1,\"B:\"\r\n",              {"1", "B:"}},
    {"1,\"\"\r\n",                {"1", ""}},
    {"A,B\r\nC\nD\rE",            {"A", "B", "C", "D", "E"}},
    {"A\r\n\r\n\nB\r\n",          {"A", "B"}},         // empty lines hold no field
    {"A,,B",                      {"A", "", "B"}},
    {"A,\r\nB",                   {"A", "B"}},
    {"  SMITH  , JOHN\t\r\n",     {"SMITH", "JOHN"}},  // blanks around unquoted texts go
    {"\" SMITH, JOHN \",X",       {" SMITH, JOHN ", "X"}},
    {"\"AB\"CD,E",                {"AB", "E"}},        // after the closing quote up to the comma
    {"\"OPEN\r\nNEXT",            {"OPEN", "NEXT"}},   // an open quote closes at the line end
    {"\"OPEN",                    {"OPEN"}},
    {"A,B\r\n\x1a",               {"A", "B"}},
    {"A\x1a,B,C",                 {"A"}},              // the end-of-file mark ends the text
    {"",                          {}},
    {" \r\n\t\x1a",               {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(all_texts(c.content), c.texts) << c.content;
  }
}

TEST(FieldReader, ReadsScoreFileFieldsOnOneLineOrManyAlike) {
  for (const char* content :
       {"\"ANATOMY\",\"SMITH\",\"JOHN\",\"123\",18,2,4,11\r\n",
        "ANATOMY\r\nSMITH\r\nJOHN\r\n123\r\n 18 \r\n 2 \r\n 4 \r\n 11 \r\n"}) {
    FieldReader reader(content);
    EXPECT_EQ(reader.read_text(), "ANATOMY");
    EXPECT_EQ(reader.read_text(), "SMITH");
    EXPECT_EQ(reader.read_text(), "JOHN");
    EXPECT_EQ(reader.read_text(), "123");
    EXPECT_EQ(reader.read_number(), 18.0f);
    EXPECT_EQ(reader.read_number(), 2.0f);
    std::vector<float> pages;
    while (!reader.at_end()) {
      pages.push_back(reader.read_number());
    }
    EXPECT_EQ(pages, (std::vector<float>{4.0f, 11.0f})) << content;
  }
}

TEST(FieldReader, NumbersAreTheNumberTheirFieldBeginsWith) {
  FieldReader reader("-2.5,1E2,3X,ABC,,\"7\"");
  EXPECT_EQ(reader.read_number(), -2.5f);
  EXPECT_EQ(reader.read_number(), 100.0f);
  EXPECT_EQ(reader.read_number(), 3.0f);
  EXPECT_EQ(reader.read_number(), 0.0f);
  EXPECT_EQ(reader.read_number(), 0.0f);
  EXPECT_EQ(reader.read_number(), 7.0f);
  EXPECT_TRUE(reader.at_end());
}

TEST(FieldReader, ReadingPastTheLastFieldRaises62) {
  FieldReader reader("3,\"C:\"\r\n\x1a");
  reader.read_number();
  reader.read_text();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(test::raised_number([&] { reader.read_number(); }), console::error::input_past_end);
  }
  EXPECT_TRUE(reader.at_end());
}

TEST(FieldReader, AtEndSeesATrailingEmptyField) {
  FieldReader reader("A, ,");
  EXPECT_EQ(reader.read_text(), "A");
  EXPECT_FALSE(reader.at_end());  // a comma still stands there
  EXPECT_EQ(reader.read_text(), "");
  EXPECT_TRUE(reader.at_end());
}

}  // namespace
