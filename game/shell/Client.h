// The game's application class: the start-up order, the services polled every
// frame, the lives refill, focus changes, the platform's messages, the
// connecting indicator and the shut-down order.
#pragma once

#include <ctime>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {

class Client : public KivoAppBase {
 public:
  Client();
  ~Client() override;

  void InitHook() override;
  void ShutdownHook() override;
  void LoadingThreadCompleted() override {}
  void LoadingThreadProc() override {}
  void GotFocus() override;
  void LostFocus() override;
  void DoUpdateFrames(float seconds) override;
  void DrawDirtyStuff(Graphics* g) override;
  void ReadFromRegistry() override;

  virtual void StartUserLogin();
  virtual void LoadingScreenIsFinished();
  virtual void HTTPLoadComplete();

  // Platform messages the display hands over, on the GL thread.
  static void FaceBook_message(const char* text);
  static void Swrve_message(const char* text);
  static void Query_message(int id, const char* text);

  void ViewConnectProgress(Graphics* g);
  // One lives-refill step at server time now (also run by every frame).
  void RefillLives(long now);
  bool StartFailed() const { return mLoadingFailed; }

 private:
  SharedItemRef<KivoImage> mConnectImage;
  KivoMatrix3 mConnectMatrix;
  int mConnectPhase = -1;
  unsigned int mConnectLastMs = 0;
  float mConnectPhaseTime = 0.0f;
  unsigned int mGameUpdateTimer = 0;
  bool mCountryReported = false;
  int mRestoreLifeTime = 0;
  time_t mGeoRequestTime = 0;
  int mGeoTimeout = 60;
  bool mConnectTimed = false;
};

}  // namespace Kivo
