// The race of the player's carriage past an outrun friend's. Both carriages
// roll right over "move_t" seconds from the end of the fly-in, each by its
// own distance; tell sends the friend the "outrun" request once.
#include <cmath>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/economy/contract/WindowImage.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/celebrate/CelebrationState.h"
#include "game/social/celebrate/OutrunState.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/TFacebook.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

// The state's constructor sets up this window and adds its buttons; Release later deletes the
// state.
Outrun::Outrun(FBFriend* outrun) : mFriend(outrun) { mState = new celebrate::OutrunState(this, outrun); }

namespace celebrate {

namespace {

float F(const Settings::Numbers& layout, const char* key) { return static_cast<float>(Number(layout, key)); }

std::shared_ptr<TSprite> Placed(const std::string& picture, float x, float y, int layer) {
  auto s = TSprite::Create(layer, Picture(picture));
  match3fx::SetPos(*s, x, y);
  return s;
}

}  // namespace

// Builds one sprite tree: the root holds the background and two carriage groups. The race later
// moves only the groups, so smoke and rays travel with their carriage. Layout positions count from
// the background's corner at bg_x, bg_y.
OutrunState::OutrunState(Outrun* window, FBFriend* outrun) : window(window) {
  AskForAvatar(outrun);
  // Borrowed from the shared instances and possibly null; Tick then closes the window.
  me = TInstances::GetTInst().mMyFriend.get();
  friendRecord = outrun;
  // The raw friendRecord is used until the window goes, so a share is held where the friend
  // manager can give one.
  heldFriend = Hold(outrun);
  window->SetFullScreen();
  const Settings::Numbers& l = Settings::ExtractInterfaceSettings(std::wstring(L"Outrun"));
  root = TSprite::Create(0);
  bgX = F(l, "bg_x");
  bgY = F(l, "bg_y");
  std::shared_ptr<TSprite> image = CreateWindowImage("properties/window_outrun", "outrunWindow");
  // An empty sprite stands in for a missing image, since the title needs a parent to hang on.
  if (!image) image = TSprite::Create(0);
  match3fx::SetPos(*image, bgX, bgY);
  root->AddChild(image);

  const std::wstring title = Text("IDS_OUTRUN_TITLE");
  const int titleW = Number(l, "title_w"), titleH = Number(l, "title_h");
  const float titleScale = window->TitleCentering(TRect<int>(0, 0, titleW, titleH), title);
  // The font is shared, so the title's scale is set only while the title is laid out and then put
  // back to 1 for other users.
  if (FONT_ZEZOZ_IVU_70) FONT_ZEZOZ_IVU_70->SetScale(titleScale);
  auto titleSprite = TTextSprite::Create(1, title, FONT_ZEZOZ_IVU_70);
  titleSprite->SetRect(TRect<int>(0, 0, titleW, titleH), Tint(KivoColor(255, 255, 255, 255)), 0, 0);
  if (FONT_ZEZOZ_IVU_70) FONT_ZEZOZ_IVU_70->SetScale(1.0f);
  // The pivot is the middle of the title box, so title_x and title_y give its centre and not its
  // corner.
  titleSprite->spec.centerX = static_cast<float>(titleW / 2);
  titleSprite->spec.centerY = static_cast<float>(titleH / 2);
  match3fx::SetPos(*titleSprite, F(l, "title_x"), F(l, "title_y"));
  image->AddChild(titleSprite);

  SharedItemRef<KivoImage> close = TResourceManager::GetInstance()->GetCommonTexture("btn.close");
  // A button places its picture against the pivot its rectangle sets: the
  // rectangle comes first.
  closeButton = new Button(0, window);
  closeButton->SetRect(static_cast<int>(bgX + Number(l, "btn_close_x")), static_cast<int>(bgY + Number(l, "btn_close_y")),
                       Width(close), Height(close));
  closeButton->SetImage(close, 0, 0, KivoVector2(0, 0));
  closeButton->SetClickZone(0, 0, Width(close), Height(close));
  window->AddWidget(closeButton);
  SharedItemRef<KivoImage> tell = Picture("images/commons/buttons/btn_tell");
  tellButton = new Button(1, window);
  // btn_share_x is the button's middle: at 400 with a 120 pixel picture, the left edge is 340 plus
  // bgX.
  tellButton->SetRect(static_cast<int>(bgX + Number(l, "btn_share_x") - Width(tell) / 2.0f),
                      static_cast<int>(bgY + Number(l, "btn_share_y")), Width(tell), Height(tell));
  tellButton->SetImage(tell, 0, 0, KivoVector2(0, 0));
  tellButton->SetClickZone(0, 0, Width(tell), Height(tell));
  tellButton->RandomPressEmulation(true);
  window->AddWidget(tellButton);

  myGroup = TSprite::Create(1);
  myStartX = F(l, "carriage_x") + bgX;
  const float myY = F(l, "carriage_y") + bgY;
  match3fx::SetPos(*myGroup, myStartX, myY);
  myCarriage.Init(me);
  myCarriage.ShowName(KivoColor(Number(l, "carriage_cr"), Number(l, "carriage_cg"), Number(l, "carriage_cb")),
                      Number(l, "carriage_spacing"));
  // A carriage without a sprite is left out; its group still gets the smoke and rays.
  if (auto body = myCarriage.GetSprite()) {
    // The layout holds the scale in percent: 80 becomes 0.8.
    match3fx::SetScale(*body, F(l, "carriage_scale") / 100.0f);
    myGroup->AddChild(body);
  }
  root->AddChild(myGroup);
  // Children are placed relative to their group, so the group's own position is taken off again.
  // With bgX 100, carriage_x 50 and smoke_big_x 20, the group stands at 150 and the smoke at -30
  // within it, which is 120 on the screen.
  myGroup->AddChild(Placed("images/outrun/smoke_big", F(l, "smoke_big_x") + bgX - myStartX,
                           F(l, "smoke_big_y") + bgY - myY, 0));
  auto rays = Placed("images/outrun/victory_rays", F(l, "victory_rays_x") + bgX - myStartX,
                     F(l, "victory_rays_y") + bgY - myY, -1);
  match3fx::SetScale(*rays, 0.88f);
  // Moves the rays right by 0.06 of their width, half of the 0.12 that the scale of 0.88 takes
  // away.
  rays->spec.transform.m20 += 0.06f * rays->GetTextureWidth();
  myGroup->AddChild(rays);

  friendGroup = TSprite::Create(2);
  friendStartX = F(l, "friend_carriage_x") + bgX;
  const float friendY = F(l, "friend_carriage_y") + bgY;
  match3fx::SetPos(*friendGroup, friendStartX, friendY);
  friendCarriage.Init(outrun);
  friendCarriage.ShowName(
      KivoColor(Number(l, "friend_carriage_cr"), Number(l, "friend_carriage_cg"), Number(l, "friend_carriage_cb")),
      Number(l, "friend_carriage_spacing"));
  if (auto body = friendCarriage.GetSprite()) {
    match3fx::SetScale(*body, F(l, "friend_carriage_scale") / 100.0f);
    friendGroup->AddChild(body);
  }
  root->AddChild(friendGroup);
  friendGroup->AddChild(Placed("images/outrun/smoke_small", F(l, "smoke_small_x") + bgX - friendStartX,
                               F(l, "smoke_small_y") + bgY - friendY, 0));
  friendGroup->AddChild(Placed("images/outrun/race_rays", F(l, "race_rays_x") + bgX - friendStartX,
                               F(l, "race_rays_y") + bgY - friendY, -1));

  raceRunning = false;
  raceTime = 0.0f;
  // A race of no time would divide by zero: it takes at least a second.
  raceDuration = Number(l, "move_t") > 0 ? Number(l, "move_t") : 1;
  myDistance = F(l, "move_p");
  friendDistance = F(l, "move_f");
}

// DropButton asks the window whether it still holds each button, so the window must still be alive
// when its state is deleted.
OutrunState::~OutrunState() {
  DropButton(window, closeButton);
  DropButton(window, tellButton);
  friendGroup.reset();
  myGroup.reset();
  root.reset();
}

void OutrunState::Press(int id) {
  if (id == 0) {
    window->Hide();
    return;
  }
  if (id != 1 || requestSent || !me || !friendRecord) return;
  // Set before sending, so further taps are ignored until TakeRequestAnswer clears it; after a
  // refused request, tell can be pressed again.
  requestSent = true;
  social::TFacebook::GetInstance()->SendRequest("outrun", {friendRecord->facebookId});
  GamePlay::PlayerProfile* profile = social::Profile();
  // The share is reported when the request is sent, without waiting for its answer. A missing
  // profile reports level 0.
  ReportShare("OutrunFriendlevel", "OutrunFriend_level", profile ? profile->GetIntegerValue("LastLevel", 0) : 0);
}

void OutrunState::Key(int key) {
  // The back key acts as the close button, except while the window is already leaving.
  if (key == kBackKey && window->GetFlyState() != FlyingWindow::kFlyingOut) Press(0);
}

void OutrunState::FlyEnd(bool arrived) {
  // The call for the end of the fly-out must not start the race or log the screen.
  if (!arrived) return;
  raceRunning = true;
  MPromo::AppseeScreen("OutrunFriends");
}

void OutrunState::Tick(float dt) {
  // The qualified call runs the base window's own update, bypassing virtual dispatch.
  window->FlyingWindow::UpdateF(dt);
  window->MarkDirty();
  // Without the player's own record or the friend there is no race to show.
  if ((!me || !friendRecord) && window->GetFlyState() != FlyingWindow::kFlyingOut) {
    raceRunning = false;
    window->Hide();
  }
  TakeRequestAnswer(window, &requestSent);
  if (raceRunning) {
    const float before = raceTime;
    raceTime += dt;
    // Cutting the time at the duration ends the race exactly on its distance: with 3 seconds to
    // run, 2.95 plus a 0.1 frame becomes 3.0, and p is 1.
    if (raceTime >= raceDuration) {
      raceTime = static_cast<float>(raceDuration);
      raceRunning = false;
    }
    const float p = raceTime / raceDuration;
    // Each position is worked out from the start, not added to the last one, so rounding errors do
    // not build up. The y is handed back unchanged.
    match3fx::SetPos(*myGroup, myStartX + p * myDistance, myGroup->spec.transform.m21);
    match3fx::SetPos(*friendGroup, friendStartX + p * friendDistance, friendGroup->spec.transform.m21);
    // The wheels turn with the way rolled in this frame, the last one cut
    // at the end like the move.
    const float rolled = raceTime - before;
    // Distance per second times the time counted: 600 over 3 seconds with a last slice of 0.05
    // turns the wheels by a way of 10.
    myCarriage.RotateWheelX(myDistance / raceDuration * rolled);
    friendCarriage.RotateWheelX(friendDistance / raceDuration * rolled);
  }
  // The carriages are updated in every frame, before, during and after the race.
  myCarriage.Update();
  friendCarriage.Update();
}

void OutrunState::Paint(Graphics* g) {
  if (root) root->Draw(g, match3fx::NeutralSpec(), -1);
}

}  // namespace celebrate
}  // namespace Kivo
