// Test fake of TNotificationWindow for binaries that link without the
// social library: the messages window keeps its mail and pops on its first
// frame with sCloseCode.
#include "game/social/contract/Notifications.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

int TNotificationWindow::sCloseCode = 0;

TNotificationWindow::TNotificationWindow() {}
bool TNotificationWindow::Init(const Json::Value& mail) {
  mMail = mail;
  return (mail.isObject() || mail.isArray()) && !mail.empty();
}
bool TNotificationWindow::Init(const std::list<Request>& requests) { return !requests.empty(); }
void TNotificationWindow::Release() {}
void TNotificationWindow::LeaveManager(WidgetManager* manager) {
  FlyingWindow::RemovedFromManager(manager);
}
void TNotificationWindow::Tick(float) {
  PopOnce(mStandInClosed, [this] { return CloseCode(); });
}
void TNotificationWindow::Key(int) {}
void TNotificationWindow::Down(int, int, int) {}
void TNotificationWindow::Up(int, int) {}
void TNotificationWindow::Drag(int, int) {}
void TNotificationWindow::Wheel(float) {}
void TNotificationWindow::Paint(Graphics*) {}
void TNotificationWindow::FlyEnd(bool) {}
void TNotificationWindow::Press(int) {}

}  // namespace Kivo
