// The board's sounds go through one player the game's sound system installs;
// until one is installed a sound is only logged, so a board runs headless.
#pragma once

#include <functional>
#include <string>

namespace match3 {
using SoundPlayer = std::function<void(const std::string& name)>;
void SetSoundPlayer(SoundPlayer player);
void PlaySound(const std::string& name);
}  // namespace match3
