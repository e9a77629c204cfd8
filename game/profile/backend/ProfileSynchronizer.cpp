/*
 * Runs at most one backend call on each of two channels, progress and device, and turns what comes
 * back into a callback. Send looks up the request's method and starts the call; Update polls both
 * channels, ReadAnswer reduces a body to a record or an error document, and Accept frees the
 * channel and calls the receiver. The channel's kind ties these steps together: Send sets it,
 * Accept reads and clears it. A callback made by Accept may start a new request or shut the
 * synchronizer down.
 */
#include "game/profile/backend/ProfileSynchronizer.h"

#include <string>

#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/BackendAnswer.h"
#include "game/profile/backend/ProfileSyncCallbacks.h"
#include "game/profile/backend/ServerTime.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/MParseRestRequest.h"

namespace {

struct KindOfMethod {
  const char* method;
  const char* function;  // the cloud function it calls
  ProfileSynchronizer::RequestKind kind;
};

// "login" and "save" stand in both tables with different kinds, so the channel picks the table:
// "login" gives kProgressLogin here and kDeviceLogin below.
constexpr KindOfMethod kProgressKinds[] = {
    {"login", "getObjects", ProfileSynchronizer::kProgressLogin},
    {"synchronize", "getObjects", ProfileSynchronizer::kProgressSynchronize},
    {"save", "saveObjects", ProfileSynchronizer::kProgressSave},
    {"backup", "getObjects", ProfileSynchronizer::kProgressBackup},
};
constexpr KindOfMethod kDeviceKinds[] = {
    {"login", "getObjects", ProfileSynchronizer::kDeviceLogin},
    {"firstLaunch", "getObjects", ProfileSynchronizer::kDeviceFirstLaunch},
    {"save", "saveObjects", ProfileSynchronizer::kDeviceSave},
    {"delete", "deleteObjects2", ProfileSynchronizer::kDeviceDelete},
    {"backupSeparately", "getObjects", ProfileSynchronizer::kDeviceBackupSeparately},
};

// Compares exact, case-sensitive names; null for an unknown method, which makes Send drop the
// request without an answer.
template <size_t N>
const KindOfMethod* Find(const KindOfMethod (&table)[N], const std::string& method) {
  for (const KindOfMethod& entry : table)
    if (method == entry.method) return &entry;
  return nullptr;
}

long long Now() { return static_cast<long long>(MPTK::unixTime()); }

bool CachedInternet() { return Kivo::TInstances::GetTInst().mInternet; }

Json::Value ErrorDocument(const std::string& code, const std::string& description) {
  Json::Value answer;
  answer["error"]["code"] = code;
  answer["error"]["description"] = description;
  return answer;
}

// Wraps an error value unchanged; a plain true gives {"error": true}.
Json::Value ErrorDocument(const Json::Value& error) {
  Json::Value answer;
  answer["error"] = error;
  return answer;
}

}  // namespace

ProfileSynchronizer* ProfileSynchronizer::sInstance = nullptr;

ProfileSynchronizer* ProfileSynchronizer::GetInstance() {
  if (!sInstance) sInstance = new ProfileSynchronizer();
  return sInstance;
}

void ProfileSynchronizer::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

ProfileSynchronizer::ProfileSynchronizer()
    : mSettings(BackendSettings::FromServerSettings()),
      mInternet(CachedInternet),
      mCallbacks(ProfileSyncCallbacks::GameProfile()) {}

// Defined here, like Channel's constructor and destructor, because unique_ptr needs the complete
// MParseRestRequest to delete it and the header only declares that class.
ProfileSynchronizer::~ProfileSynchronizer() = default;

ProfileSynchronizer::Channel::Channel() = default;

ProfileSynchronizer::Channel::~Channel() { Abort(); }

// Clears the kind without going through Accept, so no callback comes for the aborted request. The
// last result is left as it was.
void ProfileSynchronizer::Channel::Abort() {
  if (call) call->terminate();
  call.reset();
  kind = kNone;
}

void ProfileSynchronizer::Configure(const std::string& appId, const std::string& restKey,
                                    const std::string& url) {
  mSettings = BackendSettings{appId, restKey, url};
}

// The receiver is not owned, and Poll and Accept use it unchecked, so it must outlive its use
// here.
void ProfileSynchronizer::SetCallbacks(ProfileSyncCallbacks* callbacks) {
  mCallbacks = callbacks ? callbacks : ProfileSyncCallbacks::GameProfile();
}

void ProfileSynchronizer::SendProgressRequest(Json::Value request, bool force) {
  Send(mProgress, std::move(request), force);
}

void ProfileSynchronizer::SendDeviceRequest(Json::Value request, bool force) {
  Send(mDevice, std::move(request), force);
}

void ProfileSynchronizer::Send(Channel& channel, Json::Value request, bool force) {
  if (channel.call) {
    if (!force) return;
    channel.Abort();
  }
  const Json::Value& named = backend::Member(request, "Method");
  // Copied out before removeMember, since named may refer into the request. A missing or
  // non-string name becomes empty and matches no row.
  const std::string method = named.isString() ? named.asString() : std::string();
  if (request.isObject()) request.removeMember("Method");
  const KindOfMethod* entry =
      &channel == &mDevice ? Find(kDeviceKinds, method) : Find(kProgressKinds, method);
  if (!entry) return;
  // Set before the offline exit below, because Accept picks the callback by it.
  channel.kind = entry->kind;

  // Without a connection, or without the settings to reach the backend,
  // the answer comes at once and the last result stays as it was.
  if (!mInternet || !mInternet() || !mSettings.Complete("ProfileSynchronizer")) {
    Json::Value offline;
    offline["error"] = "lost connection";
    // The callback runs here, before Send returns to its caller.
    Accept(channel, offline);
    return;
  }
  channel.last = kRunning;
  channel.call.reset(new MParseRestRequest());
  channel.call->setupParse(mSettings.appId, mSettings.restKey, mSettings.url);
  channel.call->setData(backend::CompactJson(request));
  channel.call->execute(entry->function);
  channel.start = Now();
}

void ProfileSynchronizer::Update() {
  Poll(mDevice);
  // A callback may have shut the synchronizer down.
  if (sInstance != this) return;
  Poll(mProgress);
}

// Settles a call that failed, finished or ran out of time, and returns early while it is still
// running. The result is stored before Accept, so a callback that asks for it sees the new one.
void ProfileSynchronizer::Poll(Channel& channel) {
  MParseRestRequest* call = channel.call.get();
  if (!call) return;
  Json::Value answer;
  if (call->isError()) {
    answer = ErrorDocument(call->getErrorCode(), call->getErrorString());
    channel.last = kFailed;
  } else if (call->isResponseReceived()) {
    unsigned long long serverTime = 0;
    // The weeding callbacks may run in here while the call and channel are still in use, so they
    // must not shut the synchronizer down or force a new request onto this channel.
    const bool ok = ReadAnswer(&channel == &mDevice, channel.kind, call->getData(),
                               call->getErrorCode(), *mCallbacks, &answer, &serverTime);
    if (serverTime) ServerTime::GetInstance()->CalculateTimeOffset(serverTime);
    channel.last = ok ? kSucceeded : kFailed;
  } else if (Now() - channel.start > kTimeoutSeconds) {
    // The limit itself still waits: a call started at 100 goes on at 120 and times out at 121.
    answer["error"] = "timeout";
    channel.last = kFailed;
  } else {
    return;
  }
  Accept(channel, answer);
}

bool ProfileSynchronizer::ReadAnswer(bool device, RequestKind kind, const std::string& body,
                                     const std::string& status, ProfileSyncCallbacks& callbacks,
                                     Json::Value* answer, unsigned long long* serverTime) {
  const char* channel = device ? "device" : "progress";
  *serverTime = 0;
  Json::Value root;
  if (!backend::ParseAnswer(body, &root)) {
    MPTK::logMessage("ProfileSynchronizer::Update() - cann't parse answer for %s request", channel);
    // Answered all the same, so the flow waiting on it goes on.
    *answer = ErrorDocument(status, "unparsable answer");
    return false;
  }
  if (backend::ErrorOf(root) != backend::ErrorForm::kNone) {
    *answer = ErrorDocument(root["error"]);
    return false;
  }
  const Json::Value& result = backend::Member(root, "result");
  // Read before the failure check, so the answer of a failed function can still set the server
  // clock.
  if (device) {
    const Json::Value& time = backend::Member(result, "time");
    if (time.isUInt64()) *serverTime = time.asUInt64();
  }
  if (backend::FunctionFailed(root)) {
    *answer = ErrorDocument(Json::Value(true));
    return false;
  }
  if (kind == kDeviceDelete) {
    *answer = root;
    return true;
  }
  // A copy that the weeding can change in place. Kinds without weeding simply take the first
  // record of a longer list.
  Json::Value records = backend::Member(result, "result");
  if (!records.isArray()) {
    MPTK::logMessage("ProfileSynchronizer::Update() - answer without records for %s request",
                     channel);
    *answer = ErrorDocument(status, "malformed answer");
    return false;
  }
  if (records.size() > 1) {
    if (kind == kDeviceLogin || kind == kDeviceFirstLaunch) {
      callbacks.WeedDevice(&records);
    } else if (kind == kProgressLogin) {
      callbacks.WeedProgress(&records);
    }
  }
  // Checked again because the callback had the array by pointer. An empty list gives null and
  // still counts as success.
  Json::Value first = records.isArray() && !records.empty() ? records[0u] : Json::Value();
  if (!first.isNull() && !first.isObject()) {
    *answer = ErrorDocument(status, "malformed answer");
    return false;
  }
  if (first.isObject()) {
    first.removeMember("updatedAt");
    first.removeMember("createdAt");
    first.removeMember("__type");
  }
  *answer = std::move(first);
  return true;
}

void ProfileSynchronizer::AcceptProgressResponse(const Json::Value& answer) {
  Accept(mProgress, answer);
}

void ProfileSynchronizer::AcceptDeviceResponse(const Json::Value& answer) {
  Accept(mDevice, answer);
}

void ProfileSynchronizer::Accept(Channel& channel, const Json::Value& answer) {
  // Freed before the callback, or an unforced Send from inside it would find the channel busy and
  // be dropped.
  channel.call.reset();
  const RequestKind kind = channel.kind;
  // Cleared first: the callback may start the next request on the channel.
  channel.kind = kNone;
  ProfileSyncCallbacks* to = mCallbacks;
  // No member is touched after the callback, which may have deleted this object. A device delete
  // calls nobody and shows only in the channel's last result.
  switch (kind) {
    case kProgressLogin: to->LoginCallback(answer, false); break;
    case kProgressSynchronize: to->SynchCallback(answer); break;
    case kProgressSave:
    case kDeviceSave: to->ObjectWasSavedOnServer(answer); break;
    case kProgressBackup: to->BackupCallback(answer); break;
    case kDeviceLogin: to->LoginCallback(answer, true); break;
    case kDeviceFirstLaunch: to->FirstLaunch(answer); break;
    case kDeviceBackupSeparately: to->BackupDeviceCallback(answer); break;
    case kDeviceDelete:
    case kNone: break;
  }
}

void ProfileSynchronizer::Terminate() {
  for (Channel* channel : {&mDevice, &mProgress})
    if (channel->call) channel->Abort();
}

void ProfileSynchronizer::ApplyLostFocusInterval(long long seconds) {
  // Started at 100 and away for 30, a call counts from 130 and times out at 151.
  for (Channel* channel : {&mDevice, &mProgress})
    if (channel->call) channel->start += seconds;
}

bool ProfileSynchronizer::IsConnecting() const {
  return mProgress.kind != kNone || mDevice.kind != kNone;
}

// kNever and kRunning count as failure too: progress at kSucceeded with device at kNever gives
// true.
bool ProfileSynchronizer::IsLastConnectionFail() const {
  return mProgress.last != kSucceeded || mDevice.last != kSucceeded;
}
