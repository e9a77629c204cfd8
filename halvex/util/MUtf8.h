// UTF-8 <-> wide strings whose cells hold UTF-16 code units, without the C
// locale. Invalid input becomes U+FFFD.
#pragma once

#include <string>

namespace MUtf8 {

std::wstring toWide(const std::string& utf8);
std::string fromWide(const std::wstring& wide);

}  // namespace MUtf8
