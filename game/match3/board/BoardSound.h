// The board's sounds, by their sound-table names, go to the game's sound
// system; a player installed here takes them instead (tests record them).
#pragma once

#include <functional>
#include <string>

namespace match3 {
using SoundPlayer = std::function<void(const std::string& name)>;
void SetSoundPlayer(SoundPlayer player);
void PlaySound(const std::string& name);
}  // namespace match3
