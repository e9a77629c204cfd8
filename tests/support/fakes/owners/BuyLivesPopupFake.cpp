// Test fake of BuyLivesPopup for binaries that link without the economy
// library: it pops on its first frame with sCloseCode; its buy press spends
// the lives' price for five hearts.
#include "game/economy/contract/EconomyWindows.h"
#include "game/profile/contract/Profile.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

int BuyLivesPopup::sCloseCode = 1;

BuyLivesPopup::BuyLivesPopup(bool stayOpen, std::string source, bool closeAfterBuying)
    : mSource(std::move(source)), mStayOpen(stayOpen), mCloseAfterBuying(closeAfterBuying) {}
void BuyLivesPopup::Release() {}
void BuyLivesPopup::Tick(float) {
  PopOnce(mStandInClosed, [] { return sCloseCode; });
}
void BuyLivesPopup::Key(int) {}
void BuyLivesPopup::Paint(Graphics*) {}
void BuyLivesPopup::BankAsked() {}
void BuyLivesPopup::Press(int id) {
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
