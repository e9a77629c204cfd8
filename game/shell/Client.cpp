#include "game/shell/Client.h"

#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/contract/ClientFactory.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"

MApplication* CreateGameApplication() { return new Kivo::Client; }

namespace Kivo {

Client::Client() {
  MDisplay::getZURFaceBookCallBack() = &Client::FaceBook_message;
  MDisplay::getZURSwrveCallBack() = &Client::Swrve_message;
  MDisplay::getZURQueryCallBack() = &Client::Query_message;
}

void Client::InitHook() {
  KivoAppBase::InitHook();
  StartUserLogin();
  if (GetWidgetManager()) GetWidgetManager()->AddWidget(VoruZuvuder::Stage::GetCenterStage());
}

void Client::ShutdownHook() {
  // Before the managers go, so no sprite or window reaches a dead stage.
  if (GetWidgetManager()) GetWidgetManager()->RemoveWidget(VoruZuvuder::Stage::GetCenterStage());
  VoruZuvuder::Stage::ShutdownCenterStage();
  // The effects are gone with their windows; their shared renderer goes last.
  TMyPyro::DestroyPyroGraphics();
  KivoAppBase::ShutdownHook();
}

void Client::GotFocus() {
  MPTK::logMessage("GotFocus");
  KivoAppBase::GotFocus();
  FaceBook_message("ENTER_FOREGROUND");
}

void Client::LostFocus() {
  MPTK::logMessage("LostFocus");
  KivoAppBase::LostFocus();
  WriteToRegistry();
  FaceBook_message("ENTER_BACKGROUND");
}

void Client::DoUpdateFrames(float seconds) {
  if (seconds > 0.04f) seconds = 0.04f;
  KivoAppBase::DoUpdateFrames(seconds);
}

void Client::StartUserLogin() {
  LoadProperties();
  LoadExtraProperties();
}

void Client::FaceBook_message(const char*) {}

void Client::Swrve_message(const char*) {}

void Client::Query_message(int, const char*) {}

}  // namespace Kivo
