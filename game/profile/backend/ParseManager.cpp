/*
 * Sends queries to the backend as REST calls and hands each result to QueryManager under the id it
 * was sent with. Requests wait in mRequests with their start time until Update finds them
 * answered, failed or too old. Failures and timeouts become JSON texts too, so they travel the
 * same way as real answers. Ready loads the settings on first use.
 */
#include <memory>
#include <vector>

#include "game/profile/backend/BackendAnswer.h"
#include "game/profile/backend/BackendSettings.h"
#include "game/profile/backend/QueryManager.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/MParseRestRequest.h"

namespace {

long long now() { return static_cast<long long>(MPTK::unixTime()); }

}  // namespace

ParseManager* ParseManager::sInstance = nullptr;

ParseManager* ParseManager::GetInstance() {
  if (!sInstance) sInstance = new ParseManager();
  return sInstance;
}

// Queries still running are dropped without an answer. A later GetInstance makes a new,
// unconfigured manager.
void ParseManager::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

ParseManager::~ParseManager() {
  for (auto& entry : mRequests) {
    // The map holds plain pointers and owns them, so each call is stopped and then freed here.
    entry.second.first->terminate();
    delete entry.second.first;
  }
}

void ParseManager::Configure(const std::string& appId, const std::string& restKey,
                             const std::string& url) {
  mAppId = appId;
  mRestKey = restKey;
  mUrl = url;
  mConfigured = true;
}

void ParseManager::LoadSettings() {
  const BackendSettings settings = BackendSettings::FromServerSettings();
  Configure(settings.appId, settings.restKey, settings.url);
}

// Settings are loaded once, even if they turn out incomplete, while completeness is tested at
// every call.
bool ParseManager::Ready() {
  if (!mConfigured) LoadSettings();
  // No built-in fallbacks: without its settings the game stays offline.
  return BackendSettings{mAppId, mRestKey, mUrl}.Complete("ParseManager");
}

std::string ParseManager::ErrorAnswer(const std::string& code, const std::string& description) {
  // Quoted by the JSON writer, so a reason can never break the document.
  return "{\n\"error\":{\"code\":" + Json::valueToQuotedString(code.c_str()) +
         ",\"description\":" + Json::valueToQuotedString(description.c_str()) + "}\n}";
}

// Here "error" is a plain text, where ErrorAnswer makes it an object with a code and a
// description.
std::string ParseManager::TimeoutAnswer() { return "{\n\"error\":\"timeout\"\n}"; }

void ParseManager::SendParseMessage(int id, Json::Value query) {
  // The method selects the call and is taken out, so it is not sent as part of the data.
  const std::string method = query["Method"].asString();
  query.removeMember("Method");
  auto request = std::make_unique<MParseRestRequest>();
  request->setupParse(mAppId, mRestKey, mUrl);
  request->setData(backend::CompactJson(query));
  request->execute(method);
  // Until this line the unique_ptr frees the request if a step throws; from here the map owns it.
  mRequests[id] = {request.release(), now()};
}

void ParseManager::Update() {
  std::vector<std::pair<int, std::string>> answers;
  const long long t = now();
  for (auto& entry : mRequests) {
    MParseRestRequest* request = entry.second.first;
    std::string answer;
    if (request->isError()) {
      const std::string code = request->getErrorCode(), reason = request->getErrorString();
      // Code "0": the call ended without any answer (refused, unreachable).
      if (code == "0")
        MPTK::logMessage("ParseManager: query %d reached no backend: %s", entry.first,
                         reason.c_str());
      else
        MPTK::logMessage("ParseManager: query %d failed with status %s", entry.first, code.c_str());
      answer = ErrorAnswer(code, reason);
    } else if (request->isResponseReceived()) {
      answer = request->getData();
    } else if (t - entry.second.second > kTimeoutSeconds) {
      answer = TimeoutAnswer();
      request->terminate();
    } else {
      continue;
    }
    delete request;
    entry.second.first = nullptr;
    answers.emplace_back(entry.first, std::move(answer));
  }
  // Erased only now because erasing inside the loop would invalidate its iterator, and before
  // delivery so that no callback meets an entry whose request is already deleted.
  for (auto& a : answers) mRequests.erase(a.first);
  // Delivered after the walk: a callback may send new queries.
  for (auto& a : answers) QueryManager::GetInstance()->Query_message(a.first, std::move(a.second));
}

// Moves the start times forward so the given span does not count as waiting. A query sent at 100
// with a shift of 60 has waited 10 seconds at time 170, not 70.
void ParseManager::ApplyLostFocusInterval(long long seconds) {
  for (auto& entry : mRequests) entry.second.second += seconds;
}
