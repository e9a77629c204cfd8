// The options badge and its fold-out as the level HUD and the map HUD both
// show them: the badge's place (bottom corner on phones, top right
// elsewhere), the fold-out's buttons at offsets from it, and the sound and
// music switches with the pictures that say their state.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

namespace Kivo {

class ZX5Button;

// The options badge's and its fold-out's pictures.
namespace optionsart {
constexpr const char* kOptions = "images/commons/lower_interface/options";
constexpr const char* kSound = "images/commons/lower_interface/options_sound";
constexpr const char* kSoundMute = "images/commons/lower_interface/options_sound_mute";
constexpr const char* kMusic = "images/commons/lower_interface/options_music";
constexpr const char* kMusicMute = "images/commons/lower_interface/options_music_mute";
constexpr const char* kExit = "images/commons/lower_interface/options_exit";
}  // namespace optionsart

struct FoldOutEntry {
  ZX5Button* button;  // may be null: skipped
  const char* x;
  const char* y;
};

// Places the badge from "options_x"/"options_y" and each entry at its
// offset keys from the badge's centre, hidden and off.
void PlaceOptionsFoldOut(ZX5Button& options, std::initializer_list<FoldOutEntry> entries,
                         const std::map<std::string, int>& layout);
// Sound effects off (0) or on (100), the button's picture to match.
void ToggleSoundEffects(ZX5Button& sound);
// Music off or back at the sound system's volume, the picture to match.
void ToggleMusic(ZX5Button& music);

}  // namespace Kivo
