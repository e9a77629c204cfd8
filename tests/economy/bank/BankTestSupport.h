// The economy's windows on the shell's popup rig (the real centre stage of a
// headless GL surface) with the player profile in the rig's app-data folder,
// the store flow over the desktop store in the test JVM, and the test's own
// pictures, layouts and texts.
#pragma once

#include <string>
#include <vector>

#include "game/economy/bank/BankWindow.h"
#include "game/economy/store/StoreKitFlow.h"
#include "game/profile/PlayerProfile.h"
#include "tests/economy/store/StoreTestSupport.h"
#include "tests/economy/EconomyWindowTest.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/desktop/DesktopBench.h"

namespace banktest {

struct Coins : Kivo::IBankListener {
  int refreshed = 0;
  void UpdateCoinsText() override { ++refreshed; }
};

class EconomyWindowTest : public economytest::EconomyWindowTest {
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
  // The coin panel's two pictures: the map's magenta, the level's cyan.
  void PanelPictures();
  // The panel of that source ("scene" or another) drawn from (x, y), once
  // the window at rest has handed it its fade.
  void ExpectPanelAt(bool scene, int x, int y);

  testsupport::DesktopBench bench;
  popuptest::Owner owner;
  Coins coins;
  TriggerSystem triggers;
  GamePlay::PlayerProfile* profile = nullptr;
  Kivo::StoreKit* store = nullptr;
};

// The bank's art, layout and texts on the rig; the Google account signed in
// unless a test says otherwise.
class BankTest : public EconomyWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Kivo::Bank* OpenBank(int needed = 0, const char* source = "scene");
  void Close(Kivo::Bank* bank);
  // Presses bundle n (1-6) once the window rests.
  void Press(Kivo::Bank* bank, int n);
  void Rest(Kivo::Bank* bank);

  // The server clock the sales read, by hand.
  long long serverNow = 1800000000;
  // Whether SetUp signs the Google account in.
  bool signIn = true;
};

// The analytics lines of the desktop's record that name the bank (where the
// bank and the offer window report), from an offset of the record.
std::vector<std::string> BankReports(const std::string& log, size_t from);

}  // namespace banktest
