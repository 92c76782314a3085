#pragma once

#include <streambuf>
#include <string_view>

namespace gradora {

// A stream buffer that hands each text written to `take` as it comes,
// unbuffered; a text not taken fails the stream.
class TakingBuffer : public std::streambuf {
 protected:
  virtual bool take(std::string_view text) = 0;

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    return take(std::string_view(bytes, static_cast<std::size_t>(count))) ? count : 0;
  }
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
      return traits_type::not_eof(byte);
    }
    const char one = traits_type::to_char_type(byte);
    return take(std::string_view(&one, 1)) ? byte : traits_type::eof();
  }
};

}  // namespace gradora
