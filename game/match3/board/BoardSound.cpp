#include "game/match3/board/BoardSound.h"

#include "halvex/core/MPTK.h"

namespace match3 {
namespace {
SoundPlayer& Player() {
  static SoundPlayer player;
  return player;
}
}  // namespace

void SetSoundPlayer(SoundPlayer player) { Player() = std::move(player); }

void PlaySound(const std::string& name) {
  if (Player()) {
    Player()(name);
  } else {
    MPTK::logMessage("SOUND %s (no player)", name.c_str());
  }
}
}  // namespace match3
