/*
 * Makes the player's own friend record once and hands back that same one on later calls. The
 * shared instance object owns it; callers borrow a plain pointer. Its picture is an avatar and a
 * frame drawn together into an off-screen image, and the record still comes back when that drawing
 * fails.
 */
#include "game/map/carriages/OwnFriendRecord.h"

#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/profile/contract/Profile.h"
#include "game/social/contract/FriendRecord.h"
#include "halvex/render/MRender.h"

namespace Kivo {

namespace {

// The avatar picture scaled to cover the frame's "ava_edge" square, centred,
// the frame drawn over it; a shared image of a fresh "myAva<n>" name.
SharedItemRef<KivoImage> ComposeAvatar() {
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  SharedItemRef<KivoImage> avatar = carriages::Picture("images/map/ava");
  SharedItemRef<KivoImage> frame = carriages::Picture("images/friends/ava_frame");
  if (!images || !avatar.Get() || !frame.Get()) return SharedItemRef<KivoImage>();
  const int w = frame.Get()->GetWidth(), h = frame.Get()->GetHeight();
  auto* target = new KivoImage;
  target->Create(w, h);
  if (!target->GetRavezImage() || !target->GetRavezImage()->makeRenderTarget(w, h, true, false, false)) {
    // Until AddSharedImage is given the image it belongs to this function, so a failed render
    // target has to free it here.
    delete target;
    return SharedItemRef<KivoImage>();
  }
  target->GetRavezImage()->clearRenderTarget();
  {
    Graphics g(target);
    g.ClearClipRect();
    const float edge = static_cast<float>(Settings::Number(Settings::ExtractInterfaceSettings(std::wstring(L"FriendManager")),
                                                           "ava_edge"));
    const float aw = static_cast<float>(avatar.Get()->GetWidth());
    const float ah = static_cast<float>(avatar.Get()->GetHeight());
    // The larger ratio covers the square. With edge 100, a 200 x 50 avatar gets max(0.5, 2) = 2
    // and is drawn 400 x 100; on a frame 120 wide it starts at x = -140, so it overhangs both
    // sides evenly.
    const float scale = std::max(edge / aw, edge / ah);
    g.DrawImageF(avatar.Get(), (w - aw * scale) / 2, (h - ah * scale) / 2, aw * scale, ah * scale);
    g.DrawImageF(frame.Get(), 0, 0);
    Graphics::Finalize();
  }
  bool added = false;
  const std::string name = "myAva" + std::to_string(Rand());
  return images->AddSharedImage(name, target, &added);
}

}  // namespace

FBFriend* OwnFriendRecord() {
  TInstances& inst = TInstances::GetTInst();
  // An existing record is returned as it stands: this function reads the level and carriage level
  // from the profile just once, when it makes the record.
  if (inst.mMyFriend) return inst.mMyFriend.get();
  inst.mMyFriend = MakeFriendRecord();
  FBFriend* own = inst.mMyFriend.get();
  if (!own) return nullptr;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  own->levelReached = profile ? profile->GetCurrentMatch3Level() : 1;
  own->carriageLevel = profile ? profile->GetCarriageLevel() : 0;
  SharedItemRef<KivoImage> composed = ComposeAvatar();
  // Without a composed picture the avatar fields keep what MakeFriendRecord gave them.
  if (composed.Get()) {
    own->avatar.picture = composed;
    own->avatar.downloaded = true;
    own->avatar.silhouette = false;
  }
  const std::wstring name = gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"IDS_PLAYER_NAME") : std::wstring();
  own->firstName = name;
  own->name = name;
  own->facebookId.clear();
  return own;
}

}  // namespace Kivo
