/*
 * Passes a sound's name to the installed player if one is set, and otherwise to the TSoundSystem
 * singleton with false as second argument.
 */
#include "game/match3/board/BoardSound.h"

#include "game/foundation/sound/TSoundSystem.h"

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
    TSoundSystem::GetInstance()->PlaySound(name, false);
  }
}
}  // namespace match3
