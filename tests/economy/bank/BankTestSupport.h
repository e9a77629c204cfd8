// The economy's windows on the shell's popup rig (the real centre stage of a
// headless GL surface) with the player profile in the rig's app-data folder,
// the store flow over the desktop store in the test JVM, and the test's own
// pictures, layouts and texts.
#pragma once

#include <string>

#include "game/economy/store/StoreKitFlow.h"
#include "game/profile/PlayerProfile.h"
#include "tests/economy/store/StoreTestSupport.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/desktop/DesktopBench.h"

namespace banktest {

struct Coins : Kivo::IBankListener {
  int refreshed = 0;
  void UpdateCoinsText() override { ++refreshed; }
};

class EconomyWindowTest : public popuptest::PopupTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One game frame: the platform's answers, the store's update, the widgets.
  void Frame();
  template <typename Done>
  bool FramesUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Open(const wchar_t* name, Kivo::Widget* window) { owner.Push_to_queue(name, window, &owner); }

  testsupport::DesktopBench bench;
  popuptest::Owner owner;
  Coins coins;
  TriggerSystem triggers;
  GamePlay::PlayerProfile* profile = nullptr;
  Kivo::StoreKit* store = nullptr;
};

}  // namespace banktest
