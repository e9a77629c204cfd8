/*
 * Lays out the options badge with its fold-out buttons and flips sound effects and music. The
 * switches keep no state of their own: each reads the current volume, sets the opposite and
 * changes the button's picture to match.
 */
#include "game/shell/windows/OptionsButtons.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"

namespace Kivo {

void PlaceOptionsFoldOut(ZX5Button& options, std::initializer_list<FoldOutEntry> entries,
                         const std::map<std::string, int>& layout) {
  const int w = options.mImage ? options.mImage->GetWidth() : 0;
  const int h = options.mImage ? options.mImage->GetHeight() : 0;
  const int W = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
  const int H = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
  int cx, cy;
  // On a phone options_y counts up from the bottom edge: height 640, badge 80 high and options_y
  // 10 give cy = 590. Elsewhere options_x counts in from the right edge in the same way.
  if (TInstances::GetTInst().mIsPhone) {
    cx = Settings::Number(layout, "options_x");
    cy = H - h / 2 - Settings::Number(layout, "options_y");
  } else {
    cx = W - w / 2 - Settings::Number(layout, "options_x");
    cy = Settings::Number(layout, "options_y");
  }
  options.SetCoordinates(cx, cy, 0);
  for (const FoldOutEntry& e : entries) {
    if (!e.button) continue;
    e.button->SetCoordinates(cx + Settings::Number(layout, e.x), cy + Settings::Number(layout, e.y), 0);
    e.button->SetEnabled(false);
    e.button->mVisible = false;
  }
}

void ToggleSoundEffects(ZX5Button& sound) {
  if (!gKivoAppBase) return;
  // "on" is the new state. The old level is not remembered: 40 goes to 0, then to 100.
  const bool on = gKivoAppBase->GetSfxVolume() == 0;
  gKivoAppBase->SetSfxVolume(on ? 100 : 0);
  sound.mImage = StageArt::SharedImage(on ? optionsart::kSound : optionsart::kSoundMute);
}

void ToggleMusic(ZX5Button& music) {
  TSoundSystem* system = TSoundSystem::GetInstance();
  // Without an app the music counts as off, so it is switched on.
  const bool on = !(gKivoAppBase && gKivoAppBase->GetMusicVolume() != 0);
  system->SetMusicVolume(on ? system->getCurrentMusicVolume() : 0);
  music.mImage = StageArt::SharedImage(on ? optionsart::kMusic : optionsart::kMusicMute);
}

}  // namespace Kivo
