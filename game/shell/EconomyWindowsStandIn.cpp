// STAND-IN: the economy's windows as the level opens them (the bank and the
// buy-lives popup), until the economy installs its own (see
// EconomyWindows.h). The triggers' seam is TriggerSystemSeam.cpp, the
// level-end reports StatsInterfaceStandIn.cpp.
#include "game/economy/contract/EconomyWindows.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "game/shell/StandInPop.h"
#include "game/profile/contract/Profile.h"

namespace Kivo {

int Bank::sCloseCode = 0;
int BuyLivesPopup::sCloseCode = 1;

void ClosingWindow::UpdateF(float) {
  PopStandInOnce(mClosed, [this] { return CloseCode(); });
}

void ClosingWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

// The bank's stand-in; the economy library's definitions replace every one.
__attribute__((weak)) Bank::Bank(TRect<int> coinRect, IBankListener* listener, bool,
                                 std::string source)
    : mListener(listener), mSource(std::move(source)), mCoinRect(coinRect) {}
__attribute__((weak)) void Bank::Release() {}
__attribute__((weak)) void Bank::LeaveManager(WidgetManager* manager) {
  FlyingWindow::RemovedFromManager(manager);
}
__attribute__((weak)) int Bank::CloseCode() {
  if (sCloseCode == 10 && mListener) mListener->UpdateCoinsText();
  return sCloseCode;
}
__attribute__((weak)) void Bank::Tick(float) {
  PopStandInOnce(mStandInClosed, [this] { return CloseCode(); });
}
__attribute__((weak)) void Bank::Key(int) {}
__attribute__((weak)) void Bank::Paint(Graphics*) {}
__attribute__((weak)) void Bank::FlyEnd(bool) {}
__attribute__((weak)) void Bank::Result(int) {}
__attribute__((weak)) void Bank::Popped(const KivoString&, int) {}
__attribute__((weak)) void Bank::Press(int) {}

// The buy-lives popup's stand-in, replaced the same way.
__attribute__((weak)) BuyLivesPopup::BuyLivesPopup(bool stayOpen, std::string source,
                                                   bool closeAfterBuying)
    : mSource(std::move(source)), mStayOpen(stayOpen), mCloseAfterBuying(closeAfterBuying) {}
__attribute__((weak)) void BuyLivesPopup::Release() {}
__attribute__((weak)) void BuyLivesPopup::Tick(float) {
  PopStandInOnce(mStandInClosed, [] { return sCloseCode; });
}
__attribute__((weak)) void BuyLivesPopup::Key(int) {}
__attribute__((weak)) void BuyLivesPopup::Paint(Graphics*) {}
__attribute__((weak)) void BuyLivesPopup::BankAsked() {}
__attribute__((weak)) void BuyLivesPopup::Press(int id) {
  if (id != 0 || mStandInClosed) return;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  mStandInClosed = true;
  if (profile->GetCoins() < kLivesPrice) {
    VoruZuvuder::Stage::GetCenterStage()->Pop(-10, 0);
    return;
  }
  profile->AddCoins(-kLivesPrice, true);
  profile->AddHearts(5);
  VoruZuvuder::Stage::GetCenterStage()->Pop(profile->GetHearts(), 0);
}

}  // namespace Kivo
