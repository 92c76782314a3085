#include "console/keyboard/key_decoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/screen/codepage437.h"

namespace console {
namespace {

constexpr unsigned char escape_byte = 0x1b;
constexpr int shift_tab_scan = 15;

// One key a sequence ends in: an extended key by scan code, or an ordinary
// character when `scan` is 0.
struct KeyByFinal {
  char final_byte;
  int scan;
  char ordinary;
};

struct KeyByNumber {
  int number;
  int scan;
};

// "ESC [ ... final": cursor keys of xterm and VT100 in normal mode, with or
// without a modifier parameter, and the rxvt shifted arrows.
// clang-format off
constexpr KeyByFinal csi_keys[] = {
    {'A', scan::up,         0},
    {'B', scan::down,       0},
    {'C', scan::right,      0},
    {'D', scan::left,       0},
    {'H', scan::home,       0},
    {'F', scan::end,        0},
    {'P', scan::f1,         0},
    {'Q', scan::f1 + 1,     0},
    {'R', scan::f1 + 2,     0},
    {'S', scan::f1 + 3,     0},
    {'Z', shift_tab_scan,   0},
    {'a', scan::up,         0},
    {'b', scan::down,       0},
    {'c', scan::right,      0},
    {'d', scan::left,       0},
};

// "ESC O final": cursor keys in application mode, F1-F4, and the keypad in
// application mode (its Enter and digits are ordinary keys on the PC).
constexpr KeyByFinal ss3_keys[] = {
    {'A', scan::up,         0},
    {'B', scan::down,       0},
    {'C', scan::right,      0},
    {'D', scan::left,       0},
    {'H', scan::home,       0},
    {'F', scan::end,        0},
    {'P', scan::f1,         0},
    {'Q', scan::f1 + 1,     0},
    {'R', scan::f1 + 2,     0},
    {'S', scan::f1 + 3,     0},
    {'a', scan::up,         0},
    {'b', scan::down,       0},
    {'c', scan::right,      0},
    {'d', scan::left,       0},
    {'M', 0,                key::enter},
    {'X', 0,                '='},
    {'j', 0,                '*'},
    {'k', 0,                '+'},
    {'l', 0,                ','},
    {'m', 0,                '-'},
    {'n', 0,                '.'},
    {'o', 0,                '/'},
    {'p', 0,                '0'},
    {'q', 0,                '1'},
    {'r', 0,                '2'},
    {'s', 0,                '3'},
    {'t', 0,                '4'},
    {'u', 0,                '5'},
    {'v', 0,                '6'},
    {'w', 0,                '7'},
    {'x', 0,                '8'},
    {'y', 0,                '9'},
};

// "ESC [ [ final": F1-F5 of the Linux console.
constexpr KeyByFinal linux_function_keys[] = {
    {'A', scan::f1,         0},
    {'B', scan::f1 + 1,     0},
    {'C', scan::f1 + 2,     0},
    {'D', scan::f1 + 3,     0},
    {'E', scan::f1 + 4,     0},
};

// "ESC [ number ~" (VT220, xterm, Linux console), also with rxvt's "^", "$"
// and "@" modifier finals.
constexpr KeyByNumber numbered_keys[] = {
    {1,  scan::home},
    {2,  scan::insert},
    {3,  scan::del},
    {4,  scan::end},
    {5,  scan::page_up},
    {6,  scan::page_down},
    {7,  scan::home},
    {8,  scan::end},
    {11, scan::f1},
    {12, scan::f1 + 1},
    {13, scan::f1 + 2},
    {14, scan::f1 + 3},
    {15, scan::f1 + 4},
    {17, scan::f1 + 5},
    {18, scan::f1 + 6},
    {19, scan::f1 + 7},
    {20, scan::f1 + 8},
    {21, scan::f10},
};
// clang-format on

bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }
bool is_parameter_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3f; }
bool is_numbered_final(char byte) {
  return byte == '~' || byte == '^' || byte == '$' || byte == '@';
}

template <std::size_t n>
std::optional<Key> key_by_final(const KeyByFinal (&table)[n], char final_byte) {
  const auto* found = std::find_if(std::begin(table), std::end(table),
                                   [&](const KeyByFinal& k) { return k.final_byte == final_byte; });
  if (found == std::end(table)) {
    return std::nullopt;
  }
  return found->scan != 0 ? extended_key(found->scan) : ordinary_key(found->ordinary);
}

std::optional<Key> key_by_number(int number) {
  const auto* found = std::find_if(std::begin(numbered_keys), std::end(numbered_keys),
                                   [&](const KeyByNumber& k) { return k.number == number; });
  if (found == std::end(numbered_keys)) {
    return std::nullopt;
  }
  return extended_key(found->scan);
}

// Parameters are digits and ';' only; private markers ('<', '?') belong to
// reports such as mouse events, which are never keys.
bool plain_parameters(std::string_view parameters) {
  return std::all_of(parameters.begin(), parameters.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

int first_number(std::string_view parameters) {
  int number = 0;
  for (char c : parameters) {
    if (c < '0' || c > '9' || number > 1000) {
      break;
    }
    number = number * 10 + (c - '0');
  }
  return number;
}

// "ESC [ parameters final" without the leading "ESC [".
std::optional<Key> decode_csi(std::string_view body) {
  const char final_byte = body.back();
  const std::string_view parameters = body.substr(0, body.size() - 1);
  if (!plain_parameters(parameters)) {
    return std::nullopt;
  }
  if (is_numbered_final(final_byte)) {
    return key_by_number(first_number(parameters));
  }
  return key_by_final(csi_keys, final_byte);
}

std::optional<Key> decode_sequence(std::string_view sequence) {
  if (sequence.starts_with("\x1b[[")) {
    return sequence.size() == 4 ? key_by_final(linux_function_keys, sequence[3]) : std::nullopt;
  }
  if (sequence.starts_with("\x1b[")) {
    return decode_csi(sequence.substr(2));
  }
  // "ESC O final", possibly with a modifier digit before the final.
  return key_by_final(ss3_keys, sequence.back());
}

std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) {
    return 2;
  }
  if (lead >= 0xe0 && lead <= 0xef) {
    return 3;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    return 4;
  }
  return 0;
}

// Decodes a complete sequence; overlong forms and surrogates give nothing.
std::optional<char32_t> decode_utf8(std::string_view bytes) {
  constexpr char32_t lowest_for_length[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  char32_t ch = lead & (0x7f >> bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    ch = (ch << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3f);
  }
  const bool surrogate = ch >= 0xd800 && ch <= 0xdfff;
  if (ch < lowest_for_length[bytes.size()] || surrogate || ch > 0x10ffff) {
    return std::nullopt;
  }
  return ch;
}

// A single byte that is not the start of a sequence.
std::optional<Key> decode_single_byte(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return ordinary_key(key::enter);
    case 0x7f:
    case 0x08:
      return ordinary_key(key::backspace);
    case 0x00:
      return std::nullopt;
    default:
      break;
  }
  if (byte >= 0x80) {
    return std::nullopt;  // a stray UTF-8 continuation or an invalid lead
  }
  return ordinary_key(static_cast<char>(byte));
}

}  // namespace

void KeyDecoder::add(unsigned char byte, std::deque<Key>& out) {
  if (skipping_) {
    skip_overlong(byte, out);
  } else if (pending_.empty()) {
    start(byte, out);
  } else if (utf8_length_ != 0) {
    continue_utf8(byte, out);
  } else {
    continue_escape(byte, out);
  }
}

void KeyDecoder::timeout(std::deque<Key>& out) {
  // Only a lone Esc is a key; a cut sequence or Alt with "[" or "O" is not.
  if (utf8_length_ == 0 && pending_.size() == 1) {
    out.push_back(ordinary_key(key::escape));
  }
  pending_.clear();
  utf8_length_ = 0;
  skipping_ = false;
}

void KeyDecoder::start(unsigned char byte, std::deque<Key>& out) {
  if (byte == escape_byte) {
    pending_.assign(1, static_cast<char>(byte));
    return;
  }
  if (const std::size_t length = utf8_sequence_length(byte); length != 0) {
    pending_.assign(1, static_cast<char>(byte));
    utf8_length_ = length;
    return;
  }
  if (auto key = decode_single_byte(byte)) {
    out.push_back(*key);
  }
}

void KeyDecoder::continue_utf8(unsigned char byte, std::deque<Key>& out) {
  if ((byte & 0xc0) != 0x80) {
    restart_with(byte, out);
    return;
  }
  pending_.push_back(static_cast<char>(byte));
  if (pending_.size() < utf8_length_) {
    return;
  }
  const auto ch = decode_utf8(pending_);
  pending_.clear();
  utf8_length_ = 0;
  if (!ch) {
    return;
  }
  if (auto code = cp437::from_unicode(*ch)) {
    out.push_back(ordinary_key(static_cast<char>(*code)));
  }
}

void KeyDecoder::continue_lone_escape(unsigned char byte, std::deque<Key>& out) {
  if (byte == '[' || byte == 'O') {
    pending_.push_back(static_cast<char>(byte));
    return;
  }
  if (byte == escape_byte) {
    out.push_back(ordinary_key(key::escape));  // and the new one waits
    return;
  }
  // Esc before another key within the escape delay is how terminals send
  // Alt with that key, a chord the PC programs never asked for: it is
  // dropped, so that it cannot act as Esc. A character typed with Alt
  // still counts as the character.
  pending_.clear();
  if (utf8_sequence_length(byte) != 0) {
    start(byte, out);
  }
}

void KeyDecoder::continue_escape(unsigned char byte, std::deque<Key>& out) {
  const std::size_t length = pending_.size();
  if (length == 1) {
    continue_lone_escape(byte, out);
    return;
  }
  const bool linux_form = pending_.starts_with("\x1b[[");
  const bool opens_linux_form = length == 2 && pending_[1] == '[' && byte == '[';
  if (opens_linux_form) {
    pending_.push_back(static_cast<char>(byte));
  } else if (is_final_byte(byte) || (byte == '$' && !linux_form)) {
    pending_.push_back(static_cast<char>(byte));
    finish_escape(out);
  } else if (is_parameter_byte(byte) && !linux_form) {
    pending_.push_back(static_cast<char>(byte));
    if (pending_.size() >= max_sequence_bytes) {
      pending_.clear();
      skipping_ = true;
    }
  } else {
    restart_with(byte, out);
  }
}

void KeyDecoder::finish_escape(std::deque<Key>& out) {
  if (auto key = decode_sequence(pending_)) {
    out.push_back(*key);
  }
  pending_.clear();
}

// Drops the rest of an overlong sequence up to its final byte.
void KeyDecoder::skip_overlong(unsigned char byte, std::deque<Key>& out) {
  if (is_parameter_byte(byte)) {
    return;
  }
  skipping_ = false;
  if (!is_final_byte(byte)) {
    start(byte, out);
  }
}

// A byte that cannot continue the pending sequence: the incomplete sequence
// is dropped and the byte read afresh.
void KeyDecoder::restart_with(unsigned char byte, std::deque<Key>& out) {
  pending_.clear();
  utf8_length_ = 0;
  start(byte, out);
}

}  // namespace console
