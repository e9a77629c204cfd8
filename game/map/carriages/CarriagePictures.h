// The carriage pictures, one folder per carriage level ("images/carriages/
// <level + 1>/body" and "wheel"), and the layout numbers that place them;
// shared by the map's carriages and the carriage sprites other screens show.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/shell/contract/ShellServices.h"

class TSprite;

namespace Kivo {
namespace carriages {

// The shared picture of that name; empty when it cannot be loaded.
SharedItemRef<KivoImage> Picture(const std::string& name);
std::string BodyName(int folder);
std::string WheelName(int folder);
bool HasBody(int folder);
// A carriage level whose body picture is missing shows the highest one the
// player's built chests give that has a picture: the chests' levels are
// tried from the highest down. `level` itself when none has one.
int BuiltLevelWithPicture(int level);
// The layout number of a key made printf-style.
int Key(const Settings::Numbers& layout, const char* format, int a, int b = 0);
int PictureWidth(const SharedItemRef<KivoImage>& picture);
// SceneRoradu::CreateCarriage for map code that sees the frame's own
// header, which cannot sit beside the carriage contract's.
std::shared_ptr<::TSprite> CarriageTree(bool fallbackToBuilt, int carriageLevel, bool withShadow, bool withAvatar);
int PictureHeight(const SharedItemRef<KivoImage>& picture);

}  // namespace carriages
}  // namespace Kivo
