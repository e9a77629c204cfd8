// The carriage as a still sprite tree for screens other than the map.
#include <string>

#include "halvex/core/MPTK.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/map/contract/Carriages.h"
#include "game/match3/ui/FxSprites.h"
#include "game/profile/contract/Profile.h"
#include "game/social/contract/FriendRecord.h"

namespace Kivo {

namespace {

// The folder of a carriage level, stepped to one that has a body picture.
int PictureFolder(int folder, bool fallbackToBuilt) {
  if (carriages::HasBody(folder)) return folder;
  MPTK::logMessage("WARNING!!! ERROR LEVEL for carriage. Loading default skin");
  // Levels are one below folders, hence the - 1 and + 1: folder 7 asks for level 6, and a built
  // level 3 answers with folder 4. When no built chest has a picture, the same folder comes back.
  if (fallbackToBuilt) return carriages::BuiltLevelWithPicture(folder - 1) + 1;
  while (folder > 1 && !carriages::HasBody(folder)) --folder;
  // The walk down stops at folder 1 without testing whether it has a body, and a folder of 0 or
  // less comes back as it was.
  return folder;
}

// The framed default avatar (OwnDefaultAvatarFile) is that of a player
// without a picture of their own: a carriage shows the plain one instead.
bool IsFramedDefaultAvatar(KivoImage* picture) {
  const KivoString& file = picture->GetFilePath();
  if (file.empty()) return false;
  const KivoString ava = OwnDefaultAvatarFile();
  // The path may carry the .png ending or not, so both forms are compared.
  return file == ava + L".png" || file == ava;
}

std::shared_ptr<TSprite> Build(int folder, bool withShadow, bool withAvatar, std::shared_ptr<TSprite>* wheel1,
                               std::shared_ptr<TSprite>* wheel2) {
  const Settings::Numbers& list = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  // Folders below 1 have no pictures and borrow those of folder 1; `folder` itself stays as given
  // for the layout keys.
  const int pictures = folder < 1 ? 1 : folder;
  auto root = TSprite::Create(0);
  auto body = TSprite::Create(1, carriages::Picture(carriages::BodyName(pictures)));
  body->SetCenterAuto();
  root->AddChild(body);
  if (withAvatar) {
    SharedItemRef<KivoImage> picture;
    if (FBFriend* own = TInstances::GetTInst().mMyFriend.get()) picture = own->avatar.picture;
    // A picture without height counts as missing, since the scale below divides by the height.
    if (!picture.Get() || picture.Get()->GetHeight() <= 0 || IsFramedDefaultAvatar(picture.Get()))
      picture = carriages::Picture("images/map/ava");
    auto avatar = TSprite::Create(-1, picture);
    avatar->SetCenterAuto();
    const int at = folder < 1 ? 1 : folder;
    match3fx::SetPos(*avatar, static_cast<float>(carriages::Key(list, "level%d_ava_x", at)),
          static_cast<float>(carriages::Key(list, "level%d_ava_y", at)));
    const int h = carriages::PictureHeight(picture);
    if (h > 0) {
      // One factor for both axes keeps the proportions, and it is the height that is fitted: with
      // an ava_size of 60, a picture 120 high gets k = 0.5, whatever its width.
      const float k = static_cast<float>(Settings::Number(list, "ava_size")) / h;
      avatar->spec.transform.m00 *= k;
      avatar->spec.transform.m11 *= k;
    }
    // The avatar and the wheels hang from the body, so their layout positions are relative to it
    // and they follow when it moves.
    body->AddChild(avatar);
  }
  std::shared_ptr<TSprite> wheels[2];
  for (int i = 0; i < 2; ++i) {
    wheels[i] = TSprite::Create(0, carriages::Picture(carriages::WheelName(pictures)));
    wheels[i]->SetCenterAuto();
    const int x = folder == 0 ? carriages::Key(list, "level1_wheel_%d_x", i + 1)
                              : carriages::Key(list, "level%d_wheel_%d_x", folder, i + 1);
    match3fx::SetPos(*wheels[i], static_cast<float>(x), static_cast<float>(carriages::Key(list, "level%d_wheel_y", folder)));
    body->AddChild(wheels[i]);
  }
  // These are the very sprites in the tree, so a caller can turn the wheels without searching for
  // them; null means the caller does not want them.
  if (wheel1) *wheel1 = wheels[0];
  if (wheel2) *wheel2 = wheels[1];
  if (withShadow) {
    auto shadow = TSprite::Create(0, carriages::Picture("images/carriages/shadow"));
    const float bx = body->spec.transform.m20, by = body->spec.transform.m21;
    // The shadow gets no SetCenterAuto call, so half its width is taken off to bring its middle to
    // the body's x.
    match3fx::SetPos(*shadow, bx - shadow->GetTextureWidth() / 2,
          by + wheels[0]->spec.transform.m20 + wheels[0]->GetTextureHeight() / 2 - shadow->GetTextureHeight() / 2);
    root->AddChild(shadow);
  }
  return root;
}

}  // namespace

// Takes a level, while CreateCarriageDiff takes a folder: level 4 here is folder 5 there.
std::shared_ptr<TSprite> SceneRoradu::CreateCarriage(bool fallbackToBuilt, int carriageLevel, bool withShadow,
                                                     bool withAvatar) {
  return Build(PictureFolder(carriageLevel + 1, fallbackToBuilt), withShadow, withAvatar, nullptr, nullptr);
}

std::shared_ptr<TSprite> carriages::CarriageTree(bool fallbackToBuilt, int carriageLevel, bool withShadow,
                                                bool withAvatar) {
  return SceneRoradu::CreateCarriage(fallbackToBuilt, carriageLevel, withShadow, withAvatar);
}

void SceneRoradu::CreateCarriageDiff(bool fallbackToBuilt, std::shared_ptr<TSprite>* root,
                                     std::shared_ptr<TSprite>* wheel1, std::shared_ptr<TSprite>* wheel2, int folder,
                                     bool withShadow) {
  // Folder 0 stands for the player's own carriage: a profile level of 2 gives folder 3, and no
  // profile gives folder 1.
  if (folder == 0) {
    GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
    folder = (profile ? profile->GetCarriageLevel() : 0) + 1;
  }
  // The player's own folder may lack pictures as well as a given one.
  folder = PictureFolder(folder, fallbackToBuilt);
  std::shared_ptr<TSprite> tree = Build(folder, withShadow, false, wheel1, wheel2);
  if (root) *root = tree;
}

}  // namespace Kivo
