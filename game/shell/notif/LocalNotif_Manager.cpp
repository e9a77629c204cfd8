/*
 * Hands notifications to the platform through MNotificationManager and keeps a copy of each in
 * mSent. Both Refresh methods read a family of texts with GetStringList, work out delays in
 * seconds and go through SendLocalNotif. Neither cancels what was sent before, so a caller that
 * wants a fresh set calls CancelAllLocalNotifs first.
 */
#include "game/shell/notif/LocalNotif_Manager.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/Neighbours.h"
#include "game/shell/RoraduManager.h"
#include "halvex/android/MServiceFacades.h"

namespace Kivo {

namespace {
// Passed as the fallback, so that a missing key can be told from a key whose text is empty.
constexpr const wchar_t* kNoMore = L"___###NO_MORE##__";
constexpr const char* kEnergyFamily = "IDS_LOCAL_NOTIFICATION_EnergyRecovery_Text";
constexpr const char* kEnterFamily = "IDS_LOCAL_NOTIFICATION_EnterGame_Text";
constexpr int kDefaultRestoreTime = 1500;
constexpr int kLivesToFull = 4;

std::string IdText(const wchar_t* key, const wchar_t* fallback) {
  return KivoStringToString(gKivoAppBase->GetPropertiesDefString(key, fallback));
}

// The refill timer's seconds still to run: stored with the profile's game
// time unless the map keeps it current on screen.
long RefillLeft() {
  ProfileServices* profile = GetNeighbours().profile;
  const long timer = profile->GetTimer();
  RoraduManager* flow = RoraduManager::Current();
  if (flow && flow->GetState() == RoraduManager::MAP_STATE) return timer;
  // A timer of 600 stored at game time 1000 and read at server time 1200 leaves 400. The result
  // goes negative once the timer has run out.
  return timer + profile->GetGameTime() - profile->ServerTimeNow();
}
}  // namespace

LocalNotif_Manager* LocalNotif_Manager::sInstance = nullptr;

LocalNotif_Manager* LocalNotif_Manager::GetInstance() {
  if (!sInstance) sInstance = new LocalNotif_Manager;
  return sInstance;
}

void LocalNotif_Manager::ShutDown() {
  delete sInstance;
  sInstance = nullptr;
}

std::vector<std::string> LocalNotif_Manager::GetStringList(const std::string& prefix) {
  std::vector<std::string> texts;
  if (!gKivoAppBase) return texts;
  // The numbers must run on from 1 without a gap: the first missing key ends the list.
  for (int i = 1;; ++i) {
    const KivoString key = StringToKivoString(prefix + "_" + std::to_string(i));
    const KivoString text = gKivoAppBase->GetPropertiesDefString(key, kNoMore);
    if (text == kNoMore) break;
    texts.push_back(KivoStringToString(text));
  }
  return texts;
}

void LocalNotif_Manager::SendLocalNotif(const sLocalNotif& notif) {
  mSent.push_back(notif);
  MNotificationManager::Send(notif.text, notif.id, notif.delay);
}

void LocalNotif_Manager::CancelAllLocalNotifs() {
  mSent.clear();
  MNotificationManager::CancelAll();
}

void LocalNotif_Manager::Refresh_HealthRecovery() {
  const std::vector<std::string> texts = GetStringList(kEnergyFamily);
  // Without a text there is nothing to say, and no range to draw from.
  if (texts.empty()) return;
  const std::string text = texts[Rand(static_cast<int>(texts.size()))];
  const std::string id =
      IdText(L"IDS_LOCAL_NOTIFICATION_EnergyRecovery_ID", L"LocalNotification_RecoveryEnergy");
  const long hearts = GetNeighbours().profile->GetHearts();
  const long perLife = mRestoreTime < 0 ? kDefaultRestoreTime : mRestoreTime;
  // With 1 heart, 400 seconds left and 1500 per life this is 400 + 1500 * 3 = 4900. With 4 hearts
  // only the running timer counts; with 5 a whole life is taken off, and a result of zero or less
  // sends nothing.
  const double delay = static_cast<double>(RefillLeft() + perLife * (kLivesToFull - hearts));
  if (delay > 0) SendLocalNotif({id, text, delay});
}

void LocalNotif_Manager::Refresh_EnterToGame() {
  const std::vector<std::string> texts = GetStringList(kEnterFamily);
  std::vector<int> left;
  for (size_t i = 1; i <= texts.size(); ++i) left.push_back(static_cast<int>(i));
  std::vector<int> order;
  // Draws without putting back, so each text is used once, in random order.
  while (!left.empty()) {
    const size_t pick = Rand(static_cast<int>(left.size()));
    order.push_back(left[pick]);
    left.erase(left.begin() + static_cast<long>(pick));
  }
  const std::string id = IdText(L"IDS_LOCAL_NOTIFICATION_EnterGame_ID", L"LocalNotification_EnterGame");
  double delay = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // The delays are 1 day, 4 days, then 5 days more each time: 9, 14 and so on.
    delay = i == 0 ? 86400.0 : (i == 1 ? 345600.0 : delay + 432000.0);
    // The id is numbered by place in the series, not by text. The order holds numbers from 1,
    // hence the - 1.
    SendLocalNotif({id + "_" + std::to_string(i + 1), texts[order[i] - 1], delay});
  }
}

}  // namespace Kivo
