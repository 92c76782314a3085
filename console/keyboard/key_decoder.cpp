#include "console/keyboard/key_decoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/screen/codepage437.h"

namespace console {
namespace {

constexpr unsigned char escape_byte = 0x1b;
// "ESC [ M" and then the button, column and row, one raw byte each.
constexpr int x10_mouse_bytes = 3;

// Each extended key and the sequences terminals send for it: the final
// byte of "ESC [ final" and "ESC O final" (cursor keys of xterm and VT100
// in normal and application mode, with or without a modifier parameter),
// the final byte of the Linux console's "ESC [ [ final", and the number of
// "ESC [ number ~" (VT220, xterm, Linux console; also with rxvt's "^", "$"
// and "@" modifier finals). 0 where a key has no such form; a key with
// more forms of one kind has a row for each.
struct KeyForms {
  int scan;
  char final_byte;
  char linux_final;
  int number;
};

// clang-format off
constexpr KeyForms key_forms[] = {
    // key             final  Linux  number
    {scan::up,         'A',   0,     0},
    {scan::down,       'B',   0,     0},
    {scan::right,      'C',   0,     0},
    {scan::left,       'D',   0,     0},
    {scan::home,       'H',   0,     1},
    {scan::end,        'F',   0,     4},
    {scan::insert,     0,     0,     2},
    {scan::del,        0,     0,     3},
    {scan::page_up,    0,     0,     5},
    {scan::page_down,  0,     0,     6},
    {scan::f1,         'P',   'A',   11},
    {scan::f2,         'Q',   'B',   12},
    {scan::f3,         'R',   'C',   13},
    {scan::f4,         'S',   'D',   14},
    {scan::f5,         0,     'E',   15},
    {scan::f6,         0,     0,     17},
    {scan::f7,         0,     0,     18},
    {scan::f8,         0,     0,     19},
    {scan::f9,         0,     0,     20},
    {scan::f10,        0,     0,     21},
    // rxvt: the shifted and controlled arrows, and Home and End.
    {scan::up,         'a',   0,     0},
    {scan::down,       'b',   0,     0},
    {scan::right,      'c',   0,     0},
    {scan::left,       'd',   0,     0},
    {scan::home,       0,     0,     7},
    {scan::end,        0,     0,     8},
};

// "ESC O final": the keypad in application mode. Its Enter and digits are
// ordinary keys on the PC.
struct KeypadKey {
  char final_byte;
  char ordinary;
};

constexpr KeypadKey keypad_keys[] = {
    {'M', key::enter},
    {'X', '='},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
};
// clang-format on

// "ESC [ Z", backward tabulation, is what terminals send for Shift-Tab.
constexpr char back_tab_final = 'Z';

bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }
bool is_parameter_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3f; }
bool is_numbered_final(char byte) {
  return byte == '~' || byte == '^' || byte == '$' || byte == '@';
}

// The key whose `form` is `value`; none for 0, which marks a missing form.
template <class Form>
std::optional<Key> key_with_form(Form KeyForms::*form, Form value) {
  if (value == Form{}) {
    return std::nullopt;
  }
  const auto* found = std::ranges::find(key_forms, value, form);
  if (found == std::end(key_forms)) {
    return std::nullopt;
  }
  return extended_key(found->scan);
}

std::optional<Key> keypad_key(char final_byte) {
  const auto* found = std::ranges::find(keypad_keys, final_byte, &KeypadKey::final_byte);
  if (found == std::end(keypad_keys)) {
    return std::nullopt;
  }
  return ordinary_key(found->ordinary);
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
    return key_with_form(&KeyForms::number, first_number(parameters));
  }
  if (final_byte == back_tab_final) {
    return extended_key(scan::shift_tab);
  }
  return key_with_form(&KeyForms::final_byte, final_byte);
}

std::optional<Key> decode_sequence(std::string_view sequence) {
  if (sequence.starts_with("\x1b[[")) {
    return sequence.size() == 4 ? key_with_form(&KeyForms::linux_final, sequence[3]) : std::nullopt;
  }
  if (sequence.starts_with("\x1b[")) {
    return decode_csi(sequence.substr(2));
  }
  // "ESC O final", possibly with a modifier digit before the final.
  const char final_byte = sequence.back();
  if (auto key = keypad_key(final_byte)) {
    return key;
  }
  return key_with_form(&KeyForms::final_byte, final_byte);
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
  if (mouse_bytes_left_ != 0) {
    skip_mouse_byte();
  } else if (skipping_) {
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
  const bool lone_escape = utf8_length_ == 0 && pending_.size() == 1;
  deliver(lone_escape ? std::optional<Key>(ordinary_key(key::escape)) : std::nullopt, out);
  pending_.clear();
  utf8_length_ = 0;
  skipping_ = false;
  mouse_bytes_left_ = 0;
}

void KeyDecoder::drop_pending() { dropping_ = pending(); }

// The key a sequence became, unless the sequence was flushed; either way the
// next sequence is read afresh.
void KeyDecoder::deliver(const std::optional<Key>& key, std::deque<Key>& out) {
  if (key && !dropping_) {
    out.push_back(*key);
  }
  dropping_ = false;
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
  const auto code = ch ? cp437::from_unicode(*ch) : std::nullopt;
  deliver(code ? std::optional<Key>(ordinary_key(static_cast<char>(*code))) : std::nullopt, out);
}

void KeyDecoder::continue_lone_escape(unsigned char byte, std::deque<Key>& out) {
  if (byte == '[' || byte == 'O') {
    pending_.push_back(static_cast<char>(byte));
    return;
  }
  if (byte == escape_byte) {
    deliver(ordinary_key(key::escape), out);  // and the new one waits
    return;
  }
  // Esc before another key within the escape delay is how terminals send
  // Alt with that key, a chord the PC programs never asked for: it is
  // dropped, so that it cannot act as Esc. A character typed with Alt
  // still counts as the character (unless the chord was flushed).
  pending_.clear();
  if (utf8_sequence_length(byte) != 0) {
    start(byte, out);
  } else {
    dropping_ = false;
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
  const bool opens_x10_mouse = length == 2 && pending_[1] == '[' && byte == 'M';
  if (opens_x10_mouse) {
    // Not a key, and its raw bytes must not become keys either.
    pending_.clear();
    mouse_bytes_left_ = x10_mouse_bytes;
  } else if (opens_linux_form) {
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
  deliver(decode_sequence(pending_), out);
  pending_.clear();
}

// Drops the rest of an overlong sequence up to its final byte.
void KeyDecoder::skip_overlong(unsigned char byte, std::deque<Key>& out) {
  if (is_parameter_byte(byte)) {
    return;
  }
  skipping_ = false;
  dropping_ = false;
  if (!is_final_byte(byte)) {
    start(byte, out);
  }
}

void KeyDecoder::skip_mouse_byte() {
  if (--mouse_bytes_left_ == 0) {
    dropping_ = false;
  }
}

// A byte that cannot continue the pending sequence: the incomplete sequence
// is dropped and the byte read afresh.
void KeyDecoder::restart_with(unsigned char byte, std::deque<Key>& out) {
  pending_.clear();
  utf8_length_ = 0;
  dropping_ = false;
  start(byte, out);
}

}  // namespace console
