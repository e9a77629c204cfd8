// Reading a backend answer the way every cloud-content handler does: parse,
// the error forms, the server time, the function's own failure, the records.
#pragma once

#include <string>

#include <json/json.h>

namespace cloud {

struct Answer {
  enum Error { kNone, kTrue, kObject, kTimeout, kOther };
  bool parsed = false;
  Error error = kNone;
  std::string code, description;
  Json::Value root;

  // The three error forms every handler stops at.
  bool IsErrorForm() const { return error == kTrue || error == kObject || error == kTimeout; }
  // "result"."error" is true: the cloud function failed.
  bool FunctionFailed() const;
  // "result"."result" when it is an array, else an empty array.
  const Json::Value& Records() const;
};

Answer ReadAnswer(const std::string& text);
// Logs "Error in server answer for <handler>" in the form of the error.
void LogErrorForm(const Answer& answer, const char* handler);
// A non-empty "result"."time" goes to the server clock.
void TakeServerTime(const Answer& answer);
// The running game's version.
std::string AppVersion();
// The server clock now, in seconds.
long long ServerNow();

// A member as text: strings as they are, numbers and booleans written out,
// anything else "".
std::string Text(const Json::Value& value);
// [field, op, value]
Json::Value Condition(const char* field, const char* op, const Json::Value& value);
// [value, "all"]
Json::Value OrAll(const Json::Value& value);
// A "getObjects" query of the class, with its constraints.
Json::Value GetObjects(const std::string& className);

}  // namespace cloud
