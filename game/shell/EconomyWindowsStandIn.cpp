// STAND-IN: the economy's windows as the level opens them (the bank and the
// buy-lives popup), until the economy installs its own (see
// EconomyWindows.h). The triggers' seam is TriggerSystemSeam.cpp, the
// level-end reports StatsInterfaceStandIn.cpp.
#include "game/economy/contract/EconomyWindows.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/stage/Stage.h"
#include "game/profile/contract/Profile.h"

namespace Kivo {

int Bank::sCloseCode = 0;
int BuyLivesPopup::sCloseCode = 1;

void ClosingWindow::UpdateF(float) {
  if (mClosed) return;
  mClosed = true;
  VoruZuvuder::Stage::GetCenterStage()->Pop(CloseCode(), 0);
}

void ClosingWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

int Bank::CloseCode() {
  if (sCloseCode == 10 && mListener) mListener->UpdateCoinsText();
  return sCloseCode;
}

Bank::Bank(TRect<int>, IBankListener* listener, bool, std::string source)
    : mListener(listener), mSource(std::move(source)) {}

BuyLivesPopup::BuyLivesPopup(bool, std::string source, bool) : mSource(std::move(source)) {}

void BuyLivesPopup::ButtonDepress(int id) {
  if (id != 0 || mClosed) return;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  mClosed = true;
  if (profile->GetCoins() < kLivesPrice) {
    VoruZuvuder::Stage::GetCenterStage()->Pop(-10, 0);
    return;
  }
  profile->AddCoins(-kLivesPrice, true);
  profile->AddHearts(5);
  VoruZuvuder::Stage::GetCenterStage()->Pop(profile->GetHearts(), 0);
}

}  // namespace Kivo
