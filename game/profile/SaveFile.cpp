// "player.prf": the styled document, scrambled unless in developer mode,
// written whole to a temporary file and renamed over the old one, which is
// kept as "player.prf.last". A file that cannot be read is set aside as
// "player.prf.bad", never overwritten.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "KivoRavez/util/PathUtils.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MStartupJson.h"

namespace GamePlay {

namespace {
// One hook for the whole process, shared by all profiles; null means no calls.
PlayerProfile::SaveStepHook gSaveStepHook = nullptr;

void Reached(PlayerProfile::SaveStep step) {
  if (gSaveStepHook) gSaveStepHook(step);
}

// Exactly two elements, a string or null and then an object or null. [null, null] passes, [1, {}]
// does not.
bool IsRecordPair(const Json::Value& pair) {
  return pair.isArray() && pair.size() == 2 && (pair[0].isString() || pair[0].isNull()) &&
         (pair[1].isObject() || pair[1].isNull());
}
}  // namespace

void PlayerProfile::SetSaveStepHook(SaveStepHook hook) { gSaveStepHook = hook; }

// The marker goes in after the loop, so it stays unscrambled and NormalizeData can recognise it.
// Don't call this twice on one text: NormalizeData takes off a single layer.
void PlayerProfile::ConvertData(std::string& text) {
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
  text.insert(text.begin(), static_cast<char>(kScrambleMarker));
}

// Reads from the start wherever the stream stood. The first result is "true" or "false" for
// whether the end marker was there, the second the plain text.
std::pair<std::string, std::string> PlayerProfile::NormalizeData(std::ifstream& in) {
  in.clear();
  in.seekg(0, std::ios::beg);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t n = bytes.size();
  const bool scrambled = n > 0 && static_cast<unsigned char>(bytes[0]) == kScrambleMarker;
  const size_t begin = scrambled ? 1 : 0;
  // Tested on the raw byte, before unscrambling. Comparing with begin keeps a file that holds only
  // the scramble marker from having that byte taken for an end marker too.
  const bool ended = n > begin && static_cast<unsigned char>(bytes[n - 1]) == kEndMarker;
  // With 10 bytes and both markers this takes 8 bytes from index 1.
  std::string text = bytes.substr(begin, n - begin - (ended ? 1 : 0));
  if (scrambled)
    for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
  return {ended ? "true" : "false", text};
}

bool PlayerProfile::IsProfileDocument(const Json::Value& document) {
  return document.isObject() && IsRecordPair(document["Device"]) &&
         IsRecordPair(document["Progress"]);
}

// The document is assigned only on success. False does not tell a missing file from an unreadable
// one.
bool PlayerProfile::ReadSaveFile(const std::string& path, Json::Value& document) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text = NormalizeData(in).second;
  Json::Value parsed;
  if (!MStartupJson::parse(text.data(), text.size(), parsed) || !IsProfileDocument(parsed))
    return false;
  document = std::move(parsed);
  return true;
}

// The rename replaces an earlier ".bad" file, so only the latest is kept. Failure is only logged.
void PlayerProfile::SetAside(const std::string& path) {
  const std::string bad = path + ".bad";
  if (std::rename(path.c_str(), bad.c_str()) == 0)
    MPTK::logMessage("TProfile: unreadable %s kept as %s", path.c_str(), bad.c_str());
  else
    MPTK::logMessage("TProfile: cannot set %s aside (%s)", path.c_str(), std::strerror(errno));
}

bool PlayerProfile::KeepLastCopy(const std::string& path) {
  // A hard link keeps the old file's bytes without copying them; the
  // rename makes the new copy replace the old one in one step.
  const std::string last = path + ".last";
  // link fails if its target exists, so it goes to a fresh name that is then renamed. When both
  // names already lead to the same file, rename succeeds but leaves the temporary one, which the
  // next call's unlink removes.
  const std::string tmp = last + ".tmp";
  ::unlink(tmp.c_str());
  if (::link(path.c_str(), tmp.c_str()) == 0) {
    if (std::rename(tmp.c_str(), last.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
  }
  // Where links don't work, the bytes are copied instead.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Kivo::WriteFileAtomically(last, bytes.data(), bytes.size());
}

bool PlayerProfile::SaveProfile() {
  // Stops a profile that was never loaded from replacing a good file.
  if (mDocument.isNull() || !mLoaded) {
    MPTK::logMessage("TProfile::SaveProfile() - nothing to save. Abort action");
    return false;
  }
  Json::Value& progress = ProgressRecord();
  // ApplyItems prefers powerups found here, so a leftover would override the device's at the next
  // load.
  if (progress.isMember("Powerups") && !progress["Powerups"].isNull())
    progress.removeMember("Powerups");
  MPTK::logMessage("Start save profile.prf");
  const std::string folder = AppDataFolder();
  if (folder.empty() || !Kivo::MkDir(folder)) {
    MPTK::logMessage("TProfile::SaveProfile() - no app-data folder");
    return false;
  }
  std::string text = Json::StyledWriter().write(mDocument);
  if (!DeveloperMode()) ConvertData(text);
  Reached(SaveStep::TextReady);
  const std::string path = folder + "player.prf";
  // Comes before the write, while the path still holds the old file. Failure here does not stop
  // the save.
  if (Kivo::FileExists(path) && !KeepLastCopy(path))
    MPTK::logMessage("TProfile::SaveProfile() - cannot keep player.prf.last");
  Reached(SaveStep::LastCopyKept);
  // The new file has to arrive by rename: writing in place would also change the linked
  // "player.prf.last".
  if (!Kivo::WriteFileAtomically(path, text.data(), text.size())) {
    MPTK::logMessage("TProfile::SaveProfile() - cannot write player.prf");
    return false;
  }
  Reached(SaveStep::Written);
  return true;
}

void PlayerProfile::DeleteSaveFile() {
  const std::string folder = AppDataFolder();
  // Without a folder the names below would be relative to the working directory.
  if (folder.empty()) return;
  // The kept copy goes too: it would bring the deleted profile back.
  Kivo::RemoveFile(folder + "player.prf");
  Kivo::RemoveFile(folder + "player.prf.last");
}

}  // namespace GamePlay
