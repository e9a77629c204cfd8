// The start-up JSON reader (start-up files, and product details from Java)
// over arbitrary bytes. A parse must end without escaping exceptions or deep
// recursion, and what it accepts must come back from the writer parseable.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "halvex/util/MStartupJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Json::Value root;
  if (!MStartupJson::parse(reinterpret_cast<const char*>(data), size, root)) return 0;
  const std::string written = Json::FastWriter().write(root);
  Json::Value again;
  if (!MStartupJson::parse(written.data(), written.size(), again)) std::abort();
  return 0;
}
