/*
 * Wraps JsonCpp for text held in memory and sorts a backend answer by the shape of its "error"
 * member.
 */
#include "game/social/SocialJson.h"

#include <memory>

#include "halvex/core/MPTK.h"

namespace Kivo {
namespace social {

bool ParseJson(const std::string& text, Json::Value* out) {
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The parser may have filled part of the output before it fails, so a failure resets it to null.
  if (reader->parse(text.data(), text.data() + text.size(), out, &errors)) return true;
  *out = Json::Value();
  return false;
}

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  return Json::writeString(w, value);
}

bool LogAnswerError(const Json::Value& answer, const char* who, const char* timeoutLine) {
  // JsonCpp allows member lookups on objects but not on arrays or strings, so the type test comes
  // first.
  if (!answer.isObject() || !answer.isMember("error")) return false;
  const Json::Value& e = answer["error"];
  if (e.isBool() && e.asBool()) {
    MPTK::logMessage("%s error in answer", who);
    return true;
  }
  if (e.isObject()) {
    MPTK::logMessage("%s error in answer. Code: '%s', description: '%s'", who, e["code"].asString().c_str(),
                     e["description"].asString().c_str());
    return true;
  }
  // {"error": "timeout"} counts, while {"error": "denied"} falls through to false without a log
  // line.
  if (e.isString() && e.asString() == "timeout") {
    MPTK::logMessage("%s", timeoutLine);
    return true;
  }
  return false;
}

}  // namespace social
}  // namespace Kivo
