// The running game's backend client: what the shell's start-up, frame,
// focus and shut-down calls do to the server clock and the query queue.
// The profile's request channels and the support grants hook in at their
// marked members below.
#include "game/profile/contract/BackendClient.h"

#include "game/profile/backend/ProfileSynchronizer.h"
#include "game/profile/backend/QueryManager.h"
#include "game/profile/backend/ServerTime.h"
#include "game/profile/backend/SupportData.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/shell/Neighbours.h"

namespace GamePlay {

namespace {

// The clock's first server time of the run becomes the profile's game time.
void SetProfileGameTime(long long seconds) {
  Kivo::GetNeighbours().profile->SetGameTime(static_cast<long>(seconds));
}

ServerTime* Clock() {
  ServerTime* clock = ServerTime::GetInstance();
  clock->SetGameTimeHandler(&SetProfileGameTime);
  return clock;
}

class ShellBackendClient : public BackendClient {
 public:
  long long ServerTimeNow() override { return Clock()->GetTime(); }
  void ServerTimeUpdate() override { Clock()->Update(); }
  void LostFocus() override {
    QueryManager::GetInstance()->SetFocusLost(true);
    Clock()->LostFocus();
  }
  // The queue hands out again first: the clock's return may send a time
  // request and moves the pending time-outs by the time away.
  void GotFocus() override {
    QueryManager::GetInstance()->SetFocusLost(false);
    Clock()->GotFocus();
  }
  void ServerTimeRefresh() override { Clock()->Refresh(); }
  void CheckQueue() override { QueryManager::GetInstance()->CheckQueue(); }
  void QueryMessage(int id, const char* text) override {
    QueryManager::GetInstance()->Query_message(id, text ? text : "");
  }

  // The profile's two request channels: their poll, state and shut-down.
  // Made by the first request; until then there is nothing to poll.
  void SyncUpdate() override {
    if (ProfileSynchronizer* sync = ProfileSynchronizer::Existing()) sync->Update();
  }
  bool SyncIsConnecting() override {
    ProfileSynchronizer* sync = ProfileSynchronizer::Existing();
    return sync && sync->IsConnecting();
  }
  void SyncTerminate() override {
    if (ProfileSynchronizer* sync = ProfileSynchronizer::Existing()) sync->Terminate();
  }
  // No request has succeeded before the first one.
  bool SyncLastConnectionFailed() override {
    ProfileSynchronizer* sync = ProfileSynchronizer::Existing();
    return !sync || sync->IsLastConnectionFail();
  }
  void SyncShutdown() override { ProfileSynchronizer::Shutdown(); }
  // The support grants: the start-up check and the shut-down.
  void CheckSupportData() override { SupportData::GetInstance()->CheckSupportData(); }
  void SupportShutdown() override { SupportData::Shutdown(); }

  void ParseShutdown() override { ParseManager::Shutdown(); }
  void ServerTimeShutdown() override { ServerTime::Shutdown(); }
  // A request made after the early request shut-down goes with the queue.
  void QueryShutdown() override {
    QueryManager::Shutdown();
    ParseManager::Shutdown();
  }
};

}  // namespace

BackendClient* OwnBackendClient() {
  static ShellBackendClient client;
  return &client;
}

unsigned long GetServerTime() { return static_cast<unsigned long>(Clock()->GetTime()); }

}  // namespace GamePlay
