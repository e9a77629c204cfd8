/*
 * Builds the sprite tree of a rolling carriage and keeps its wheels and avatar up to date. Init
 * settles the owner and a carriage number, then hangs the wheels, avatar and shadow under the body
 * sprite, which is the one callers place and move. Horizontal travel becomes a wheel angle through
 * the circumference that Init measured, so Init has to run before rolling or showing a name has an
 * effect. An avatar picture that was absent during Init is picked up later by Update.
 */
#include "game/social/celebrate/PlayerCarriage.h"

#include <cstdio>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/match3/ui/FxSprites.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/friends/FriendManager.h"

namespace Kivo {

namespace {

constexpr float kPi = 3.1415927f;

int LevelKey(const Settings::Numbers& list, int level, const char* suffix) {
  char key[64];
  std::snprintf(key, sizeof key, "level%d%s", level, suffix);
  return Settings::Number(list, key);
}

// Two different objects can stand for the same player, so equal Facebook ids count as well. Empty
// ids are excluded, or any two records without an id would match.
bool IsOwnRecord(const FBFriend* who) {
  const FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  return own && who && (who == own || (!own->facebookId.empty() && own->facebookId == who->facebookId));
}

}  // namespace

PlayerCarriage::PlayerCarriage() = default;

PlayerCarriage::~PlayerCarriage() {
  avatar.reset();
  wheel2.reset();
  wheel1.reset();
  shadow.reset();
  body.reset();
}

void PlayerCarriage::Init(FBFriend* who) {
  if (!who) who = TInstances::GetTInst().mMyFriend.get();
  owner = who;
  if (social::FriendManager* friends = social::FriendManager::Existing()) keep = friends->Keep(who);
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  // Levels count from 0 and carriage numbers from 1, so level 3 gives number 4. A null owner or a
  // level of -1 gives 0, which makes the next line use the profile's level instead.
  carriageNumber = (who ? who->carriageLevel : -1) + 1;
  if (carriageNumber == 0) carriageNumber = (profile ? profile->GetCarriageLevel() : 0) + 1;
  // Without a body picture for the number, the player's own carriage asks BuiltLevelWithPicture
  // for a level, while a friend's steps down to the nearest lower number with one, stopping at 1.
  // If only 1 to 3 have pictures, a friend's 5 becomes 3.
  if (!carriages::HasBody(carriageNumber)) {
    if (IsOwnRecord(who)) {
      const int built = carriages::BuiltLevelWithPicture(carriageNumber - 1);
      if (carriages::HasBody(built + 1)) carriageNumber = built + 1;
    } else {
      while (carriageNumber > 1 && !carriages::HasBody(carriageNumber)) --carriageNumber;
    }
  }

  const Settings::Numbers& list = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  SharedItemRef<KivoImage> wheel = carriages::Picture(carriages::WheelName(carriageNumber));
  const float wh = carriages::PictureHeight(wheel) / 2.0f;
  const float wheelY = static_cast<float>(LevelKey(list, carriageNumber, "_wheel_y"));

  body = TSprite::Create(0, carriages::Picture(carriages::BodyName(carriageNumber)));
  body->spec.centerX = body->GetTextureWidth() / 2.0f;
  // The pivot is put where the wheels touch the ground. A body 100 high, wheel_y 40 and a wheel 30
  // high give 50 + 40 + 15 = 105. The children's positions count from this pivot, so the wheels
  // sit at minus half their height.
  body->spec.centerY = body->GetTextureHeight() / 2.0f + wheelY + wh;

  wheel1 = TSprite::Create(1, wheel);
  wheel2 = TSprite::Create(1, wheel);
  const char* xs[2] = {"_wheel_1_x", "_wheel_2_x"};
  std::shared_ptr<TSprite>* wheels[2] = {&wheel1, &wheel2};
  for (int i = 0; i < 2; ++i) {
    TSprite& w = **wheels[i];
    w.SetCenterAuto();
    match3fx::SetPos(w, static_cast<float>(LevelKey(list, carriageNumber, xs[i])), -wh);
    body->AddChild(*wheels[i]);
  }

  avatarSize = Settings::Number(list, "ava_size");
  avatar = TSprite::Create(-1);
  match3fx::SetPos(*avatar, static_cast<float>(LevelKey(list, carriageNumber, "_ava_x")),
                   LevelKey(list, carriageNumber, "_ava_y") - wheelY - wh);
  body->AddChild(avatar);
  // Needs the avatar sprite and avatarSize, both set just above.
  SetAvatar();

  shadow = TSprite::Create(-2, carriages::Picture("images/carriages/shadow"));
  shadow->spec.centerX = shadow->GetTextureWidth() / 2.0f;
  shadow->spec.centerY = static_cast<float>(shadow->GetTextureHeight());
  body->AddChild(shadow);

  // The wheel's circumference, its width being the diameter.
  wheelLength = carriages::PictureWidth(wheel) * kPi;
  avatarPending = !social::HasAvatarPicture(who);
}

void PlayerCarriage::RotateWheelA(float angle) {
  wheelAngle += angle;
  for (const std::shared_ptr<TSprite>& w : {wheel1, wheel2})
    if (w) match3fx::SetTurn(*w, wheelAngle, 1.0f, 1.0f);
}

void PlayerCarriage::RotateWheelX(float dx) {
  if (!body) return;
  const float scale = match3fx::ScaleX(*body);
  // A carriage without a wheel picture or squashed to nothing has nothing
  // to turn.
  if (scale <= 0.0f || wheelLength <= 0.0f) return;
  // Travel is divided by the carriage's scale, because a smaller carriage has smaller wheels and
  // they turn further. For a wheel 100 wide the circumference is about 314, so 157 pixels make
  // half a turn at scale 1 and a full turn at scale 0.5.
  RotateWheelA(dx / scale / wheelLength * 2.0f * kPi);
}

void PlayerCarriage::ShowName(KivoColor color, int offset) {
  if (!body || !owner) return;
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  auto name = TTextSprite::Create(2, owner->firstName, font);
  int w = 0, h = 0;
  if (font) {
    font->SetScale(1.0f);
    w = font->StringWidth(owner->firstName);
    h = font->GetLineSpacing();
  }
  name->SetRect(TRect<int>(0, 0, w, h), Tint(KivoColor(color.red, color.green, color.blue, 255)), 0, 0);
  name->spec.centerX = w / 2.0f;
  match3fx::SetScale(*name, 0.75f);
  // Minus the pivot's height is the body's top edge, and the offset lifts the name above it.
  match3fx::SetPos(*name, 0.0f, -body->spec.centerY - offset);
  body->AddChild(name);
}

void PlayerCarriage::SetAvatar() {
  if (!avatar) return;
  SharedItemRef<KivoImage> picture = social::AvatarPicture(owner);
  avatar->SetTexture(picture);
  const int w = carriages::PictureWidth(picture);
  avatar->spec.centerX = w / 2.0f;
  avatar->spec.centerY = w / 2.0f;
  // A picture that did not load has no width to scale by.
  match3fx::SetScale(*avatar, w > 0 ? static_cast<float>(avatarSize) / w : 1.0f);
}

void PlayerCarriage::Update() {
  // The flag drops once the picture has been set, so later frames return at the first test.
  if (!avatarPending || !social::HasAvatarPicture(owner)) return;
  avatarPending = false;
  SetAvatar();
}

}  // namespace Kivo
