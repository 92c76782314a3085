// The option table against the command line's other descriptions: the bash
// completion and the manual page name the same options and forms, and the
// parser takes every option by its row.
#include "gradora_class/option_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string source_file(const std::string& relative) {
  const char* root = std::getenv("VELTRACOR_SOURCE_DIR");
  EXPECT_NE(root, nullptr) << "VELTRACOR_SOURCE_DIR is not set";
  std::ifstream in(std::string(root ? root : ".") + "/" + relative);
  EXPECT_TRUE(in) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of the first `compgen -W '...'` after `from` in the script.
std::set<std::string> compgen_words(const std::string& script, std::string_view from) {
  const std::size_t at = script.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  const std::size_t open = script.find("compgen -W '", at);
  EXPECT_NE(open, std::string::npos) << from;
  const std::size_t start = open + std::string_view("compgen -W '").size();
  std::istringstream words(script.substr(start, script.find('\'', start) - start));
  return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

std::set<std::string> long_names() {
  std::set<std::string> names;
  for (const gradora::OptionRow& row : gradora::option_table()) {
    names.insert(std::string(row.name));
  }
  return names;
}

std::set<std::string> form_names() {
  const auto forms = gradora::gradebook_form_names();
  return {forms.begin(), forms.end()};
}

// "--report-csv" as the manual page spells it: "\-\-report\-csv".
std::string man_spelling(std::string_view name) {
  std::string spelled;
  for (const char c : name) {
    spelled += c == '-' ? "\\-" : std::string(1, c);
  }
  return spelled;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The options the manual page gives a paragraph of their own: each ".TP"
// whose tag line starts with bold and names an option; a tag that names
// two spellings (-h, --help) counts its long one.
std::set<std::string> man_page_options(const std::string& page) {
  std::set<std::string> options;
  const std::vector<std::string> lines = lines_of(page);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& tag = lines[i + 1];
    if (lines[i] != ".TP" || !tag.starts_with(".B")) {
      continue;
    }
    for (std::size_t at = tag.find("\\-\\-"); at != std::string::npos;
         at = tag.find("\\-\\-", at + 1)) {
      std::string name = "--";
      std::size_t end = at + 4;
      while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) ||
                                  tag.compare(end, 2, "\\-") == 0)) {
        name += tag[end] == '\\' ? '-' : tag[end];
        end += tag[end] == '\\' ? 2 : 1;
      }
      options.insert(name);
    }
  }
  return options;
}

TEST(OptionTable, TheCompletionOffersEveryOptionAndNoOther) {
  const std::string script = source_file("packaging/completion/gradora");
  EXPECT_EQ(compgen_words(script, "esac"), long_names());
}

TEST(OptionTable, TheCompletionOffersEveryFormAndNoOther) {
  const std::string script = source_file("packaging/completion/gradora");
  EXPECT_EQ(compgen_words(script, "--format)"), form_names());
}

TEST(OptionTable, TheManualPageDescribesEveryOptionAndNoOther) {
  EXPECT_EQ(man_page_options(source_file("packaging/man/gradora.1")), long_names());
}

TEST(OptionTable, TheManualPageDescribesEveryForm) {
  const std::string page = source_file("packaging/man/gradora.1");
  const std::string format = ".BI " + man_spelling("--format") + " \"";
  const std::size_t section = page.find(format);
  ASSERT_NE(section, std::string::npos);
  for (const std::string& form : form_names()) {
    EXPECT_NE(page.find("\n.TP\n.B " + form + "\n", section), std::string::npos) << form;
  }
}

// Every row is an option the parser takes, and its usage line names it.
TEST(OptionTable, EachRowIsParsedAndInTheUsage) {
  const std::string usage = gradora::usage_text();
  for (const gradora::OptionRow& row : gradora::option_table()) {
    SCOPED_TRACE(std::string(row.name));
    std::vector<std::string_view> arguments = {row.name};
    if (row.value == gradora::OptionValue::required) {
      arguments.push_back(row.choices.empty() ? std::string_view("C:") : row.choices.front());
    }
    const std::string error = gradora::parse_command_line(arguments).error;
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << error;
    EXPECT_EQ(error.find("unexpected argument"), std::string::npos) << error;
    const std::string spelled =
        row.short_name.empty() ? "  " + std::string(row.name)
                               : "  " + std::string(row.short_name) + ", " + std::string(row.name);
    EXPECT_NE(usage.find(spelled), std::string::npos);
  }
}

// A value that starts with "-" is given after "=", never taken from the
// next argument.
TEST(OptionTable, AValueThatLooksLikeAnOptionIsGivenWithEquals) {
  const gradora::ParsedCommandLine parsed = gradora::parse_command_line({"--csv", "--exam=--bom"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command.gradebook.exams, std::vector<std::string>{"--bom"});
  EXPECT_FALSE(parsed.command.gradebook.byte_order_mark);
}

}  // namespace
