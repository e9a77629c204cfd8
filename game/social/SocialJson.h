// The JSON chores of the social code: reading answers and writing compact
// request texts, and the three error forms of a backend answer.
#pragma once

#include <json/json.h>

#include <string>

namespace Kivo {
namespace social {

// False (the value null) when the text is no JSON.
bool ParseJson(const std::string& text, Json::Value* out);
std::string CompactJson(const Json::Value& value);
// True when the answer's "error" is true, an object or "timeout": then
// "<who> error in answer", "<who> error in answer. Code: '%s', description:
// '%s'" or the time-out line is logged. Other "error" values do not count.
bool LogAnswerError(const Json::Value& answer, const char* who, const char* timeoutLine);

}  // namespace social
}  // namespace Kivo
