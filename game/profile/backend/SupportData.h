// Grants support staff store in the backend class "Support" for one device:
// asked for once a start, applied to the profile and saved with the ids of
// the records applied, and only then deleted on the backend. An id stays in
// the profile until its delete is confirmed, so a record that comes again
// (the delete failed, or the game stopped before it) is deleted and never
// granted twice.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/profile/backend/QueryManager.h"

class SupportData : public IQueryCallbackListener {
 public:
  // Where a grant has got to, for tests that stop the process there.
  enum class Step {
    Granted,  // applied to the profile in memory, nothing saved
    Saved,    // saved with the records' ids, the delete not sent yet
    Deleted,  // the delete confirmed, the ids not yet forgotten
  };
  using StepHook = void (*)(Step);

  static SupportData* GetInstance();
  static void Shutdown();

  // Asks for this device's records; nothing without a device object id.
  void CheckSupportData();
  void CheckCallback(int id, std::string answer);
  void DeleteCallback(int id, std::string answer);

  static void SetStepHook(StepHook hook);

 private:
  SupportData() = default;
  void SendDelete(const std::vector<std::string>& ids);

  static SupportData* sInstance;
  // The ids each delete on its way carries.
  std::map<int, std::vector<std::string>> mDeletes;
};
