/*
 * Turns answer text into a JSON object and reads error marks out of it without ever adding
 * members. Both error checks look through Member, so a missing or mistyped level reads as null and
 * counts as no error.
 */
#include "game/profile/backend/BackendAnswer.h"

#include <memory>

namespace backend {

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

bool ParseAnswer(const std::string& text, Json::Value* root) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  Json::Value parsed;
  // *root is assigned only after both tests pass, so the caller's old value survives a false
  // return.
  if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) ||
      !parsed.isObject()) {
    return false;
  }
  *root = std::move(parsed);
  return true;
}

const Json::Value& Member(const Json::Value& parent, const char* key) {
  // Static, because the returned reference must outlive the call.
  static const Json::Value kNull;
  if (!parent.isObject()) return kNull;
  const Json::Value* found = parent.find(key, key + std::char_traits<char>::length(key));
  return found ? *found : kNull;
}

ErrorForm ErrorOf(const Json::Value& root) {
  const Json::Value& error = Member(root, "error");
  if (error.isBool()) return error.asBool() ? ErrorForm::kTrue : ErrorForm::kNone;
  if (error.isObject()) return ErrorForm::kObject;
  if (error.isString()) return ErrorForm::kString;
  return ErrorForm::kNone;
}

bool FunctionFailed(const Json::Value& root) {
  const Json::Value& failed = Member(Member(root, "result"), "error");
  return failed.isBool() && failed.asBool();
}

}  // namespace backend
