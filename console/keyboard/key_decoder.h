#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "console/keyboard/key.h"

namespace console {

// Turns the bytes a terminal sends into the keys a PC keyboard delivered:
// UTF-8 characters become code page 437 codes, escape sequences of the
// common terminal families become extended keys. Pure: the caller reads the
// bytes and tells it when the line went quiet.
class KeyDecoder {
 public:
  // A sequence longer than this is not one a key sends; it is dropped.
  static constexpr std::size_t max_sequence_bytes = 16;

  void add(unsigned char byte, std::deque<Key>& out);
  // The line has been quiet for the escape delay: a lone Esc is a key.
  void timeout(std::deque<Key>& out);
  // A sequence has begun and needs more bytes or a timeout.
  bool pending() const { return !pending_.empty() || skipping_; }

 private:
  void start(unsigned char byte, std::deque<Key>& out);
  void continue_lone_escape(unsigned char byte, std::deque<Key>& out);
  void continue_escape(unsigned char byte, std::deque<Key>& out);
  void continue_utf8(unsigned char byte, std::deque<Key>& out);
  void finish_escape(std::deque<Key>& out);
  void skip_overlong(unsigned char byte, std::deque<Key>& out);
  void restart_with(unsigned char byte, std::deque<Key>& out);

  std::string pending_;
  std::size_t utf8_length_ = 0;
  bool skipping_ = false;
};

}  // namespace console
