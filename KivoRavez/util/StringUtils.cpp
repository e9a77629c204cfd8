/*
 * Converts between UTF-8 and wide strings, parses numbers, formats text and codes entities. The
 * conversions all end in decodeUtf8 or encodeUtf8; their callers differ in whether bad input is
 * reported, replaced or refused. The character set is the one piece of shared state: the functions
 * here take charsetLock() around it, and AddToUnicodeCharset relies on its sorted order.
 */
#include "KivoRavez/util/StringUtils.h"

#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <set>
#include <vector>

#include "KivoRavez/util/AutoCrit.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

// The set " 123456789,." in ascending order.
KivoString gUnicodeDefaultInitStrOur = L" ,.123456789";

namespace {

MMutex& charsetLock() {
  static MMutex lock;
  return lock;
}

// Decodes UTF-8, replacing each invalid sequence with U+FFFD. Returns false
// when something had to be replaced; *firstBad gets the first bad byte.
bool decodeUtf8(const char* begin, const char* end, KivoString& out, int* firstBad) {
  out.clear();
  // The byte count is an upper bound: sequences of one to three bytes give one unit, four bytes
  // give two, and a bad sequence gives one for at least one byte.
  out.reserve(static_cast<size_t>(end - begin));
  bool ok = true;
  const char* it = begin;
  while (it != end) {
    const char* start = it;
    uint32_t cp = 0;
    utf8::internal::utf_error err = utf8::internal::validate_next(it, end, cp);
    if (err == utf8::internal::UTF8_OK) {
      AppendCodePoint(out, cp);
      continue;
    }
    // Kept as a signed value, so byte 0xC3 is reported as -61.
    if (ok && firstBad) *firstBad = static_cast<signed char>(*start);
    ok = false;
    // One mark stands for the whole broken sequence: E2 82 41 gives U+FFFD and then "A". A stray
    // continuation byte is an invalid lead, so each of those gets its own mark.
    out.push_back(0xFFFD);
    // Skip the lead byte and the continuation bytes that belonged to it.
    it = start + 1;
    while (it != end && (static_cast<unsigned char>(*it) & 0xC0) == 0x80 &&
           err != utf8::internal::INVALID_LEAD)
      ++it;
  }
  return ok;
}

// Wide cells to code points: pairs are joined; replaces what cannot be
// encoded with U+FFFD when `replace`, else fails.
bool encodeUtf8(const KivoString& text, std::string& out, bool replace) {
  out.clear();
  out.reserve(text.size());
  bool ok = true;
  auto back = std::back_inserter(out);
  // No increment here: NextCodePoint moves i by one or two cells.
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    // Pairs are already joined, so a surrogate seen here is a lone one.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      ok = false;
      if (!replace) {
        // Drops what was converted so far, so a caller never sees half a text.
        out.clear();
        return false;
      }
      c = 0xFFFD;
    }
    // The unchecked append does no validation of its own and depends on the range test above.
    utf8::unchecked::append(c, back);
  }
  return ok;
}

template <typename Str>
bool parseInt(const Str& text, int* out) {
  *out = 0;
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  uint32_t value = 0;
  uint32_t base = 10;
  for (; i < text.size(); ++i) {
    // A negative char turns into a huge value here and fails every digit test, so non-ASCII bytes
    // are rejected.
    uint32_t c = static_cast<uint32_t>(text[i]);
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if ((c == 'x' || c == 'X') && i == 1 && value == 0) {
      // The "x" counts only as the second character with nothing but zero before it. "0x1F" gives
      // 1 * 16 + 15 = 31 and "-x10" gives -16, while "-0x10" and "5x" fail.
      base = 16;
      continue;
    } else {
      return false;
    }
    value = value * base + digit;
  }
  // Negating as unsigned keeps the lowest int reachable: "-2147483648" holds 2147483648 and wraps
  // to INT_MIN. In the same way "4294967297" ends up as 1.
  if (negative) value = 0u - value;
  *out = static_cast<int>(value);
  return true;
}

template <typename Str>
bool parseDouble(const Str& text, double* out) {
  *out = 0.0;
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  double value = 0.0;
  for (; i < text.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    // Leaves the whole part; a second "." then meets the digit test of the next loop and fails.
    // "5." gives 5 and "." alone gives 0.
    if (c == '.') {
      ++i;
      break;
    }
    if (c < '0' || c > '9') return false;
    value = value * 10.0 + static_cast<double>(c - '0');
  }
  // Each fraction digit weighs a tenth of the one before: "2.25" is 2 + 2 * 0.1 + 5 * 0.01.
  double factor = 0.1;
  for (; i < text.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c < '0' || c > '9') return false;
    value += static_cast<double>(c - '0') * factor;
    factor /= 10.0;
  }
  *out = negative ? -value : value;
  return true;
}

// Size of the stack buffer tried first, terminator included; longer text moves to the heap.
constexpr size_t kFormatFirst = 160;
constexpr int kFormatDoublings = 13;  // the largest buffer holds 160 << 13 = 1,310,720

// Longer than any known name, which has four letters at most, so unknown names of up to six
// letters are also taken as entities.
constexpr size_t kEntityNameMax = 6;

bool isEntityName(const KivoString& name) {
  if (name.empty() || name.size() > kEntityNameMax) return false;
  // ASCII letters only, so "&#65;" is not an entity and stays as text.
  for (wchar_t c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

void AppendCodePoint(KivoString& out, uint32_t cp) {
  if (cp > 0x10FFFF) cp = 0xFFFD;
  if (cp > 0xFFFF) {
    // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give 0xD83D, the low ten bits
    // 0x200 give 0xDE00.
    out.push_back(static_cast<wchar_t>(((cp - 0x10000) >> 10) + 0xD800));
    out.push_back(static_cast<wchar_t>(((cp - 0x10000) & 0x3FF) + 0xDC00));
  } else {
    out.push_back(static_cast<wchar_t>(cp));
  }
}

uint32_t NextCodePoint(const KivoString& text, size_t& i) {
  // Needs i < text.size() on entry. After the step, i may equal the size, which the test below
  // checks before it reads the second half.
  uint32_t c = static_cast<uint32_t>(text[i++]);
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size()) {
    uint32_t low = static_cast<uint32_t>(text[i]);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++i;
      return ((c - 0xD800) << 10 | (low - 0xDC00)) + 0x10000;
    }
  }
  return c;
}

bool DecodeUTF8(const char* data, size_t size, KivoString& out) {
  // A null pointer counts as empty text, whatever size came with it.
  if (!data) size = 0;
  return decodeUtf8(data, data + size, out, nullptr);
}

KivoString StringToKivoString(const std::string& text) {
  KivoString out;
  decodeUtf8(text.data(), text.data() + text.size(), out, nullptr);
  return out;
}

KivoString StringToWString(const std::string& text) { return StringToKivoString(text); }

bool WStringToString(const KivoString& text, std::string& out) {
  return encodeUtf8(text, out, false);
}

std::string WStringToString(const KivoString& text) {
  std::string out;
  if (!encodeUtf8(text, out, false)) {
    MPTK::logMessage("size error");
    // An empty result can mean empty input or a failure; use the two-argument form to tell them
    // apart.
    return std::string();
  }
  return out;
}

std::string KivoStringToString(const KivoString& text) { return WStringToString(text); }

bool MultibyteToUTF8(const std::string& text, KivoString& out) {
  int firstBad = 0;
  bool valid = decodeUtf8(text.data(), text.data() + text.size(), out, &firstBad);
  if (!valid) MPTK::logMessage("INVALID UTF8: %d", firstBad);
  bool ascii = std::none_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  // Pure ASCII is valid UTF-8 and needs no look at the set, so the lock is not taken.
  if (ascii) return true;

  // Only characters above "z" can be missing: the set always covers ASCII.
  std::set<wchar_t> missing;
  {
    AutoCrit guard(charsetLock());
    for (wchar_t c : out) {
      // 122 is "z". The check goes by cell, so a character above U+FFFF is looked up as two
      // surrogates, and a U+FFFD put in by the decoder is looked up too.
      if (c <= 122 || missing.count(c)) continue;
      if (gUnicodeDefaultInitStrOur.find(c) == KivoString::npos) missing.insert(c);
    }
  }
  // Logged after the lock is released, so slow output does not hold up other threads.
  for (wchar_t c : missing) MPTK::logMessage("New character: %d", static_cast<int>(c));
  if (!missing.empty()) {
    MPTK::logMessage("======== SysFont ReCreating =========");
    return false;
  }
  return valid;
}

bool MultibyteToUTF8Extended(const std::string& text, KivoString& out) {
  return MultibyteToUTF8(text, out);
}

bool UTF8ToMultibyte(const KivoString& text, std::string& out) {
  return encodeUtf8(text, out, true);
}

KivoString GetUnicodeCharset() {
  AutoCrit guard(charsetLock());
  return gUnicodeDefaultInitStrOur;
}

void SetUnicodeCharset(const KivoString& chars) {
  KivoString sorted = chars;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Sorting is done before the lock is taken. The guard is also destroyed before `sorted`, so the
  // old set is freed outside the lock.
  AutoCrit guard(charsetLock());
  gUnicodeDefaultInitStrOur.swap(sorted);
}

void AddToUnicodeCharset(const KivoString& chars) {
  if (chars.empty()) return;
  KivoString add = chars;
  std::sort(add.begin(), add.end());
  add.erase(std::unique(add.begin(), add.end()), add.end());
  AutoCrit guard(charsetLock());
  KivoString& set = gUnicodeDefaultInitStrOur;
  // Files mostly repeat characters already seen: skip the rebuild then.
  bool anyNew = false;
  for (wchar_t c : add) anyNew = anyNew || !std::binary_search(set.begin(), set.end(), c);
  if (!anyNew) return;
  KivoString merged;
  merged.reserve(set.size() + add.size());
  // Both inputs must be sorted and free of repeats for the result to be so: " ,.1" with "1A" gives
  // " ,.1A".
  std::set_union(set.begin(), set.end(), add.begin(), add.end(), std::back_inserter(merged));
  set.swap(merged);
}

bool UnicodeCharsetHas(wchar_t c) {
  AutoCrit guard(charsetLock());
  return gUnicodeDefaultInitStrOur.find(c) != KivoString::npos;
}

KivoString StringToUpper(const KivoString& text) {
  KivoString out(text);
  // Maps one cell to one cell, so the length never changes. towupper follows the current C locale,
  // as towlower does in Lower; StringToLower does not.
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

KivoString StringToLower(const KivoString& text) {
  KivoString out(text);
  for (wchar_t& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<wchar_t>(c - 'A' + 'a');
  return out;
}

KivoString Upper(const KivoString& text) { return StringToUpper(text); }

KivoString Lower(const KivoString& text) {
  KivoString out(text);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

bool StringToInt(const std::string& text, int* out) { return parseInt(text, out); }
bool StringToInt(const KivoString& text, int* out) { return parseInt(text, out); }
bool StringToDouble(const std::string& text, double* out) { return parseDouble(text, out); }
bool StringToDouble(const KivoString& text, double* out) { return parseDouble(text, out); }

std::string vformat(const char* format, va_list args) {
  if (!format) return std::string();
  char first[kFormatFirst];
  // Formatting uses up a va_list, so each pass works on its own copy and args stays usable for the
  // second.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(first, sizeof first, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n leaves out the terminator, so a text of exactly 160 characters no longer fits.
  if (static_cast<size_t>(n) < sizeof first) return std::string(first, static_cast<size_t>(n));

  // Doubles until the text and its terminator fit: n = 500 goes 160, 320, 640.
  const size_t largest = kFormatFirst << kFormatDoublings;
  size_t size = kFormatFirst;
  while (size <= static_cast<size_t>(n) && size < largest) size *= 2;
  std::vector<char> buffer(size);
  va_copy(copy, args);
  n = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // Text beyond the largest buffer is cut to 1,310,719 characters.
  size_t len = std::min(static_cast<size_t>(n), buffer.size() - 1);
  return std::string(buffer.data(), len);
}

std::string StrFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = vformat(format, args);
  va_end(args);
  return out;
}

KivoString vformat(const wchar_t* format, va_list args) {
  if (!format) return KivoString();
  wchar_t first[kFormatFirst];
  va_list copy;
  va_copy(copy, args);
  int n = std::vswprintf(first, kFormatFirst, format, copy);
  va_end(copy);
  if (n >= 0) return KivoString(first, static_cast<size_t>(n));

  // vswprintf does not tell the needed size: grow until the text fits.
  size_t size = kFormatFirst;
  // A negative result can also mean a conversion error, which then runs through all 13 sizes.
  // Unlike the narrow form, text too long for the last buffer gives an empty string, not a cut
  // one.
  for (int i = 0; i < kFormatDoublings; ++i) {
    size *= 2;
    std::vector<wchar_t> buffer(size);
    va_copy(copy, args);
    n = std::vswprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (n >= 0) return KivoString(buffer.data(), static_cast<size_t>(n));
  }
  return KivoString();
}

KivoString StrFormat(const wchar_t* format, ...) {
  if (!format) return KivoString();
  KivoString fixed;
  for (const wchar_t* p = format; *p; ++p) {
    fixed.push_back(*p);
    if (*p != '%') continue;
    // Copying both signs at once keeps the second from starting a specifier, so in "%%s" the "s"
    // stays plain text.
    if (p[1] == '%') {
      fixed.push_back(*++p);
    } else if (p[1] == 's') {
      fixed.push_back('l');
    }
  }
  va_list args;
  // va_start must name the last declared parameter, even though `fixed` is what gets formatted.
  va_start(args, format);
  KivoString out = vformat(fixed.c_str(), args);
  va_end(args);
  return out;
}

KivoString XMLEncodeString(const KivoString& text) {
  KivoString out;
  out.reserve(text.size() + text.size() / 4);
  bool lastBlank = false;
  for (wchar_t c : text) {
    switch (c) {
      case '\n': out += L"&cr;"; break;
      case '"': out += L"&quot;"; break;
      case '&': out += L"&amp;"; break;
      case '\'': out += L"&apos;"; break;
      case '<': out += L"&lt;"; break;
      case '>': out += L"&gt;"; break;
      case ' ':
        if (lastBlank)
          out += L"&nbsp;";
        else
          out.push_back(' ');
        break;
      default: out.push_back(c); break;
    }
    // Follows the input, not what was written, so three blanks give one blank and two "&nbsp;".
    lastBlank = c == ' ';
  }
  return out;
}

KivoString XMLDecodeString(const KivoString& text, bool) {
  KivoString out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    wchar_t c = text[i];
    // A name is at most 6 letters, so the ";" can only be that near.
    size_t semi = KivoString::npos;
    if (c == '&') {
      // Six letters fill i + 1 to i + 6, which puts the last possible ";" at i + 7.
      size_t limit = std::min(text.size(), i + kEntityNameMax + 2);
      for (size_t j = i + 1; j < limit; ++j) {
        if (text[j] == ';') {
          semi = j;
          break;
        }
      }
    }
    if (semi == KivoString::npos) {
      out.push_back(c);
      ++i;
      continue;
    }
    KivoString name = text.substr(i + 1, semi - i - 1);
    // Only a short run of letters names an entity; "Tom & Jerry;" stays text.
    if (!isEntityName(name)) {
      // Only the "&" is consumed, so an entity inside the rejected stretch is still found:
      // "&a&lt;" gives "&a<".
      out.push_back(c);
      ++i;
      continue;
    }
    // "nbsp" gives U+00A0, not a plain blank, so an encoded run of blanks comes back with U+00A0
    // after the first.
    if (name == L"lt")
      out.push_back('<');
    else if (name == L"amp")
      out.push_back('&');
    else if (name == L"gt")
      out.push_back('>');
    else if (name == L"quot")
      out.push_back('"');
    else if (name == L"apos")
      out.push_back('\'');
    else if (name == L"nbsp")
      out.push_back(0xA0);
    else if (name == L"cr")
      out.push_back('\n');
    else
      out.push_back('&');
    // Decoded text is not read again: "&amp;lt;" gives "&lt;" and stops there.
    i = semi + 1;
  }
  return out;
}

}  // namespace Kivo
