// The profile's own traffic with the backend: a progress channel (class
// "Progress") and a device channel (class "Devices"), each carrying at most
// one request. A request names its kind in "Method"; its answer, polled on
// the frame, goes to the profile operation of that kind. A forced request
// aborts the one running on its channel; an unforced one meets a busy
// channel and is dropped. Frame thread only.
#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "game/profile/backend/BackendSettings.h"

class MParseRestRequest;
class ProfileSyncCallbacks;

class ProfileSynchronizer {
 public:
  static constexpr long long kTimeoutSeconds = 20;

  // What a channel carries; kNone while no request is pending.
  enum RequestKind {
    kNone = 0,
    kProgressLogin,
    kProgressSynchronize,
    kProgressSave,
    kProgressBackup,
    kDeviceLogin,
    kDeviceFirstLaunch,
    kDeviceSave,
    kDeviceDelete,
    kDeviceBackupSeparately,
  };
  // How the channel's last request ended.
  enum LastResult { kNever = 0, kRunning = 1, kFailed = 2, kSucceeded = 3 };

  static ProfileSynchronizer* GetInstance();
  // The synchronizer when one was made, else null.
  static ProfileSynchronizer* Existing() { return sInstance; }
  // Aborts both channels without callbacks and deletes the synchronizer.
  static void Shutdown();

  void SendProgressRequest(Json::Value request, bool force);
  void SendDeviceRequest(Json::Value request, bool force);
  // Once a frame while focus is held: polls the device channel, then the
  // progress channel.
  void Update();
  // Aborts running calls without callbacks.
  void Terminate();
  // Time spent away does not count towards a running call's time-out.
  void ApplyLostFocusInterval(long long seconds);
  bool IsConnecting() const;
  // True unless the last request of both channels succeeded.
  bool IsLastConnectionFail() const;
  // The dispatch step: frees the channel's call, clears its kind and hands
  // the answer to the operation of the kind.
  void AcceptProgressResponse(const Json::Value& answer);
  void AcceptDeviceResponse(const Json::Value& answer);

  // What the body of a call answered with HTTP `status` makes for the
  // callback of its kind: the first record (null when there is none) with
  // the backend's own members taken out, the whole body for a device
  // delete, or an error document. False for a failure. A list of login
  // records goes through the weeding of `callbacks` first; a device
  // answer's server time goes to *serverTime (0 when it has none).
  static bool ReadAnswer(bool device, RequestKind kind, const std::string& body,
                         const std::string& status, ProfileSyncCallbacks& callbacks,
                         Json::Value* answer, unsigned long long* serverTime);

  // Replaces what the server settings gave; empty values count as missing.
  void Configure(const std::string& appId, const std::string& restKey, const std::string& url);
  // Where the connection state comes from (the game's cached flag by default).
  void SetInternetCheck(bool (*check)()) { mInternet = check; }
  // Where answers go (the profile's own by default; null puts it back).
  void SetCallbacks(ProfileSyncCallbacks* callbacks);

  RequestKind ProgressKind() const { return mProgress.kind; }
  RequestKind DeviceKind() const { return mDevice.kind; }
  LastResult ProgressResult() const { return mProgress.last; }
  LastResult DeviceResult() const { return mDevice.last; }
  bool ProgressRunning() const { return mProgress.call != nullptr; }
  bool DeviceRunning() const { return mDevice.call != nullptr; }

 private:
  struct Channel {
    Channel();
    std::unique_ptr<MParseRestRequest> call;
    RequestKind kind = kNone;
    long long start = 0;
    LastResult last = kNever;
    ~Channel();
    void Abort();
  };

  ProfileSynchronizer();
  ~ProfileSynchronizer();
  void Send(Channel& channel, Json::Value request, bool force);
  void Poll(Channel& channel);
  void Accept(Channel& channel, const Json::Value& answer);

  static ProfileSynchronizer* sInstance;
  BackendSettings mSettings;
  Channel mProgress;
  Channel mDevice;
  bool (*mInternet)() = nullptr;
  ProfileSyncCallbacks* mCallbacks = nullptr;
};
