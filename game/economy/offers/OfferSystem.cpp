/*
 * Chooses special offers when game events occur, has them prepared and queues their windows on the
 * map. Event either refreshes the offers file or looks for an offer whose trigger matches; Update
 * then drives the loader and shows what is ready. At most one timed and one one-time offer are
 * chosen at a time, and they take turns in the single loader. The timed choice is kept in the
 * profile and can be restored after a restart, while the one-time choice lives in memory until it
 * is shown.
 */
#include "game/economy/offers/OfferSystem.h"

#include <pugixml.hpp>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyHooks.h"
#include "game/economy/offers/OfferWindow.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/MapEvents.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/core/MPTK.h"

namespace economy {

namespace {

OfferSystem* gOfferSystem = nullptr;

GamePlay::PlayerProfile* Profile() { return GamePlay::PlayerProfile::GetProfile(); }

}  // namespace

// When set, this makes the offer's widget in place of OfferWindow.
std::function<Kivo::Widget*(const OfferPtr&)> OfferSystem::sMakeWindow;

OfferSystem* OfferSystem::GetInstance() {
  if (!gOfferSystem) {
    gOfferSystem = new OfferSystem;
    ::OfferSystem::SetInstance(gOfferSystem);
  }
  return gOfferSystem;
}

OfferSystem* OfferSystem::Existing() { return gOfferSystem; }

void OfferSystem::Shutdown() {
  if (!gOfferSystem) return;
  ::OfferSystem::SetInstance(nullptr);
  delete gOfferSystem;
  gOfferSystem = nullptr;
}

OfferSystem::OfferSystem() {
  mCheckDelay = Kivo::DataManager::getInstance()->getTimeCheckDelay();
  // The focus and data events have no name here because Event handles them itself and they choose
  // no offer.
  mEventNames = {{OSE_CHECK_OFFER, "CheckOffer"},
                 {OSE_EXIT_TO_MAP, "PlayerExitToMap"},
                 {OSE_EXIT_TO_MAP_AFTER_3_LOSS, "PlayerExitToMapAfter3Loss"},
                 {OSE_EXIT_TO_MAP_AFTER_3_WINS, "PlayerExitToMapAfter3Wins"},
                 {OSE_NOT_ENOUGH_MONEY_SHOP, "NotEnoughMoneyShop"},
                 {OSE_NOT_ENOUGH_MONEY_MOVES, "NotEnoughMoneyMoves"},
                 {OSE_NOT_ENOUGH_MONEY_LIVES, "NotEnoughMoneyLives"},
                 {OSE_NOT_ENOUGH_MONEY_POWERUP, "NotEnoughMoneyPowerup"}};
  ParseData();
  // Without a parsed file the list is empty, and checking against it would wipe the current offer
  // stored in the profile.
  if (mParsed) CheckCurrentOffer();
  CheckCloudData();
}

OfferSystem::~OfferSystem() = default;

void OfferSystem::Event(EOfferSystemEvent event) {
  if (event == OSE_GOT_FOCUS) {
    CheckCloudData();
  } else if (event == OSE_DATA_RECEIVED) {
    ParseData();
    CheckCurrentOffer();
  } else if (event >= OSE_CHECK_OFFER && event <= OSE_NOT_ENOUGH_MONEY_POWERUP) {
    CheckOffers(event);
  }
}

void OfferSystem::ParseData() {
  const std::string path = Kivo::KivoStringToString(Kivo::GetAppDataFolder()) + kOffersFile;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = Kivo::TInstances::GetTInst().LoadFile(path, doc);
  // The old list is cleared after this test, so a file that fails to load leaves the earlier
  // offers in use.
  if (!parsed) {
    MPTK::logMessage("offers.xml load error: %s", parsed.description());
    return;
  }
  mOffers.clear();
  for (pugi::xml_node element = doc.child("offers").first_child(); element;
       element = element.next_sibling()) {
    // Comments and text between the elements are nodes too and are passed over.
    if (element.type() != pugi::node_element) continue;
    auto offer = std::make_shared<Offer>();
    if (Offer::Read(element, offer.get())) mOffers.push_back(offer);
  }
  RefreshOfferStartTime();
  mParsed = true;
  // The choices point at records of the old list, so they are dropped. CheckCurrentOffer can bring
  // the timed one back from the profile, but a one-time offer has to be triggered again.
  mCurrentTimed.reset();
  mPendingOneTime.reset();
  mLimitedTimeOffer = false;
  mShowTimed = mShowOneTime = false;
}

// Drops stored showing times whose offer is no longer in the list. The profile is cleared as a
// whole, so the times to keep are collected first and written back after it: with a and b stored
// and b and c in the list, b alone remains.
void OfferSystem::RefreshOfferStartTime() {
  GamePlay::PlayerProfile* profile = Profile();
  std::map<std::string, unsigned> kept;
  for (const OfferPtr& offer : mOffers) {
    const unsigned stored = profile->GetOfferStartTime(offer->id);
    if (stored != 0) kept[offer->id] = stored;
  }
  profile->ClearOfferStartTime();
  for (const auto& entry : kept) profile->SetOfferStartTime(entry.first, entry.second);
}

void OfferSystem::CheckCloudData() {
  const long long now = ServerSeconds();
  // With the last check at 1000 and a delay of 300, the next requests go out at 1301, since 1300
  // still returns. Both requests share this one time.
  if (mLastCloudCheck + mCheckDelay >= now) return;
  CloudData::GetInstance()->GetAction("offers", "offers", true);
  CloudData::GetInstance()->GetAction("bank_action", "bank_global", true);
  mLastCloudCheck = now;
}

void OfferSystem::CheckCurrentOffer() {
  GamePlay::PlayerProfile* profile = Profile();
  const std::string current = profile->GetCurrentOffer();
  if (current.empty()) return;
  const long long now = ServerSeconds();
  for (const OfferPtr& offer : mOffers) {
    if (offer->id != current || !offer->IsTimed() || !offer->RestorableAt(now)) continue;
    mCurrentTimed = offer;
    mLoader.LoadOffer(offer);
    // One loader: the first match is the one restored.
    break;
  }
  // The stored id matches no running timed offer, so it is forgotten and another one can be
  // chosen.
  if (!mCurrentTimed) {
    mLimitedTimeOffer = false;
    profile->SetCurrentOffer("");
  }
}

void OfferSystem::CheckOffers(EOfferSystemEvent event) {
  const long long now = ServerSeconds();
  auto name = mEventNames.find(event);
  if (name == mEventNames.end()) return;
  GamePlay::PlayerProfile* profile = Profile();
  // The first offer that passes wins, so the order in the file is the priority, and one event
  // chooses no more than one offer.
  for (const OfferPtr& offer : mOffers) {
    if (!offer->ChoosableAt(now) || offer->trigger != name->second) continue;
    if (!offer->segment.IsUserInSegment()) continue;
    if (offer->IsTimed()) {
      // Passing on instead of returning lets a one-time offer further down still be chosen while a
      // timed one runs.
      if (mCurrentTimed) continue;
      mCurrentTimed = offer;
      profile->SetCurrentOffer(offer->id);
      mLoader.LoadOffer(offer);
      return;
    }
    if (mPendingOneTime) continue;
    const unsigned shown = profile->GetOfferStartTime(offer->id);
    // Shown at 1000 with a delay of 600, an offer can come again from 1601. The sum is made in 64
    // bits so that it cannot wrap.
    const bool chosen =
        shown == 0 || (offer->delay != 0 && int64_t(shown) + int64_t(offer->delay) < now);
    if (!chosen) continue;
    mPendingOneTime = offer;
    mLoader.LoadOffer(offer);
    return;
  }
}

void OfferSystem::Update() {
  mLoader.Update();
  const long long now = ServerSeconds();
  // The end itself still counts as running, so an offer ending at 2000 is dropped at 2001. The
  // loader is emptied even if it holds the one-time offer, which is loaded again further down.
  if (mCurrentTimed && !mCurrentTimed->KeptAt(now)) {
    Profile()->SetCurrentOffer("");
    mCurrentTimed.reset();
    mLimitedTimeOffer = false;
    mShowTimed = false;
    mLoader.Reset();
  }
  // One loader serves both chosen offers: once it holds neither one still
  // to be made ready, it takes up the other, so the later choice never
  // leaves the earlier one waiting for good.
  const OfferPtr& loading = mLoader.Loading();
  // Say a timed offer is chosen while a one-time offer is loading and takes over the loader. Once
  // the timed one is ready mLimitedTimeOffer is set, the loader counts as free on the next update,
  // and the one-time offer is loaded anew.
  const bool loaderBusy = loading && ((loading == mCurrentTimed && !mLimitedTimeOffer) ||
                                      (loading == mPendingOneTime && !mShowOneTime));
  if (!loaderBusy) {
    if (mCurrentTimed && !mLimitedTimeOffer)
      mLoader.LoadOffer(mCurrentTimed);
    else if (mPendingOneTime && !mShowOneTime && loading != mPendingOneTime)
      mLoader.LoadOffer(mPendingOneTime);
  }
  // isLoaded speaks for whichever offer the loader holds, so its owner is checked before either
  // choice is marked ready.
  const bool timedLoading = mCurrentTimed && mLoader.Loading() == mCurrentTimed;
  if (timedLoading && !mLimitedTimeOffer && mLoader.isLoaded()) {
    // mLimitedTimeOffer stays set while the offer runs, whereas mShowTimed is a request for one
    // showing. ShowLimitedTimeOffer can therefore raise the window again without loading.
    mLimitedTimeOffer = true;
    mShowTimed = true;
  }
  const bool oneTimeLoading = mPendingOneTime && mLoader.Loading() == mPendingOneTime;
  if (oneTimeLoading && !mShowOneTime && mLoader.isLoaded()) mShowOneTime = true;

  // The timed offer goes first, and a one-time offer waits until that request is served, so one
  // update queues at most one window.
  if (mShowTimed) {
    if (mCurrentTimed && TryShow(mCurrentTimed)) mShowTimed = false;
  } else if (mShowOneTime) {
    if (mPendingOneTime && TryShow(mPendingOneTime)) {
      mShowOneTime = false;
      // The time is recorded when the window is queued, not when the offer is chosen, so an offer
      // that was never shown does not use up its turn. The id is read before the pointer is let
      // go.
      Profile()->SetOfferStartTime(mPendingOneTime->id, static_cast<unsigned>(now));
      mPendingOneTime.reset();
    }
  }
}

Kivo::Widget* OfferSystem::MakeWindow(const OfferPtr& offer) {
  if (sMakeWindow) return sMakeWindow(offer);
  // The window gets a bare pointer. The share TryShow puts in mLastShown keeps the record alive
  // when ParseData clears the list, until another offer is shown.
  return new Kivo::OfferWindow(offer.get());
}

// Answers false while the map cannot take a window. The caller then leaves its flag set, so the
// attempt is repeated on the next update.
bool OfferSystem::TryShow(const OfferPtr& offer) {
  Kivo::Scene* scene = Kivo::Scene::GetCurrent();
  if (!scene || !scene->IsWindowQueueIdle() || scene->mBusy || !scene->CheckEventList())
    return false;
  auto* event = new sEvent;
  event->type = EVENT_OFFER;
  event->priority = 5;
  scene->AddEvent(event);
  QueueWindow(*scene, offer);
  mLastShown = offer;
  return true;
}

void OfferSystem::QueueWindow(Kivo::Scene& scene, const OfferPtr& offer) {
  Kivo::TInstances::GetTInst().pushWindowList(L"offerwindow", 1);
  scene.Push_to_queue(L"offerwindow", MakeWindow(offer), &scene);
  Kivo::EventHud::SetMark(scene, Kivo::EventHud::kOfferMark, true);
}

void OfferSystem::ShowLimitedTimeOffer() {
  if (mLimitedTimeOffer) mShowTimed = true;
}

// Queues the last window again without the idle tests of TryShow and without recording a new
// showing time.
void OfferSystem::ShowLastOffer() {
  Kivo::Scene* scene = Kivo::Scene::GetCurrent();
  if (!scene || !mLastShown) return;
  QueueWindow(*scene, mLastShown);
}

// Start-up and shut-down hooks.
void CreateOffers() { OfferSystem::GetInstance(); }
void OfferEvent(int event) {
  // Existing is used so that an event before start-up or after shut-down does not create the
  // system.
  if (OfferSystem* offers = OfferSystem::Existing()) offers->Event(static_cast<EOfferSystemEvent>(event));
}
void ShutdownOffers() { OfferSystem::Shutdown(); }

}  // namespace economy
