// The save-file reader over arbitrary bytes: the form is told apart, the
// text parsed, and what reads as a profile document is applied to a profile
// that has no folder to write to. Nothing may crash or throw, and an applied
// document must write out as text that parses again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <json/json.h>

#include "game/profile/PlayerProfile.h"

namespace {

class NoFolderProfile : public GamePlay::PlayerProfile {
 protected:
  std::string AppDataFolder() override { return std::string(); }
  bool DeveloperMode() override { return false; }
  std::string RunningVersion() override { return "1.5.1"; }
};

const std::string& InputPath() {
  static const std::string path =
      "/tmp/fuzz_profile_file." + std::to_string(static_cast<long>(::getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    std::ifstream in(InputPath(), std::ios::binary);
    const auto read = GamePlay::PlayerProfile::NormalizeData(in);
    const size_t marker = size > 0 && data[0] == 0xFF ? 1 : 0;
    const size_t end = read.first == "true" ? 1 : 0;
    if (read.second.size() + marker + end != size) std::abort();
  }
  Json::Value document;
  if (!GamePlay::PlayerProfile::ReadSaveFile(InputPath(), document)) return 0;
  NoFolderProfile profile;
  profile.LoadProfile(document);
  if (profile.SaveProfile()) std::abort();  // no folder: nothing may be written
  const std::string text = Json::StyledWriter().write(profile.GetDocument());
  Json::Value again;
  if (!Json::Reader().parse(text, again)) std::abort();
  return 0;
}
