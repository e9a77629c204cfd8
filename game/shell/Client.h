// The game's application class.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"

namespace Kivo {

class Client : public KivoAppBase {
 public:
  Client();

  void InitHook() override;
  void ShutdownHook() override;
  void GotFocus() override;
  void LostFocus() override;
  void DoUpdateFrames(float seconds) override;

  virtual void StartUserLogin();
  virtual void LoadingScreenIsFinished() {}
  virtual void HTTPLoadComplete() {}

  // Platform messages the display hands over, on the GL thread.
  static void FaceBook_message(const char* text);
  static void Swrve_message(const char* text);
  static void Query_message(int code, const char* text);
};

}  // namespace Kivo
