/*
 * Sorts a backend answer into an Answer value and builds the pieces of a "getObjects" query.
 * ReadAnswer classifies the top-level "error" once; the other readers then work on the stored
 * root, where a missing level reads as null. The clock helpers share the one ServerTime instance,
 * which TakeServerTime corrects and ServerNow reads.
 */
#include "game/profile/backend/CloudAnswer.h"

#include <memory>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/ServerTime.h"
#include "halvex/core/MPTK.h"

namespace cloud {

namespace {
const Json::Value& Member(const Json::Value& parent, const char* key) {
  static const Json::Value null;
  return parent.isObject() && parent.isMember(key) ? parent[key] : null;
}
}  // namespace

bool Answer::FunctionFailed() const {
  const Json::Value& e = Member(Member(root, "result"), "error");
  return e.isBool() && e.asBool();
}

const Json::Value& Answer::Records() const {
  // Static so that the reference stays valid after the call; a caller can loop over it without
  // testing for a missing list.
  static const Json::Value empty(Json::arrayValue);
  const Json::Value& r = Member(Member(root, "result"), "result");
  return r.isArray() ? r : empty;
}

std::string Text(const Json::Value& value) {
  if (value.isString()) return value.asString();
  if (value.isBool() || value.isNumeric()) {
    // FastWriter ends its output with a newline, which would spoil comparisons: 12 must come out
    // as "12".
    std::string s = Json::FastWriter().write(value);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  return std::string();
}

Answer ReadAnswer(const std::string& text) {
  Answer a;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &a.root, &errors) ||
      !a.root.isObject())
    return a;
  // Set only for a JSON object. Until then error is still kNone, so a caller has to look at parsed
  // before it takes kNone for success.
  a.parsed = true;
  // root is not const here, so this lookup adds a null "error" when there was none; the null test
  // below then leaves kNone.
  const Json::Value& e = a.root["error"];
  if (e.isNull()) return a;
  if (e.isBool()) {
    a.error = e.asBool() ? Answer::kTrue : Answer::kNone;
  } else if (e.isObject()) {
    a.error = Answer::kObject;
    a.code = Text(e["code"]);
    a.description = Text(e["description"]);
  } else if (e.isString() && e.asString() == "timeout") {
    a.error = Answer::kTimeout;
  } else {
    // Other strings, numbers and arrays land here. IsErrorForm() does not count them and
    // LogErrorForm stays silent.
    a.error = Answer::kOther;
  }
  return a;
}

void LogErrorForm(const Answer& answer, const char* handler) {
  switch (answer.error) {
    case Answer::kTrue: MPTK::logMessage("Error in server answer for %s", handler); break;
    case Answer::kObject:
      MPTK::logMessage("Error in server answer for %s with code '%s' and description '%s'", handler,
                       answer.code.c_str(), answer.description.c_str());
      break;
    case Answer::kTimeout: MPTK::logMessage("Error in server answer for %s via timeout", handler); break;
    default: break;
  }
}

void TakeServerTime(const Answer& answer) {
  const Json::Value& t = Member(Member(answer.root, "result"), "time");
  // A negative, fractional or text time fails isUInt64; like 0, it leaves the clock as it was.
  if (t.isUInt64() && t.asUInt64() > 0) ServerTime::GetInstance()->CalculateTimeOffset(t.asUInt64());
}

std::string AppVersion() {
  return Kivo::KivoStringToString(Kivo::TInstances::GetTInst().mGameVersion);
}

long long ServerNow() { return ServerTime::GetInstance()->GetTime(); }

Json::Value Condition(const char* field, const char* op, const Json::Value& value) {
  Json::Value c(Json::arrayValue);
  c.append(field);
  c.append(op);
  c.append(value);
  return c;
}

Json::Value OrAll(const Json::Value& value) {
  Json::Value list(Json::arrayValue);
  list.append(value);
  list.append("all");
  return list;
}

// The constraint list starts empty, ready for Condition() arrays such as ["version", ">", 3] to be
// appended.
Json::Value GetObjects(const std::string& className) {
  Json::Value q(Json::objectValue);
  q["Method"] = "getObjects";
  q["settings"]["ClassName"] = className;
  q["settings"]["constraint"] = Json::Value(Json::arrayValue);
  return q;
}

}  // namespace cloud
