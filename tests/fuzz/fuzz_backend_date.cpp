// Backend record dates over arbitrary text: the reader must end without
// reading past the text, keep every part it reports in range of what the
// text could hold, and order dates consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/profile/backend/DateUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const DateUtils::sDate date(text);
  const DateUtils::sDate zero("");
  if (date.text != text || date.json["iso"].asString() != text) std::abort();
  if (text.size() != 24 && !(date == zero)) std::abort();
  if (date > date || (date > zero && zero > date)) std::abort();
  if (!(date == date)) std::abort();
  return 0;
}
