// The named in-memory values: flags, integers and texts that screens hand
// each other. None of them reaches the document.
#include "game/profile/PlayerProfile.h"

namespace GamePlay {

void PlayerProfile::SetBoolValue(const std::string& name, bool value) { mFlags[name] = value; }

// Looks up with find, since operator[] would add a false entry and HaveBoolValue would then report
// the name as set.
bool PlayerProfile::GetBoolValue(const std::string& name, bool) {
  auto it = mFlags.find(name);
  return it != mFlags.end() && it->second;
}

// Tells a flag stored as false from one never set; GetBoolValue answers false for both.
bool PlayerProfile::HaveBoolValue(const std::string& name) { return mFlags.count(name) != 0; }
void PlayerProfile::RemoveBoolValue(const std::string& name) { mFlags.erase(name); }

void PlayerProfile::SetIntegerValue(const std::string& name, int value) { mIntegers[name] = value; }

int PlayerProfile::GetIntegerValue(const std::string& name, int fallback) {
  auto it = mIntegers.find(name);
  return it == mIntegers.end() ? fallback : it->second;
}

void PlayerProfile::RemoveIntegerValue(const std::string& name) { mIntegers.erase(name); }

void PlayerProfile::SetStringValue(const std::string& name, const Kivo::KivoString& value) {
  mTexts[name] = value;
}

// Returns a copy, so the result outlives a temporary fallback and a later change or removal of the
// entry.
Kivo::KivoString PlayerProfile::GetStringValue(const std::string& name, const Kivo::KivoString& fallback) {
  auto it = mTexts.find(name);
  return it == mTexts.end() ? fallback : it->second;
}

void PlayerProfile::RemoveStringValue(const std::string& name) { mTexts.erase(name); }

// Each type has its own map, so one name can hold a flag, an integer and a text at once; all three
// must be cleared.
void PlayerProfile::ClearAllValues() {
  mFlags.clear();
  mIntegers.clear();
  mTexts.clear();
}

}  // namespace GamePlay
