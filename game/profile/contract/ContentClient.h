// The content client as the game shell drives it: the game-update check at
// start-up and on its timer, the content update the start-up loading screen
// starts and waits on, the per-frame poll and the shut-down. The profile
// layer defines OwnContentClient(); without that library in the build it
// answers null and the shell has no content to update.
#pragma once

namespace GamePlay {

class ContentClient {
 public:
  virtual ~ContentClient() = default;

  // Asks the backend for this game version's entry (a prompt to update the
  // game, and whether several devices may share a progress record).
  virtual void CheckForGameUpdate() = 0;
  // Asks for content newer than what is installed and downloads it.
  virtual void CheckForUpdates() = 0;
  // Once a frame while the application has focus.
  virtual void Update() = 0;
  // 0 while the check runs, 1..99 while files download, 100 when nothing
  // is left to do; 0 with IsUpdateFailed() once the update gave up.
  virtual float GetUpdatingProgress() = 0;
  virtual bool IsUpdateFailed() = 0;
  // Running downloads go without their answers; may be called again.
  virtual void Shutdown() = 0;
};

// The profile layer's content client; null while that layer is not linked.
ContentClient* OwnContentClient();

}  // namespace GamePlay
