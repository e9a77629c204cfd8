// The backend client as the game shell drives it: the server clock, the
// query queue, the profile's request channels and the support grants, with
// the start-up, per-frame, focus and shut-down calls the application makes.
// The profile layer defines OwnBackendClient(); without that library in the
// build it answers null and the shell's stand-ins keep the local clock and
// an idle backend.
#pragma once

namespace GamePlay {

class BackendClient {
 public:
  virtual ~BackendClient() = default;

  // Seconds: the local Unix clock plus the server's offset once known.
  virtual long long ServerTimeNow() = 0;
  // First thing of every frame, also while the application is away.
  virtual void ServerTimeUpdate() = 0;
  // The application's focus handlers: answers are held while away, and
  // time spent away moves every pending time-out.
  virtual void LostFocus() = 0;
  virtual void GotFocus() = 0;
  // At start-up, after the start-up resources (the clock learns its offset
  // from the first answer that carries a time, so nothing is sent here).
  virtual void ServerTimeRefresh() = 0;
  // Once a frame while the application has focus: the synchronizer's poll,
  // then the query queue's.
  virtual void SyncUpdate() = 0;
  virtual void CheckQueue() = 0;
  virtual bool SyncIsConnecting() = 0;
  // Aborts the profile's running requests without their answers (a
  // Facebook logout, the wait window giving up).
  virtual void SyncTerminate() = 0;
  virtual bool SyncLastConnectionFailed() = 0;
  // An answer the platform hands over for a query id; text may be null.
  virtual void QueryMessage(int id, const char* text) = 0;
  // The start-up's support-grant check.
  virtual void CheckSupportData() = 0;

  // Shut-down, in the application's order: the support grants and the
  // requests go first, the synchronizer with the profile, the clock and the
  // queue last. Each may be called again; nothing pending is answered.
  virtual void SupportShutdown() = 0;
  virtual void ParseShutdown() = 0;
  virtual void SyncShutdown() = 0;
  virtual void ServerTimeShutdown() = 0;
  virtual void QueryShutdown() = 0;
};

// The profile layer's backend client; null while that layer is not linked.
BackendClient* OwnBackendClient();

}  // namespace GamePlay
