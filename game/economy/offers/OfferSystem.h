// The special offers: read from the downloaded "action/offers.xml", chosen
// when their event comes inside their time window for a player of their
// segment, prepared by the loader and shown on the map once it is idle. At
// most one timed and one one-time offer are chosen at a time; the timed one
// is remembered in the profile and survives a restart. Made at start-up,
// installed as the contract's offer system; frame thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/offers/Offer.h"
#include "game/economy/offers/OfferLoader.h"

namespace Kivo {
class Scene;
class Widget;
}

namespace economy {

class OfferSystem : public ::OfferSystem {
 public:
  static constexpr const char* kOffersFile = "action/offers.xml";

  // Made and installed on first use.
  static OfferSystem* GetInstance();
  // Null when none has been made.
  static OfferSystem* Existing();
  static void Shutdown();

  OfferSystem();
  ~OfferSystem() override;

  void Event(EOfferSystemEvent event);
  void Update();
  bool HaveLimitedTimeOffer() const { return mLimitedTimeOffer; }
  // The running timed offer while it is loaded, else null.
  OfferPtr GetLimitedTimeOffer() const { return mLimitedTimeOffer ? mCurrentTimed : nullptr; }
  void ShowLimitedTimeOffer();
  void ShowLastOffer();
  void OfferFileReceived(std::string name) { mLoader.FileReceived(std::move(name)); }
  void OfferImageReceived(std::string name) { mLoader.ImageReceived(std::move(name)); }

  // The contract's entry points.
  void OnShowLastOffer() override { ShowLastOffer(); }
  void OnEvent(int event) override { Event(static_cast<EOfferSystemEvent>(event)); }
  void OnOfferFile(const std::string& name) override { OfferFileReceived(name); }
  void OnOfferImage(const std::string& name) override { OfferImageReceived(name); }
  void OnUpdate() override { Update(); }
  bool HasLimitedTimeOffer() override { return HaveLimitedTimeOffer(); }
  void OnShowLimitedTimeOffer() override { ShowLimitedTimeOffer(); }

  // What the map, the HUD and tests read.
  const std::vector<OfferPtr>& Offers() const { return mOffers; }
  const OfferPtr& CurrentTimedOffer() const { return mCurrentTimed; }
  const OfferPtr& PendingOneTimeOffer() const { return mPendingOneTime; }
  const OfferPtr& LastShownOffer() const { return mLastShown; }
  OfferLoader& Loader() { return mLoader; }
  bool Parsed() const { return mParsed; }
  bool ShowTimedWindow() const { return mShowTimed; }
  bool ShowOneTimeWindow() const { return mShowOneTime; }

  // Makes the window of an offer; the offer window unless a test sets its
  // own.
  static std::function<Kivo::Widget*(const OfferPtr&)> sMakeWindow;

 private:
  void ParseData();
  void RefreshOfferStartTime();
  void CheckCloudData();
  void CheckCurrentOffer();
  void CheckOffers(EOfferSystemEvent event);
  // False while the map is not there or not idle.
  bool TryShow(const OfferPtr& offer);
  static Kivo::Widget* MakeWindow(const OfferPtr& offer);
  // Queues the offer's window on the scene and marks the HUD's offer button.
  void QueueWindow(Kivo::Scene& scene, const OfferPtr& offer);

  int mCheckDelay = 0;
  std::vector<OfferPtr> mOffers;
  OfferPtr mCurrentTimed;
  OfferPtr mPendingOneTime;
  std::map<int, std::string> mEventNames;
  bool mShowTimed = false;
  bool mShowOneTime = false;
  long long mLastCloudCheck = 0;
  bool mParsed = false;
  bool mLimitedTimeOffer = false;
  OfferPtr mLastShown;
  OfferLoader mLoader;
};

}  // namespace economy
