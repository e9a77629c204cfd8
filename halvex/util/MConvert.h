// Text conversions of the network code: hexadecimal numbers, URL encoding of
// query values and base64.
#pragma once

#include <cstddef>
#include <string>

namespace Halvex {

class MConvert {
 public:
  // Each hexadecimal digit at index i adds its value times 16^(n-1-i); any
  // other character adds nothing but keeps its place. Saturates at the
  // largest unsigned long.
  static unsigned long hex2dec(const std::string& text);
  // Keeps letters, digits and - . _ ~ ! $ ' ( ) * , ; =; every other byte
  // becomes "%" and two lower-case hex digits.
  static std::string urlEncode(const std::string& text);
  static std::string char2hex(unsigned char byte);
  static std::string base64_encode(const unsigned char* bytes, size_t length);
  static std::string base64_encode(const std::string& text);
  // Stops at the first "=" or at the first character outside the alphabet.
  static std::string base64_decode(const std::string& text);
};

}  // namespace Halvex
