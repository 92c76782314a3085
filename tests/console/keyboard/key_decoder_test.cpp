#include "console/keyboard/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

Key ext(int scan_code) { return extended_key(scan_code); }
Key chr(char c) { return ordinary_key(c); }
Key chr(int code) { return ordinary_key(static_cast<char>(code)); }

// The decoder's tables name scan codes; these are the numbers the PC's
// programs compare keys with.
TEST(ScanCodes, AreThoseOfThePcKeyboard) {
  // clang-format off
  const std::pair<int, int> codes[] = {
      {scan::shift_tab, 15},
      {scan::f1,        59},
      {scan::f2,        60},
      {scan::f3,        61},
      {scan::f4,        62},
      {scan::f5,        63},
      {scan::f6,        64},
      {scan::f7,        65},
      {scan::f8,        66},
      {scan::f9,        67},
      {scan::f10,       68},
      {scan::home,      71},
      {scan::up,        72},
      {scan::page_up,   73},
      {scan::left,      75},
      {scan::right,     77},
      {scan::end,       79},
      {scan::down,      80},
      {scan::page_down, 81},
      {scan::insert,    82},
      {scan::del,       83},
  };
  // clang-format on
  for (const auto& [named, number] : codes) {
    EXPECT_EQ(named, number);
  }
}

struct DecoderCase {
  std::string bytes;
  std::vector<Key> keys;              // delivered as soon as the bytes are in
  std::vector<Key> after_quiet = {};  // added when the line then goes quiet
  bool still_pending = false;         // the bytes end inside a sequence
};

// clang-format off
const DecoderCase decoder_cases[] = {
    // Ordinary keys.
    {"a",                   {chr('a')}},
    {"Z9 ~",                {chr('Z'), chr('9'), chr(' '), chr('~')}},
    {"\r",                  {chr(key::enter)}},
    {"\n",                  {chr(key::enter)}},
    {"\t",                  {chr(key::tab)}},
    {"\x7f",                {chr(key::backspace)}},
    {"\x08",                {chr(key::backspace)}},
    {"\x01",                {chr(1)}},
    {std::string(1, '\0'),  {}},
    // UTF-8 into code page 437; characters outside it are ignored.
    {"\xc3\xa9",            {chr(130)}},                 // e acute
    {"\xe2\x95\x94",        {chr(201)}},                 // double frame corner
    {"\xe2\x82\xac" "x",    {chr('x')}},                 // euro sign: not in the code page
    {"\xf0\x9f\x98\x80" "y",{chr('y')}},                 // emoji: not in the code page
    {"\xc0\xa9" "b",        {chr('b')}},                 // overlong form
    {"\xed\xa0\x80" "c",    {chr('c')}},                 // surrogate
    {"\xa9" "d",            {chr('d')}},                 // stray continuation byte
    {"\xc3" "e",            {chr('e')}},                 // cut short
    {"\xe2\x95",            {},          {},            true},
    // Esc alone waits for the line to go quiet, or for the next Esc.
    {"\x1b",                {},          {chr(key::escape)}, true},
    {"\x1b\x1b",            {chr(key::escape)}, {chr(key::escape)}, true},
    // Esc with another key at once is Alt with that key: no Esc, no key.
    {"\x1b" "x" "y",        {chr('y')}},
    {"\x1b\r",              {}},
    {"\x1b\xc3\xa9",        {chr(130)}},                 // a character typed with Alt
    {"\x1b[",               {},          {},            true},
    {"\x1bO",               {},          {},            true},
    {"\x1b[1",              {},          {},            true},
    {"\x1b[1\x1b[B",        {ext(scan::down)}},          // a cut sequence is dropped
    // Cursor keys in normal and application mode, with modifiers.
    {"\x1b[A",              {ext(scan::up)}},
    {"\x1b[B",              {ext(scan::down)}},
    {"\x1b[C",              {ext(scan::right)}},
    {"\x1b[D",              {ext(scan::left)}},
    {"\x1bOA",              {ext(scan::up)}},
    {"\x1bOB",              {ext(scan::down)}},
    {"\x1bOC",              {ext(scan::right)}},
    {"\x1bOD",              {ext(scan::left)}},
    {"\x1b[1;5D",           {ext(scan::left)}},
    {"\x1b[1;2C",           {ext(scan::right)}},
    {"\x1b[a",              {ext(scan::up)}},            // rxvt shift
    {"\x1bOd",              {ext(scan::left)}},          // rxvt control
    {"\x1b[b\x1b[c\x1b[d",    {ext(scan::down), ext(scan::right), ext(scan::left)}},
    {"\x1bOa\x1bOb\x1bOc",    {ext(scan::up), ext(scan::down), ext(scan::right)}},
    // Home and End in every form the terminal families use.
    {"\x1b[H",              {ext(scan::home)}},
    {"\x1bOH",              {ext(scan::home)}},
    {"\x1b[1~",             {ext(scan::home)}},
    {"\x1b[7~",             {ext(scan::home)}},
    {"\x1b[1;5H",           {ext(scan::home)}},
    {"\x1b[F",              {ext(scan::end)}},
    {"\x1bOF",              {ext(scan::end)}},
    {"\x1b[4~",             {ext(scan::end)}},
    {"\x1b[8~",             {ext(scan::end)}},
    {"\x1b[8^",             {ext(scan::end)}},           // rxvt control
    // The editing block.
    {"\x1b[2~",             {ext(scan::insert)}},
    {"\x1b[3~",             {ext(scan::del)}},
    {"\x1b[3;5~",           {ext(scan::del)}},
    {"\x1b[2$",             {ext(scan::insert)}},        // rxvt shift
    {"\x1b[5~",             {ext(scan::page_up)}},
    {"\x1b[6~",             {ext(scan::page_down)}},
    // Function keys F1-F10.
    {"\x1bOP",              {ext(scan::f1)}},
    {"\x1bOQ",              {ext(scan::f2)}},
    {"\x1bOR",              {ext(scan::f3)}},
    {"\x1bOS",              {ext(scan::f4)}},
    {"\x1bO5P",             {ext(scan::f1)}},
    {"\x1b[1;2P",           {ext(scan::f1)}},
    {"\x1b[1;2Q\x1b[1;2R\x1b[1;2S", {ext(scan::f2), ext(scan::f3), ext(scan::f4)}},
    {"\x1b[11~",            {ext(scan::f1)}},
    {"\x1b[12~",            {ext(scan::f2)}},
    {"\x1b[13~",            {ext(scan::f3)}},
    {"\x1b[14~",            {ext(scan::f4)}},
    {"\x1b[15~",            {ext(scan::f5)}},
    {"\x1b[17~",            {ext(scan::f6)}},
    {"\x1b[18~",            {ext(scan::f7)}},
    {"\x1b[19~",            {ext(scan::f8)}},
    {"\x1b[20~",            {ext(scan::f9)}},
    {"\x1b[21~",            {ext(scan::f10)}},
    {"\x1b[[A",             {ext(scan::f1)}},            // Linux console
    {"\x1b[[B\x1b[[C\x1b[[D", {ext(scan::f2), ext(scan::f3), ext(scan::f4)}},
    {"\x1b[[E",             {ext(scan::f5)}},
    // Keypad in application mode.
    {"\x1bOM",              {chr(key::enter)}},
    {"\x1bOq\x1bOk",        {chr('1'), chr('+')}},
    {"\x1bOX\x1bOj\x1bOl\x1bOm\x1bOn\x1bOo",
                            {chr('='), chr('*'), chr(','), chr('-'), chr('.'), chr('/')}},
    {"\x1bOp\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
                            {chr('0'), chr('2'), chr('3'), chr('4'), chr('5'), chr('6'), chr('7'),
                             chr('8'), chr('9')}},
    {"\x1b[Z",              {ext(scan::shift_tab)}},     // Shift-Tab
    // Sequences that are no key are dropped whole.
    {"\x1b[23~" "k",        {chr('k')}},                 // F11
    {"\x1b[99~",            {}},
    // Mouse reports, which arrive although reporting is never switched on.
    {"\x1b[<0;10;5M" "m",   {chr('m')}},                 // SGR press
    {"\x1b[<0;10;5m" "n",   {chr('n')}},                 // SGR release
    {"\x1b[<35;200;100M" "o", {chr('o')}},               // SGR motion, far out
    {"\x1b[32;10;5M" "p",   {chr('p')}},                 // urxvt form
    {"\x1b[M !!" "q",       {chr('q')}},                 // X10: three raw bytes
    {"\x1b[M\x1b[A" "r",    {chr('r')}},                 // X10 bytes that look like a key
    {"\x1b[M\xff\xc3\xa9" "s", {chr('s')}},             // X10 bytes beyond ASCII
    {"\x1b[M #",            {},          {},            true},  // X10 cut short
    {"\x1b[?1;2c",          {}},                         // device attributes
    {"\x1b[[1",             {chr('1')}},                 // no Linux key
    {"\x1b[E",              {}},
    // Never grows: an endless sequence is dropped up to its end.
    {"\x1b[" + std::string(40, '1') + "A" + "q",  {chr('q')}},
    {"\x1b[" + std::string(40, ';'),              {},    {},            true},
    {"\x1b[" + std::string(40, '2') + "\r",       {chr(key::enter)}},
    // Keys typed in a burst arrive in order.
    {"a\x1b[Hb\x1b[3~\r",   {chr('a'), ext(scan::home), chr('b'), ext(scan::del), chr(key::enter)}},
};
// clang-format on

std::string printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f) {
      text.push_back(static_cast<char>(c));
    } else {
      text += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    }
  }
  return text;
}

TEST(KeyDecoder, DecodesEveryByteSequenceOfTheTable) {
  for (const DecoderCase& c : decoder_cases) {
    SCOPED_TRACE(printable(c.bytes));
    KeyDecoder decoder;
    std::deque<Key> out;
    for (unsigned char byte : c.bytes) {
      decoder.add(byte, out);
    }
    EXPECT_EQ(std::vector<Key>(out.begin(), out.end()), c.keys);
    EXPECT_EQ(decoder.pending(), c.still_pending);

    out.clear();
    decoder.timeout(out);
    EXPECT_EQ(std::vector<Key>(out.begin(), out.end()), c.after_quiet);
    EXPECT_FALSE(decoder.pending());
  }
}

TEST(KeyDecoder, StartsAfreshAfterATimeout) {
  KeyDecoder decoder;
  std::deque<Key> out;
  decoder.add('\x1b', out);
  decoder.timeout(out);
  for (unsigned char byte : std::string("[A")) {
    decoder.add(byte, out);
  }
  EXPECT_EQ(std::vector<Key>(out.begin(), out.end()),
            (std::vector<Key>{chr(key::escape), chr('['), chr('A')}));
}

// A flush drops what the decoder holds back: a pending Esc, and the rest of
// a sequence begun before the flush, whose bytes are still on their way.
TEST(KeyDecoder, DropPendingForgetsTheKeyBeingAssembled) {
  struct DropCase {
    std::string before;     // bytes, then drop_pending()
    std::string after;      // bytes after the flush
    std::vector<Key> keys;  // delivered, once the line has gone quiet
  };
  // clang-format off
  const DropCase cases[] = {
      {"\x1b",          "",              {}},
      {"\x1b",          "[B",            {}},                       // the rest of Down
      {"\x1b[",         "Bx",            {chr('x')}},
      {"\x1b[1;5",      "Dy",            {chr('y')}},
      {"\x1bO",         "Pz",            {chr('z')}},
      {"\xc3",          "\xa9" "w",      {chr('w')}},
      {"\xe2\x95",      "\x94" "v",      {chr('v')}},
      {"\x1b",          "\xc3\xa9" "u",  {chr('u')}},               // Alt with a character
      {"\x1b[M",        "!!!" "t",       {chr('t')}},
      {"\x1b[" + std::string(20, '1'), "1A" "s", {chr('s')}},        // an overlong one
      {"\x1b",          "\x1b",          {chr(key::escape)}},       // a new Esc counts
      {"\x1b[1",        "\x1b[A",        {ext(scan::up)}},           // a new key counts
      {"\xc3",          "k",             {chr('k')}},
      {"a",             "b",             {chr('b')}},               // nothing pending
  };
  // clang-format on
  for (const DropCase& c : cases) {
    SCOPED_TRACE(printable(c.before) + " | " + printable(c.after));
    KeyDecoder decoder;
    std::deque<Key> out;
    for (unsigned char byte : c.before) {
      decoder.add(byte, out);
    }
    out.clear();  // what the flush took
    decoder.drop_pending();
    for (unsigned char byte : c.after) {
      decoder.add(byte, out);
    }
    decoder.timeout(out);
    EXPECT_EQ(std::vector<Key>(out.begin(), out.end()), c.keys);
    EXPECT_FALSE(decoder.pending());
  }
}

}  // namespace
}  // namespace console
