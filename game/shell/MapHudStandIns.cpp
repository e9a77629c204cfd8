// STAND-INS until the economy and social libraries install their own: the
// store purchase flow (the economy's own when linked, else a base that keeps
// what it is asked and never reaches a store), the
// mailbox (no mail), the wheel and the messages window (close on
// their first frame with a code a test sets, the wheel with 0), and the offer countdown
// (weak: draws nothing until the economy's countdown is linked).
#include "game/economy/contract/StoreKit.h"

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/WheelWindows.h"
#include "game/social/contract/Notifications.h"

#include "game/shell/StandInPop.h"

namespace {
Kivo::StoreKit* gStore = nullptr;
Notifications* gNotifications = nullptr;
}  // namespace

namespace Kivo {

StoreKit* StoreKit::GetInstance() {
  static StoreKit standIn;
  if (gStore) return gStore;
  StoreKit* own = OwnStoreKit();
  return own ? own : &standIn;
}
void StoreKit::SetInstance(StoreKit* store) { gStore = store; }
void StoreKit::ShutDown() { ReleaseOwnStoreKit(); }

// Without the economy library there is no flow of its own.
__attribute__((weak)) StoreKit* OwnStoreKit() { return nullptr; }
__attribute__((weak)) void ReleaseOwnStoreKit() {}

void StoreKit::CleanProducts() { asked.push_back("clean"); }
void StoreKit::AddProduct(const std::string& id) { asked.push_back("product " + id); }
void StoreKit::SetBundle(const std::string& id) { asked.push_back("bundle " + id); }
void StoreKit::AddGold(int count) { asked.push_back("gold " + std::to_string(count)); }
void StoreKit::AddPowerUp(const std::string& name, int count) {
  asked.push_back("powerup " + name + " " + std::to_string(count));
}
void StoreKit::AddBooster(const std::string& name, unsigned time) {
  asked.push_back("booster " + name + " " + std::to_string(time));
}
void StoreKit::SetListener(StoreKitListener* listener) { mListener = listener; }
void StoreKit::GetProductsDetail() { asked.push_back("details"); }
bool StoreKit::IsRefreshed() { return mRefreshed; }
KivoString StoreKit::GetLocalPriceByIndex(int) { return L"nil"; }
void StoreKit::CleanProductDetails() { asked.push_back("clean details"); }
void StoreKit::PurchaseProcces() { asked.push_back("purchase"); }
void StoreKit::Update(float) {}
void StoreKit::Draw(Graphics*) {}

int TNotificationWindow::sCloseCode = 0;

namespace {
class WheelStandIn : public ClosingWindow {
 public:
  int CloseCode() override { return 0; }
};
}  // namespace

__attribute__((weak)) Widget* CreateWheelOfFortune(bool, TRect<int>, bool) { return new WheelStandIn; }

__attribute__((weak)) ShowOfferTime::ShowOfferTime(TRect<int> rect) : mRect(rect) {}
__attribute__((weak)) ShowOfferTime::~ShowOfferTime() {}
__attribute__((weak)) void ShowOfferTime::Update(float) {}
__attribute__((weak)) void ShowOfferTime::UpdateTime(unsigned long) {}
__attribute__((weak)) void ShowOfferTime::Draw(Graphics*) {}

// The messages window's stand-in; the social library's definitions replace
// every one.
__attribute__((weak)) TNotificationWindow::TNotificationWindow() {}
__attribute__((weak)) bool TNotificationWindow::Init(const Json::Value& mail) {
  mMail = mail;
  return (mail.isObject() || mail.isArray()) && !mail.empty();
}
__attribute__((weak)) void TNotificationWindow::Release() {}
__attribute__((weak)) void TNotificationWindow::LeaveManager(WidgetManager* manager) {
  FlyingWindow::RemovedFromManager(manager);
}
__attribute__((weak)) void TNotificationWindow::Tick(float) {
  PopStandInOnce(mStandInClosed, [this] { return CloseCode(); });
}
__attribute__((weak)) void TNotificationWindow::Key(int) {}
__attribute__((weak)) void TNotificationWindow::Down(int, int, int) {}
__attribute__((weak)) void TNotificationWindow::Up(int, int) {}
__attribute__((weak)) void TNotificationWindow::Drag(int, int) {}
__attribute__((weak)) void TNotificationWindow::Wheel(float) {}
__attribute__((weak)) void TNotificationWindow::Paint(Graphics*) {}
__attribute__((weak)) void TNotificationWindow::FlyEnd(bool) {}
__attribute__((weak)) void TNotificationWindow::Press(int) {}

}  // namespace Kivo

Notifications* Notifications::GetInstance() {
  static Notifications standIn;
  return gNotifications ? gNotifications : &standIn;
}
void Notifications::SetInstance(Notifications* notifications) { gNotifications = notifications; }
