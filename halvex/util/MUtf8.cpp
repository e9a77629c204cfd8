/*
 * Converts between UTF-8 and UTF-16 cells, replacing invalid input first because the library's
 * checked calls throw on it.
 */
#include "halvex/util/MUtf8.h"

#include <utf8.h>

#include <iterator>

namespace MUtf8 {

std::wstring toWide(const std::string& utf8) {
  std::string valid;
  utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
  std::u16string units = utf8::utf8to16(valid);
  return std::wstring(units.begin(), units.end());
}

std::string fromWide(const std::wstring& wide) {
  std::string out;
  for (size_t i = 0; i < wide.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(wide[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      uint32_t lo = static_cast<uint32_t>(wide[i + 1]);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    // Catches a surrogate left without its partner and, where wchar_t is wide enough, a value past
    // the Unicode range.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    utf8::append(static_cast<utf8::uint32_t>(c), std::back_inserter(out));
  }
  return out;
}

}  // namespace MUtf8
