// Test fake of CelebrationWindow for binaries that link without the social
// library: the celebration and friends-list windows built on it pop on their
// first frame with their class's sCloseCode.
#include "game/social/contract/MapSocialWindows.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

void CelebrationWindow::Release() {}
void CelebrationWindow::Tick(float) {
  PopOnce(mStandInClosed, [this] { return CloseCode(); });
}
void CelebrationWindow::Key(int) {}
void CelebrationWindow::Down(int, int, int) {}
void CelebrationWindow::Up(int, int, int) {}
void CelebrationWindow::Drag(int, int) {}
void CelebrationWindow::Paint(Graphics*) {}
void CelebrationWindow::LoginAnswered() {}
void CelebrationWindow::FlyEnd(bool) {}
void CelebrationWindow::Press(int) {}

}  // namespace Kivo
