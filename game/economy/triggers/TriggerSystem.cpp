/*
 * Builds the triggers named in an XML file, hands them events and elapsed time, and sends their
 * analytics to installed callbacks or to MPromo. Create replaces a running system, fills the new
 * one through Init and only then installs it as the global ::TriggerSystem. After that Update and
 * Event walk the same map, in order of type name. Shutdown undoes the installation before it frees
 * the object.
 */
#include "game/economy/triggers/TriggerSystem.h"

#include <pugixml.hpp>

#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/triggers/ConversionTriggers.h"
#include "game/economy/triggers/OfferTriggers.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace economy {

namespace {

TriggerReports& Reports() {
  static TriggerReports reports;
  return reports;
}

TriggerSystem*& Instance() {
  static TriggerSystem* instance = nullptr;
  return instance;
}

template <class T>
std::unique_ptr<Trigger> Make(const std::string& type) {
  return std::make_unique<T>(type);
}

}  // namespace

void SetTriggerReports(const TriggerReports& reports) { Reports() = reports; }

// A callback set through SetTriggerReports replaces the MPromo call; the event never goes to both.
// The two payload functions below choose in the same way.
void SwrveEvent(const std::string& name) {
  if (Reports().swrveEvent) return Reports().swrveEvent(name);
  MPromo::SwrveSendEvent(name);
}

void SwrveEventPayload(const std::string& name, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values) {
  if (Reports().swrvePayload) return Reports().swrvePayload(name, keys, values);
  MPromo::SwrveSendEventPayload(name, keys, values);
}

void UpsightEventPayload(const std::string& name, const std::string& s1, const std::string& s2,
                         const std::string& s3, const std::string& s4, const std::string& s5) {
  if (Reports().upsightPayload) return Reports().upsightPayload(name, s1, s2, s3, s4, s5);
  MPromo::UpsightSendEventPayload(name, s1, s2, s3, s4, s5, {}, {});
}

TriggerSystem* TriggerSystem::Get() { return Instance(); }

void TriggerSystem::Create() {
  Shutdown();
  Instance() = new TriggerSystem;
  Instance()->Init();
  ::TriggerSystem::SetInstance(Instance());
}

// Does nothing when no system exists, so Create can call it first every time. The global pointer
// is cleared before the delete, otherwise it would point to a freed object.
void TriggerSystem::Shutdown() {
  if (!Instance()) return;
  ::TriggerSystem::SetInstance(nullptr);
  delete Instance();
  Instance() = nullptr;
}

TriggerSystem::~TriggerSystem() = default;

std::unique_ptr<Trigger> TriggerSystem::CreateTrigger(const std::string& type) {
  using Maker = std::unique_ptr<Trigger> (*)(const std::string&);
  // Keys must match the type attribute in the XML exactly, including case. A type absent from this
  // table gives null, and Init skips that node.
  static const std::map<std::string, Maker> kMakers = {
      {"PlayerExitToMap", &Make<TriggerPlayerExitToMap>},
      {"PlayerExitToMapAfter3Loss", &Make<TriggerPlayerExitToMapAfter3Loss>},
      {"PlayerExitToMapAfter3Wins", &Make<TriggerPlayerExitToMapAfter3Wins>},
      {"NotEnoughMoneyShop", &Make<TriggerNotEnoughMoneyShop>},
      {"NotEnoughMoneyMoves", &Make<TriggerNotEnoughMoneyMoves>},
      {"NotEnoughMoneyLives", &Make<TriggerNotEnoughMoneyLives>},
      {"NotEnoughMoneyPowerup", &Make<TriggerNotEnoughMoneyPowerup>},
      {"BuyToWin", &Make<TriggerBuyToWin>},
      {"BuyToGetStars", &Make<TriggerBuyToGetStars>},
      {"BuyToBeatScore", &Make<TriggerBuyToBeatScore>},
  };
  auto it = kMakers.find(type);
  return it == kMakers.end() ? nullptr : it->second(type);
}

void TriggerSystem::Init() {
  mTriggers.clear();
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  pugi::xml_document doc;
  const pugi::xml_parse_result result =
      inst.LoadFile(inst.ConvertXmlFileName("properties/triggers"), doc);
  if (!result) {
    MPTK::logMessage("triggers.xml load error: %s", result.description());
    return;
  }
  for (pugi::xml_node node : doc.child("triggers").children()) {
    if (node.type() != pugi::node_element) continue;
    std::unique_ptr<Trigger> trigger = CreateTrigger(node.attribute("type").as_string());
    if (!trigger) continue;
    for (pugi::xml_attribute a : node.attributes()) {
      // The type has already chosen the class; the other attributes go to the trigger as text, and
      // Load runs once all of them are set.
      if (std::string(a.name()) == "type") continue;
      trigger->SetData(a.name(), a.value());
    }
    trigger->Load();
    const std::string type = trigger->Type();
    // One trigger is kept per type: a later node of the same type replaces the earlier one.
    mTriggers[type] = std::move(trigger);
  }
}

void TriggerSystem::Update() {
  const uint32_t now = AppMilliseconds();
  const bool first = !mHaveClock;
  // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to 4 it
  // gives 10.
  const uint32_t elapsed = now - mLastClock;
  mHaveClock = true;
  mLastClock = now;
  // The first call only records the clock, because there is no earlier reading to measure from.
  if (first) return;
  for (auto& t : mTriggers) t.second->Update(elapsed);
}

void TriggerSystem::Event(TriggerEvent event) {
  for (auto& t : mTriggers) t.second->Event(event);
}

Trigger* TriggerSystem::Find(const std::string& type) const {
  auto it = mTriggers.find(type);
  return it == mTriggers.end() ? nullptr : it->second.get();
}

}  // namespace economy
