// The trigger system: the triggers of "properties/triggers", each fed every
// game event and the frame's elapsed application time. It installs itself
// as the triggers the level and the windows reach. Frame thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/triggers/Trigger.h"

namespace economy {

// Where the triggers' analytics go; members left empty go to the platform's
// analytics services.
struct TriggerReports {
  std::function<void(const std::string&)> swrveEvent;
  std::function<void(const std::string&, const std::vector<std::string>&,
                     const std::vector<std::string>&)>
      swrvePayload;
  std::function<void(const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, const std::string&)>
      upsightPayload;
};
void SetTriggerReports(const TriggerReports& reports);
void SwrveEvent(const std::string& name);
void SwrveEventPayload(const std::string& name, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values);
void UpsightEventPayload(const std::string& name, const std::string& s1, const std::string& s2,
                         const std::string& s3, const std::string& s4, const std::string& s5);

class TriggerSystem : public ::TriggerSystem {
 public:
  // The system the game made (null before the start-up and after the
  // shut-down).
  static TriggerSystem* Get();
  // Makes the system, reads its triggers and installs it.
  static void Create();
  static void Shutdown();

  TriggerSystem() = default;
  ~TriggerSystem() override;

  // Reads the triggers file; a broken file leaves no triggers.
  void Init();
  // Reads the application clock and hands the time since the last frame to
  // every trigger.
  void Update();
  void Event(TriggerEvent event) override;

  static std::unique_ptr<Trigger> CreateTrigger(const std::string& type);

  Trigger* Find(const std::string& type) const;
  size_t Count() const { return mTriggers.size(); }

 private:
  std::map<std::string, std::unique_ptr<Trigger>> mTriggers;
  bool mHaveClock = false;
  uint32_t mLastClock = 0;
};

}  // namespace economy
