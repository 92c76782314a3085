#include "console/printer/printer.h"

#include <string>

#include "console/numbers/number_forms.h"
#include "console/printer/sheet_text.h"
#include "console/screen/codepage437.h"

namespace console {

namespace {

// Control codes of Unicode text are printed as the code page prints what
// stands for one it lacks.
bool is_control(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// A column past the end of the line wraps round, as the head itself does;
// one below the first counts as the first.
int column_on_line(int column) {
  if (column < 1) {
    return 1;
  }
  return (column - 1) % Printer::line_width + 1;
}

}  // namespace

void Printer::set_job_title(std::string_view cp437_title) {
  job_title_ = job_title_as_utf8(cp437_title);
}

void Printer::set_unicode_job_title(std::string_view utf8_title) {
  job_title_ = job_title_from_unicode(utf8_title);
}

void Printer::begin_step() { port_.check_ready(); }

void Printer::text(std::string_view cp437_text) { put(cp437_text); }

void Printer::line(std::string_view cp437_text) {
  put(cp437_text);
  end_line();
}

void Printer::unicode_text(std::string_view utf8_text) {
  for (std::size_t at = 0; at < utf8_text.size();) {
    const char32_t letter = cp437::next_utf8(utf8_text, at);
    if (letter == '\n') {
      end_line();
      continue;
    }
    // The code page's own character, or "?" on paper and the letter kept
    // for a port that sets type, unless it is no letter at all.
    const std::optional<std::uint8_t> code = cp437::from_unicode(letter);
    const bool kept = !code && letter != 0xFFFD && !is_control(letter);
    put_character(code ? static_cast<char>(*code) : '?', kept ? letter : U'\0');
  }
}

void Printer::unicode_line(std::string_view utf8_text) {
  unicode_text(utf8_text);
  end_line();
}

void Printer::tab(int column) {
  const int target = column_on_line(column);
  if (head_column_ > target) {
    end_line();
  }
  sheet_.append(static_cast<std::size_t>(target - head_column_), ' ');
  letters_.append(static_cast<std::size_t>(target - head_column_), ' ');
  head_column_ = target;
}

void Printer::number(float value) { put_unsplit(number_form(value)); }

void Printer::formatted_number(std::string_view pattern, float value) {
  put_unsplit(console::formatted_number(pattern, value));
}

Delivery Printer::submit_sheet() {
  Delivery delivery;
  if (!sheet_.empty()) {
    port_.set_job_title(job_title_);
    delivery = port_.submit_typeset({sheet_, letters_, chart_ ? &*chart_ : nullptr});
  }
  sheet_.clear();
  letters_.clear();
  chart_.reset();
  sheet_start_column_ = head_column_;
  return delivery;
}

void Printer::discard_sheet() {
  // Nothing of a dropped sheet reached the paper, so the head is where the
  // last submitted sheet left it.
  sheet_.clear();
  letters_.clear();
  chart_.reset();
  head_column_ = sheet_start_column_;
}

// A line feed in the text ends the line; every other byte is one printed
// character. The line is broken only when a character no longer fits, so
// text that exactly fills 80 columns and then ends its line leaves no
// empty line behind.
void Printer::put(std::string_view cp437_text) {
  for (const char ch : cp437_text) {
    if (ch == '\n') {
      end_line();
      continue;
    }
    put_character(ch, U'\0');
  }
}

// One printed character; `letter` is what it stands for where the code
// page lacks it, or 0 for the code page's own character.
void Printer::put_character(char cp437_code, char32_t letter) {
  if (head_column_ > line_width) {
    end_line();
  }
  sheet_.push_back(cp437_code);
  cp437::append_utf8(letters_, letter != U'\0'
                                   ? letter
                                   : cp437::to_unicode(static_cast<std::uint8_t>(cp437_code)));
  ++head_column_;
}

void Printer::put_unsplit(std::string_view cp437_text) {
  const int columns_left = line_width - head_column_ + 1;
  if (head_column_ > 1 && static_cast<int>(cp437_text.size()) > columns_left) {
    end_line();
  }
  put(cp437_text);
}

void Printer::end_line() {
  sheet_.push_back('\n');
  letters_.push_back('\n');
  head_column_ = 1;
}

}  // namespace console
