// Reading and writing the backend's documents: the compact body of a query,
// an answer text parsed, and the error forms an answer can carry.
#pragma once

#include <json/json.h>

#include <string>

namespace backend {

// No whitespace: the form a query body goes out in.
std::string CompactJson(const Json::Value& value);
// The answer text as a JSON object; false when it does not parse or is not
// an object.
bool ParseAnswer(const std::string& text, Json::Value* root);
// A member of an object; null for a missing one or a parent of another type.
const Json::Value& Member(const Json::Value& parent, const char* key);

// The top-level "error" of an answer: true, an object with "code" and
// "description", or a string ("timeout" among them). Any other value, false
// included, is no error.
enum class ErrorForm { kNone, kTrue, kObject, kString };
ErrorForm ErrorOf(const Json::Value& root);
// "result"."error" true: the cloud function failed.
bool FunctionFailed(const Json::Value& root);

}  // namespace backend
