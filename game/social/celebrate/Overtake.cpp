// The friend the player overtook on the last won level: both avatars with
// their places, and OK that shares the overtake with the friend (logging in
// first when needed) while the share box is checked.
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/celebrate/OvertakeState.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/TFacebook.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

// The state object builds the whole window in its constructor and receives this window while it is
// still being constructed. The friend and the place are already stored by then, because the
// initialiser list runs before this body.
Overtake::Overtake(FBFriend* beaten, int place) : mFriend(beaten), mPlace(place) {
  mState = new celebrate::OvertakeState(this, beaten, place);
}

namespace celebrate {

namespace {

// Sixteen wide characters are enough for a 32-bit int: the longest text, -2147483648, takes 11 and
// the terminator one more.
std::wstring Numeral(int n) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%d", n);
  return text;
}

// The scale is set on the font object itself and stays at 1 afterwards, so the width is the
// natural one whatever scale an earlier user left. A missing font gives 0, which makes the centred
// boxes start right at their centre.
int TextWidth(KivoFont* font, const std::wstring& text) {
  if (!font) return 0;
  font->SetScale(1.0f);
  return font->StringWidth(text);
}

void DrawAt(Graphics* g, const SharedItemRef<KivoImage>& image, const TPoint<int>& at) {
  if (image.Get()) g->DrawImage(image.Get(), at.x, at.y);
}

}  // namespace

OvertakeState::OvertakeState(Overtake* window, FBFriend* beaten, int place)
    : SharingState(window), window(window) {
  window->SetFullScreen();
  // The avatar is asked for before AvatarOf takes its reference further down. Tick and Paint do
  // not take that reference again.
  AskForAvatar(beaten);
  plateScale = BigScreen() ? 2.0f : 1.0f;
  // The layout table is read in this constructor only: positions are worked out once into members,
  // and Paint does no key lookups. The lambdas below capture by reference, so they must not be
  // kept beyond this body.
  const Settings::Numbers& l = Settings::ExtractInterfaceSettings(std::wstring(L"Overtake"));
  TResourceManager* resources = TResourceManager::GetInstance();
  plate = resources->GetCommonTexture("window.standart");
  textPlate = resources->GetCommonTexture("window.text");
  frame = Picture("images/commons/fields/field_ava");
  arrowUp = Picture("images/commons/icons/arrow_green");
  arrowDown = Picture("images/commons/icons/arrow_blue");
  place1 = Picture("images/commons/icons/place_1");
  place2 = Picture("images/commons/icons/place_2");
  // Must be set before the lambda below is used, since it adds this origin to each position it
  // reads.
  origin = TPoint<int>(Number(l, "base_x"), Number(l, "base_y"));
  // One shift raises the text plate, the description and OK together; it is subtracted because y
  // grows downwards. With base_y 100, shareBtn_y 400 and a shift of 30, OK starts at 470.
  const int shift = Number(l, "share_offset_y");
  auto at = [&](const char* kx, const char* ky) {
    return TPoint<int>(origin.x + Number(l, kx), origin.y + Number(l, ky));
  };
  textPlateAt = TPoint<int>(origin.x + Number(l, "bg_border_x"), origin.y + Number(l, "bg_border_y") - shift);
  titleBox = TRect<int>(origin.x + Number(l, "title_x"), origin.y + Number(l, "title_y"), Number(l, "title_w"),
                        Number(l, "title_h"));
  frame1At = at("frame_x1", "frame_y1");
  frame2At = at("frame_x2", "frame_y2");
  upAt = at("arrow_up_x", "arrow_up_y");
  downAt = at("arrow_down_x", "arrow_down_y");
  place1At = at("place_x1", "place_y1");
  place2At = at("place_x2", "place_y2");
  const TPoint<int> ava1 = at("ava_x1", "ava_y1"), ava2 = at("ava_x2", "ava_y2");
  playerAvaX = static_cast<float>(ava1.x);
  playerAvaY = static_cast<float>(ava1.y);
  friendAvaX = static_cast<float>(ava2.x);
  friendAvaY = static_cast<float>(ava2.y);
  descriptionBox = TRect<int>(origin.x + Number(l, "description_x"), origin.y + Number(l, "description_y") - shift,
                              Number(l, "description_w"), Number(l, "description_h"));

  title = Text("IDS_OVERTAKE_TITLE");
  titleScale = window->TitleCentering(titleBox, title);

  SharedItemRef<KivoImage> okImage = Picture("images/commons/buttons/btn_ok");
  const int okW = Width(okImage), okH = Height(okImage);
  // OK is centred on the plate as drawn, so the plate's width is scaled first. A plate 300 wide at
  // scale 2 and a button 100 wide give (600 - 100) * 0.5 = 250 from the origin.
  ok = new Button(0, window);
  ok->SetRect(static_cast<int>(origin.x + (Width(plate) * plateScale - okW) * 0.5f),
              origin.y + Number(l, "shareBtn_y") - shift, okW, okH);
  ok->SetImage(okImage, 0, 0, KivoVector2(0, 0));
  ok->SetClickZone(0, 0, okW, okH);
  ok->RandomPressEmulation(true);
  window->AddWidget(ok);

  player = TInstances::GetTInst().mMyFriend.get();
  friendRecord = beaten;
  heldFriend = Hold(beaten);

  if (beaten) description = Text("OVERTAKE_DESCRIPTION") + beaten->firstName;
  // The player's place comes from the player's own record, while the friend's is the number the
  // caller passed in, not the one in the friend's record.
  playerPlaceText = Numeral(player ? player->place : 0);
  friendPlaceText = Numeral(place);
  KivoFont* small = FONT_ZEZOZ_IVU_56;
  const int lineH = small ? small->GetHeight() : 0;
  // The text's centre is given relative to the place picture, so both offsets are added to the
  // origin and half the text size is taken off. Origin 100, place_x1 40, centre 20 and a text 30
  // wide give a left edge of 100 + 20 + 40 - 15 = 145.
  auto box = [&](const std::wstring& text, const char* cx, const char* px, const char* cy, const char* py) {
    const int w = TextWidth(small, text);
    return TRect<int>(origin.x + Number(l, cx) + Number(l, px) - w / 2, origin.y + Number(l, cy) + Number(l, py) - lineH / 2,
                      w, lineH);
  };
  playerPlaceBox = box(playerPlaceText, "placeTextCenter_x1", "place_x1", "placeTextCenter_y1", "place_y1");
  friendPlaceBox = box(friendPlaceText, "placeTextCenter_x2", "place_x2", "placeTextCenter_y2", "place_y2");

  // The player's avatar is fitted by its width, the friend's by its height.
  playerAvatar = AvatarOf(player);
  friendAvatar = AvatarOf(beaten);
  playerAvatarScale = ScaleTo(Number(l, "frame_w"), Width(playerAvatar));
  friendAvatarScale = ScaleTo(Number(l, "frame_w"), Height(friendAvatar));

  const int frameW = Width(frame), frameH = Height(frame);
  // The name is centred under its frame and then nudged by the layout. Origin 100, frame_x1 50, a
  // frame 80 wide, a name 60 wide and no nudge give 100 + 50 + 40 - 30 = 160. Its y is the frame's
  // lower edge.
  if (player)
    playerName = TPoint<int>(origin.x + Number(l, "frame_x1") + frameW / 2 - TextWidth(small, player->firstName) / 2 +
                                 Number(l, "playerNameCentered_x1"),
                             origin.y + Number(l, "frame_y1") + frameH);
  if (beaten)
    friendName = TPoint<int>(origin.x + Number(l, "frame_x2") + frameW / 2 - TextWidth(small, beaten->firstName) / 2 +
                                 Number(l, "playerNameCentered_x2"),
                             origin.y + Number(l, "frame_y2") + frameH);

  const int appW = gKivoAppBase ? gKivoAppBase->GetWidth() : 0, appH = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
  centre = TPoint<int>(static_cast<int>(appW * 0.5f), static_cast<int>(appH * 0.5f));
  // The share box gets its height from the screen's centre, while OK above was placed from the
  // origin, so moving base_y alone moves OK but not the box. A screen 800 high, a plate 300 high
  // at scale 2, shareBtn_y 450 and a shift of 20 give 400 - 300 + 450 - 20 = 530.
  const float okTop = static_cast<float>(
      static_cast<int>((centre.y - Height(plate) * plateScale * 0.5f) + Number(l, "shareBtn_y") - shift));
  share.Build(okW, okH, okTop, 1.0f);
}

OvertakeState::~OvertakeState() {
  DropButton(window, ok);
}

void OvertakeState::DoShare() {
  // The flag is raised before the request goes out, so a second call while it is up sends nothing.
  // Tick hands the flag's address to TakeRequestAnswer, which can therefore change it.
  if (requestSent || !friendRecord) return;
  requestSent = true;
  social::TFacebook::GetInstance()->SendRequest("overtake", {friendRecord->facebookId});
  GamePlay::PlayerProfile* profile = social::Profile();
  ReportShare("BeatFriendlevel", "BeatFriend_level", profile ? profile->GetIntegerValue("LastLevel", 0) : 0);
}

void OvertakeState::Key(int key) {
  // Back is ignored while the window is already flying out, so that Hide is not called again
  // during that flight.
  if (key == kBackKey && window->GetFlyState() != FlyingWindow::kFlyingOut) window->Hide();
}

void OvertakeState::FlyEnd(bool arrived) {
  if (arrived) MPromo::AppseeScreen("BeatFriends");
}

void OvertakeState::Tick(float dt) {
  // The qualified name calls the base class's update directly, so an override in the window's own
  // class is not entered from here.
  window->FlyingWindow::UpdateF(dt);
  window->MarkDirty();
  // Without the player's own record or the friend there is nothing to show.
  if ((!player || !friendRecord) && window->GetFlyState() != FlyingWindow::kFlyingOut) window->Hide();
  // Nothing returns early above, so the login, the request's answer and the share box are still
  // served after Hide has been called.
  login.Tick(dt);
  TakeRequestAnswer(window, &requestSent);
  share.Tick(dt);
}

void OvertakeState::Paint(Graphics* g) {
  // The anchor is the plate's middle in unscaled pixels, and the point given for it is the middle
  // of the scaled plate. A plate 300 wide at scale 2 with origin x 10 is centred on 310 and covers
  // 10 to 610.
  DrawScaled(g, plate, plateScale, origin.x + Width(plate) * plateScale / 2, origin.y + Height(plate) * plateScale / 2,
             KivoVector2(Width(plate) / 2.0f, Height(plate) / 2.0f));
  DrawAt(g, textPlate, textPlateAt);
  DrawAt(g, arrowUp, upAt);
  DrawAt(g, arrowDown, downAt);
  DrawAt(g, place1, place1At);
  DrawAt(g, place2, place2At);
  DrawAt(g, frame, frame1At);
  DrawAt(g, frame, frame2At);
  // Avatars are drawn after the frames and so lie over them. The anchor (0, 0) makes the position
  // the avatar's top left corner.
  if (player) DrawScaled(g, playerAvatar, playerAvatarScale, playerAvaX, playerAvaY, KivoVector2(0, 0));
  if (friendRecord) DrawScaled(g, friendAvatar, friendAvatarScale, friendAvaX, friendAvaY, KivoVector2(0, 0));
  g->SetColor(KivoColor::White);
  PaintTitle(g, titleBox, title, titleScale);
  // The boxes and name positions were measured with this font at scale 1; another font or scale
  // here would put the text off centre. Without the font these texts are left out, but the title
  // and the share box are still painted.
  if (KivoFont* small = FONT_ZEZOZ_IVU_56) {
    g->SetFont(small);
    g->DrawCenteredWord(descriptionBox, description, -1, 0, 0);
    g->DrawCenteredWord(playerPlaceBox, playerPlaceText, -1, 0, 0);
    g->DrawCenteredWord(friendPlaceBox, friendPlaceText, -1, 0, 0);
    if (player) g->DrawString(player->firstName, playerName.x, playerName.y);
    if (friendRecord) g->DrawString(friendRecord->firstName, friendName.x, friendName.y);
  }
  share.Paint(g);
}

}  // namespace celebrate
}  // namespace Kivo
