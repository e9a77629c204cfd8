// The time members of a downloaded sale file over arbitrary text (the first
// byte picks the sale class): the rewrite must end without reading past the
// text and leave every byte outside the members it replaced as it was; a
// server-given path that passes the check names no parent, no root and no
// empty or "." step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/profile/backend/CloudData.h"

namespace {

bool Digits(const std::string& text) {
  for (char c : text)
    if ((c < '0' || c > '9') && c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kClasses[] = {"bank_local", "store_local", "bank_global_pu", "offers"};
  const std::string saleClass = kClasses[data[0] % 4];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string out = CloudData::GetInstance()->RewriteSaleTimes(text, saleClass);
  if (saleClass == "offers" && out != text) std::abort();
  // What differs lies between a common start and a common end, and is a
  // number in both.
  size_t head = 0;
  while (head < text.size() && head < out.size() && text[head] == out[head]) ++head;
  size_t tail = 0;
  while (tail < text.size() - head && tail < out.size() - head &&
         text[text.size() - 1 - tail] == out[out.size() - 1 - tail])
    ++tail;
  if (out != text && saleClass != "bank_global_pu" &&
      (!Digits(text.substr(head, text.size() - head - tail)) ||
       !Digits(out.substr(head, out.size() - head - tail))))
    std::abort();

  if (CloudData::IsSafeRelativePath(text)) {
    const std::string path = "/" + text + "/";
    if (text[0] == '/' || path.find("//") != std::string::npos ||
        path.find("/./") != std::string::npos || path.find("/../") != std::string::npos ||
        text.find('\\') != std::string::npos)
      std::abort();
  }
  return 0;
}
