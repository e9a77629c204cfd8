/*
 * Turns a carriage's folder number into picture paths, loads those pictures through the app's
 * image manager and reads layout numbers under formatted keys. A failed lookup comes back as an
 * empty reference, which the size helpers measure as 0, so callers can go on without a picture.
 */
#include "game/map/carriages/CarriagePictures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/profile/PlayerProfile.h"

namespace Kivo {
namespace carriages {

SharedItemRef<KivoImage> Picture(const std::string& name) {
  if (!gKivoAppBase || !gKivoAppBase->GetImageManager()) return SharedItemRef<KivoImage>();
  SharedItemRef<KivoImage> picture = gKivoAppBase->GetImageManager()->GetSharedImage(name, "");
  return picture.Get() ? picture : SharedItemRef<KivoImage>();
}

std::string BodyName(int folder) { return "images/carriages/" + std::to_string(folder) + "/body"; }

std::string WheelName(int folder) { return "images/carriages/" + std::to_string(folder) + "/wheel"; }

bool HasBody(int folder) { return folder >= 1 && Picture(BodyName(folder)).Get() != nullptr; }

int BuiltLevelWithPicture(int level) {
  auto* profile = dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
  if (!profile) return level;
  std::vector<int> candidates;
  for (const Chest* chest : DataManager::getInstance()->getChests())
    if (profile->IsBuilded(chest->name)) candidates.push_back(chest->carriageLevel);
  // Level l is tested as folder l + 1. With built chests of levels 2, 5 and 5 and no body in
  // folder 6, both fives are dropped and 2 is returned if folder 3 has a body.
  while (!candidates.empty()) {
    auto highest = std::max_element(candidates.begin(), candidates.end());
    const int l = *highest;
    candidates.erase(highest);
    if (HasBody(l + 1)) return l;
  }
  return level;
}

// A format with one %d uses a and ignores b; a key over 63 characters is cut to fit the buffer.
int Key(const Settings::Numbers& layout, const char* format, int a, int b) {
  char key[64];
  std::snprintf(key, sizeof key, format, a, b);
  return Settings::Number(layout, key);
}

int PictureWidth(const SharedItemRef<KivoImage>& picture) {
  return picture.Get() ? picture.Get()->GetWidth() : 0;
}

int PictureHeight(const SharedItemRef<KivoImage>& picture) {
  return picture.Get() ? picture.Get()->GetHeight() : 0;
}

}  // namespace carriages
}  // namespace Kivo
