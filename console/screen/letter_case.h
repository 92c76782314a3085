#pragma once

#include <string>
#include <string_view>

namespace console {

// UTF-8 text with every small letter that code page 437 or Latin-1 holds
// as its capital: a-z, the accented Latin letters (é to É, ÿ to Ÿ), æ, ƒ,
// µ and the Greek letters. ß, which has no single capital, and every other
// character stay as they are, a byte that is no UTF-8 among them, so two
// texts that differ only in case give the same result.
std::string upper_case_letters(std::string_view utf8_text);

}  // namespace console
