#include "halvex/util/MStartupJson.h"

#include <exception>
#include <memory>
#include <string>

#include "halvex/core/MPTK.h"
#include "halvex/resource/MResource.h"

namespace MStartupJson {

bool parse(const char* text, size_t size, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["stackLimit"] = kMaxNesting;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  // jsoncpp throws when the nesting passes its limit; the text comes from
  // files and from Java, so that is a failed parse like any other.
  try {
    return reader->parse(text, text + size, &root, &errors);
  } catch (const std::exception&) {
    root = Json::Value();
    return false;
  }
}

bool load(const char* name, Json::Value& root) {
  std::string path = name;
  if (!MResource::fileExists(path.c_str())) {
    path = std::string("1024/properties/") + name;
    if (!MResource::fileExists(path.c_str())) {
      MPTK::logMessage("%s doesn't exist", name);
      return false;
    }
  }
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  bool ok = MResource::loadResource(path.c_str(), bytes, size) && size > 0;
  if (ok) ok = parse(reinterpret_cast<const char*>(bytes), size, root);
  delete[] bytes;
  if (!ok) MPTK::logMessage("%s parse failed", name);
  return ok;
}

}  // namespace MStartupJson
