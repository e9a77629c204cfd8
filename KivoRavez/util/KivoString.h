// The framework's text type: a wide string whose cells hold UTF-16 code
// units (a code point above U+FFFF takes two cells). Conversions to and from
// UTF-8 are in KivoRavez/util/StringUtils.h.
#pragma once

#include <string>

namespace Kivo {

typedef std::wstring KivoString;

}  // namespace Kivo
