/*
 * Converts bytes and text to hexadecimal, percent-encoded and base64 forms, and reads hexadecimal
 * and base64 back. The two lookup helpers return -1 for a character outside their set, and the
 * decoding methods use that to skip it or to stop. The percent encoder builds its escapes with the
 * byte-to-hex method, and the string form of the base64 encoder hands its data to the pointer
 * form.
 */
#include "halvex/util/MConvert.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Halvex {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

unsigned long MConvert::hex2dec(const std::string& text) {
  const size_t n = text.size();
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    int v = hexValue(text[i]);
    // The weight comes from the position, so a skipped character still shifts the digits before
    // it: "1g2" gives 1 * 256 + 2 = 258.
    if (v > 0) sum += v * std::pow(16.0, static_cast<double>(n - 1 - i));
  }
  // A chunk size comes from the network: never convert an out-of-range double.
  if (!(sum < static_cast<double>(ULONG_MAX))) return ULONG_MAX;
  return static_cast<unsigned long>(sum);
}

std::string MConvert::char2hex(unsigned char byte) {
  const char digits[] = "0123456789abcdef";
  return std::string{digits[byte >> 4], digits[byte & 0xF]};
}

std::string MConvert::urlEncode(const std::string& text) {
  static const std::string kept = "-._~!$'()*,;=";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Text is escaped byte by byte, so the UTF-8 pair 0xC3 0xA9 becomes "%c3%a9".
    unsigned char c = static_cast<unsigned char>(ch);
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                (c != 0 && kept.find(static_cast<char>(c)) != std::string::npos);
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out += char2hex(c);
    }
  }
  return out;
}

std::string MConvert::base64_encode(const unsigned char* bytes, size_t length) {
  std::string out;
  if (!bytes) return out;
  // Each started group of three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    // Three bytes fill 24 bits, cut from the top into four 6-bit indexes: "Man" is 0x4D616E,
    // giving 19, 22, 5, 46, or "TWFu".
    uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out.push_back(kAlphabet[v >> 18]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  size_t rest = length - i;
  if (rest > 0) {
    // The absent bytes count as zero bits: "M" gives "TQ==" and "Ma" gives "TWE=".
    uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
    out.push_back(kAlphabet[v >> 18]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string MConvert::base64_encode(const std::string& text) {
  return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string MConvert::base64_decode(const std::string& text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    int v = base64Value(c);
    if (v < 0) break;
    group = group << 6 | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<char>(group >> 16));
      out.push_back(static_cast<char>((group >> 8) & 0xFF));
      out.push_back(static_cast<char>(group & 0xFF));
      group = 0;
      count = 0;
    }
  }
  // Two leftover characters hold 12 bits, of which the low 4 are filler: "TQ" is 0x4D0, and 0x4D0
  // >> 4 is "M". Three hold 18 bits with 2 of filler, and a single one is less than a byte and
  // adds nothing.
  if (count == 2) {
    out.push_back(static_cast<char>(group >> 4));
  } else if (count == 3) {
    out.push_back(static_cast<char>(group >> 10));
    out.push_back(static_cast<char>((group >> 2) & 0xFF));
  }
  return out;
}

}  // namespace Halvex
