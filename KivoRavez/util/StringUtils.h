// Text helpers used all over the framework: UTF-8 <-> wide conversions, case
// mapping, number parsing, printf-style formatting and the entity coding of
// the properties files.
//
// Wide strings hold UTF-16 code units; narrow strings are UTF-8. Conversions
// never go through the C locale.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

// UTF-8 to UTF-16 code units; invalid sequences become U+FFFD.
KivoString StringToKivoString(const std::string& text);
KivoString StringToWString(const std::string& text);
// The same over raw bytes; false when something had to be replaced.
bool DecodeUTF8(const char* data, size_t size, KivoString& out);

// One code point as UTF-16 units: a surrogate pair above U+FFFF, U+FFFD for
// anything above U+10FFFF.
void AppendCodePoint(KivoString& out, uint32_t cp);
// The code point that starts at text[i], a surrogate pair joined; i moves
// past it. A lone surrogate comes back as it is.
uint32_t NextCodePoint(const KivoString& text, size_t& i);

// Wide to UTF-8. Cells are UTF-16 units (pairs are joined); a cell above
// U+FFFF that is not a surrogate is taken as a code point. A lone surrogate or
// a cell above U+10FFFF cannot be converted: the checked form returns false
// and leaves `out` empty; the plain forms log "size error" and return "".
bool WStringToString(const KivoString& text, std::string& out);
std::string WStringToString(const KivoString& text);
std::string KivoStringToString(const KivoString& text);

// UTF-8 to wide, checking every character above "z" against the text engine's
// character set. False when some character is missing from it (each missing
// character is logged once per call).
bool MultibyteToUTF8(const std::string& text, KivoString& out);
bool MultibyteToUTF8Extended(const std::string& text, KivoString& out);
// Wide to UTF-8. A character that cannot be encoded becomes U+FFFD and the
// result is false.
bool UTF8ToMultibyte(const KivoString& text, std::string& out);

// The characters the text engine is prepared for: starts as the set
// " 123456789,." and collects every character above "z" met in XML files.
// Always sorted and free of repeats. Other threads may read files while the
// GL thread draws: go through the functions below once threads are running.
extern KivoString gUnicodeDefaultInitStrOur;
KivoString GetUnicodeCharset();
void SetUnicodeCharset(const KivoString& chars);  // stored sorted, repeats dropped
void AddToUnicodeCharset(const KivoString& chars);
bool UnicodeCharsetHas(wchar_t c);

KivoString StringToUpper(const KivoString& text);  // towupper
KivoString StringToLower(const KivoString& text);  // only A-Z change
KivoString Upper(const KivoString& text);          // towupper
KivoString Lower(const KivoString& text);          // towlower

// Decimal, or hexadecimal after "0x" / "-x"; "-" alone is 0. *out is 0 on
// failure. 32-bit arithmetic, wrapping on overflow.
bool StringToInt(const std::string& text, int* out);
bool StringToInt(const KivoString& text, int* out);
// Digits with an optional "." and fraction, optional leading "-"; no exponent.
bool StringToDouble(const std::string& text, double* out);
bool StringToDouble(const KivoString& text, double* out);

std::string vformat(const char* format, va_list args);
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
KivoString vformat(const wchar_t* format, va_list args);
// "%s" takes a wide string here (it is turned into "%ls").
KivoString StrFormat(const wchar_t* format, ...);

// "\n" -> "&cr;", quote, "&", "'", "<", ">" -> entities, and every blank after
// the first of a run -> "&nbsp;".
KivoString XMLEncodeString(const KivoString& text);
// The reverse. "&name;" with a known name decodes; an unknown name of letters
// becomes "&" alone; anything else after "&" is copied.
KivoString XMLDecodeString(const KivoString& text, bool unused = false);

}  // namespace Kivo
