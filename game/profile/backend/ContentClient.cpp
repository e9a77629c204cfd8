// The running game's content client: the shell's start-up, loading-screen,
// frame and shut-down calls reach the cloud-content singleton here.
#include "game/profile/contract/ContentClient.h"

#include "game/profile/backend/CloudData.h"

namespace GamePlay {

namespace {

class ShellContentClient : public ContentClient {
 public:
  void CheckForGameUpdate() override { CloudData::GetInstance()->CheckForGameUpdate(); }
  void CheckForUpdates() override { CloudData::GetInstance()->CheckForUpdates(); }
  // Nothing to poll before the first check made the client.
  void Update() override {
    if (CloudData::Exists()) CloudData::GetInstance()->Update();
  }
  // Before any check there is nothing to wait for.
  float GetUpdatingProgress() override {
    return CloudData::Exists() ? CloudData::GetInstance()->GetUpdatingProgress() : 100.0f;
  }
  bool IsUpdateFailed() override {
    return CloudData::Exists() && CloudData::GetInstance()->IsUpdateFailed();
  }
  void Shutdown() override { CloudData::Shutdown(); }
};

}  // namespace

ContentClient* OwnContentClient() {
  static ShellContentClient client;
  return &client;
}

}  // namespace GamePlay
