#include "console/files/field_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

// A file handed over a few bytes at a time, failing with a damaged
// medium's number on every other read; it counts the bytes handed over.
class FlakyFile : public console::InputFile {
 public:
  FlakyFile(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  std::size_t read_some(char* buffer, std::size_t room) override {
    if (fail_next_ && failing_) {
      fail_next_ = false;
      throw console::ConsoleError(console::error::disk_media_error);
    }
    fail_next_ = true;
    const std::size_t count = std::min({room, piece_, bytes_.size() - handed_over});
    std::copy_n(bytes_.data() + handed_over, count, buffer);
    handed_over += count;
    return count;
  }
  bool failing_ = true;
  std::size_t handed_over = 0;

 private:
  std::string bytes_;
  std::size_t piece_;
  bool fail_next_ = false;
};

// Every text of a flaky file, each read tried again until it goes through.
std::vector<std::string> texts_despite_failures(const std::string& content, std::size_t piece) {
  FieldReader reader(std::make_unique<FlakyFile>(content, piece));
  auto again = [](auto&& action) {
    for (;;) {
      try {
        return action();
      } catch (const console::ConsoleError& e) {
        EXPECT_EQ(e.number(), console::error::disk_media_error);
      }
    }
  };
  std::vector<std::string> texts;
  while (!again([&] { return reader.at_end(); })) {
    texts.push_back(again([&] { return reader.read_text(); }));
  }
  return texts;
}

// A read that fails goes on where it stopped when tried again, wherever the
// failure falls: inside a field, its quotes, a CR LF, a long field's rest.
TEST(FieldReader, AFailedReadTriedAgainGoesOnWhereItStopped) {
  const std::string long_text(300, 'L');
  const std::string content = "\xEF\xBB\xBF\"A, B\"CD,  E  \r\n\r\n\"" + long_text + ",X\"," +
                              long_text + ",F\r\n,G\rH\x1aI";
  const std::vector<std::string> expected = {
      "A, B", "E", long_text.substr(0, 255), long_text.substr(0, 255), "F", "", "G", "H"};
  EXPECT_EQ(all_texts(content), expected);
  for (const std::size_t piece : {1u, 2u, 3u, 7u, 256u}) {
    EXPECT_EQ(texts_despite_failures(content, piece), expected) << piece;
  }
}

// Only what the fields asked for is read from the file, however long it is.
TEST(FieldReader, ReadsOnlyAsFarAsTheFieldsNeed) {
  const std::string rest(10'000'000, '9');
  auto file = std::make_unique<FlakyFile>("3,\"C:\"\r\n" + rest, 1 << 20);
  file->failing_ = false;
  const FlakyFile& seen = *file;
  FieldReader reader(std::move(file));
  EXPECT_EQ(reader.read_number(), 3.0f);
  EXPECT_EQ(reader.read_text(), "C:");
  EXPECT_LE(seen.handed_over, std::size_t{1} << 20);
  EXPECT_FALSE(reader.at_end());
  // A field longer than a string holds keeps its beginning; the rest of it
  // is passed over, not held.
  EXPECT_EQ(reader.read_text(), std::string(255, '9'));
  EXPECT_TRUE(reader.at_end());
}

// The mark is skipped at the start only, and only when it is whole.
TEST(FieldReader, SkipsAByteOrderMarkAtTheStart) {
  // clang-format off
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"\xEF\xBB\xBF" "3,\"C:\"\r\n",  {"3", "C:"}},
      {"\xEF\xBB\xBF" "\"X\"",           {"X"}},
      {"\xEF\xBB\xBF",                  {}},
      {"\xEF\xBB" "3",                  {"\xEF\xBB" "3"}},
      {"3,\xEF\xBB\xBF" "4",             {"3", "\xEF\xBB\xBF" "4"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "3",  {"\xEF\xBB\xBF" "3"}},
  };
  // clang-format on
  for (const auto& [content, texts] : cases) {
    EXPECT_EQ(all_texts(content), texts) << content;
  }
  EXPECT_EQ(FieldReader("\xEF\xBB\xBF"
                        "42")
                .read_number(),
            42.0f);
}

}  // namespace
