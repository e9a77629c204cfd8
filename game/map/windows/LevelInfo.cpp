/*
 * Shows the window for one level before play: title, earned medals, a castle bot, and the player's
 * avatar alone or facing a friend with a score at least as good. The constructor builds the plate
 * and buttons, Init fills in the level's data, and RecalcTarget, run separately, chooses the
 * opponent and lays out the avatars. Pictures are child sprites of mBackground, while texts are
 * drawn over them from rectangles worked out beforehand. ButtonDepress is the common route for
 * play and close, guarded by the flags mLoggingIn, mStarted and mClosing. The outcome leaves as a
 * return code passed to the group's FadeOut.
 */
#include "game/map/windows/LevelInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/carriages/OwnFriendRecord.h"
#include "game/map/contract/LevelInfoWindow.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/WindowText.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/WindowParts.h"
#include "game/social/contract/FacebookAccount.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/core/MPTK.h"
#include "halvex/render/MRender.h"

namespace Kivo {

namespace {

constexpr int kBackKey = 98;

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

bool RetinaTablet() {
  const TInstances& inst = TInstances::GetTInst();
  return inst.mIsRetina && !inst.mIsPhone;
}

// Goes by resource name through TResourceManager, whereas the plate and the stars hole come from
// StageArt::CommonTexture.
SharedItemRef<KivoImage> Texture(const std::string& name) {
  return TResourceManager::GetInstance()->GetTexture(name);
}

using windowparts::H;
using windowparts::W;

// Silent when no foundation neighbour is present.
void PlaySound(const char* name) {
  if (FoundationExtras* f = GetNeighbours().foundation) f->PlaySound(name, false);
}

// The playing friend with the best score on the level that is not below
// the player's; none before friend data has come, which needs a login.
bool BestFriend(int level, int score, LevelFriend* best) {
  if (FacebookAccount::PlayerId().empty()) return false;
  bool found = false;
  for (const LevelFriend& f : FriendManager::GetFriendsForLevel(level)) {
    // An equal score still qualifies. With a player on 500 and friends on 400, 500 and 900, the
    // first is skipped and the last wins.
    if (f.fake || f.levelScore < score) continue;
    // The strict comparison keeps the first listed friend when scores tie. If nobody qualifies,
    // best is left untouched, so the return value has to be tested first.
    if (!found || f.levelScore > best->levelScore) *best = f;
    found = true;
  }
  return found;
}

int StringWidth(KivoFont* font, const KivoString& text) { return font ? font->StringWidth(text) : 0; }

}  // namespace

SharedItemRef<KivoImage> OwnAvatarPicture() {
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return {};
  SharedItemRef<KivoImage> shared = images->AddSharedImage("myAva");
  if (shared && shared->GetWidth() > 0) return shared;
  SharedItemRef<KivoImage> frame = StageArt::SharedImage("images/friends/ava_frame");
  SharedItemRef<KivoImage> ava = StageArt::SharedImage("images/map/ava");
  const int w = W(frame), h = H(frame);
  if (w <= 0 || h <= 0) return shared;
  auto* picture = new KivoImage;
  picture->Create(w, h);
  if (!picture->GetRavezImage() || !picture->GetRavezImage()->makeRenderTarget(w, h, true, true, false)) {
    // The picture has not been handed to the image manager yet, so it is freed here.
    delete picture;
    return shared;
  }
  picture->GetRavezImage()->clearRenderTarget();
  {
    Graphics g(picture);
    const float edge = static_cast<float>(StageArt::Setting(StageArt::Panel(L"FriendManager"), "ava_edge"));
    const int aw = W(ava), ah = H(ava);
    if (aw > 0 && ah > 0) {
      // The larger ratio makes the shorter side equal to edge, so the avatar covers the whole
      // square. With an edge of 100 and a 200 by 50 picture, s is 2 and the result is 400 by 100,
      // centred on the frame.
      const float s = std::max(edge / static_cast<float>(aw), edge / static_cast<float>(ah));
      const float dw = static_cast<float>(aw) * s, dh = static_cast<float>(ah) * s;
      g.DrawImageF(ava.Get(), static_cast<float>(w) / 2 - dw / 2, static_cast<float>(h) / 2 - dh / 2,
                   dw, dh, TRect<int>(0, 0, aw, ah));
    }
    // Drawn after the avatar so that the frame lies on top of it.
    g.DrawImage(frame.Get(), 0, 0);
  }
  Graphics::Finalize();
  bool added = false;
  return images->AddSharedImage("myAva", picture, &added);
}

// Leaves the window without level data: Init must follow before the title, medals or bot exist,
// and RecalcTarget before the avatars do.
LevelInfo::LevelInfo(TopScoresGroup* group) : mGroup(group) {
  MPTK::logMessage("CREATE LEVEL INFO");
  mBotSpine = std::make_unique<TSpineManagerAlt>();

  // The player's own record carries the account's name once logged in; the
  // default name stands in only while there is no record or it has none.
  const FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  if (own && !own->firstName.empty()) mPlayer.firstName = own->firstName;
  else mPlayer.firstName = gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"IDS_PLAYER_NAME") : L"";
  mPlayer.avatar = FriendManager::GetOwnAvatar();
  // A missing or zero-width avatar is replaced here, because RecalcTarget scales by the picture's
  // width.
  if (!mPlayer.avatar || mPlayer.avatar->GetWidth() <= 0) mPlayer.avatar = OwnAvatarPicture();

  mLoggingIn = false;
  SetFading(false);
  // Number reads from mLayout, so this has to come before the first position is looked up.
  mLayout = StageArt::Panel(L"LevelInfo");

  SharedItemRef<KivoImage> plate = StageArt::CommonTexture("window.standart");
  mBgScale = RetinaTablet() ? 2.0f : 1.0f;
  mBgX = Number("bg_x");
  mBgY = Number("bg_y");
  mBackground = ::TSprite::Create(0, plate);
  // The scale applies to the plate's children too, which is why their positions and scales are
  // divided by mBgScale throughout.
  mBackground->spec.transform.Scale(mBgScale, mBgScale);
  mBackground->spec.transform.m20 = static_cast<float>(mBgX);
  mBackground->spec.transform.m21 = static_cast<float>(mBgY);

  const float bgW = static_cast<float>(W(plate)), bgH = static_cast<float>(H(plate));
  const int wx = Number("widget_x"), wy = Number("widget_y");
  SetRect(wx, wy, static_cast<int>(bgW * mBgScale + std::abs(wx) + std::abs(mBgX)),
          static_cast<int>(bgH * mBgScale + std::abs(wy) + mBgY));

  SharedItemRef<KivoImage> hole = StageArt::CommonTexture("window.stars_hole");
  // Centres the hole across the plate at its own size. For a plate 400 wide, a hole 100 wide and a
  // scale of 2, x is (400 - 50) / 2 = 175, which lands at 350 on the scaled plate; the hole then
  // spans 350 to 450 around the middle at 400.
  AddToBackground(2, hole, (bgW / 2 * mBgScale - static_cast<float>(W(hole)) / 2) / mBgScale,
                  static_cast<float>(Number("stars_hole_y")) / mBgScale, 1 / mBgScale);

  SharedItemRef<KivoImage> play = Texture("l_info.btn_play");
  mPlayButton = new Button(kPlay, this);
  mPlayButton->SetRect(
      static_cast<int>((bgW * mBgScale - static_cast<float>(W(play))) / 2) + Number("btnPlay_x"),
      mBgY + Number("btnPlay_y") - H(play) / 2, W(play), H(play));
  mPlayButton->SetImage(play, 0, 0, KivoVector2{0, 0});
  mPlayButton->SetEffect(static_cast<Button::EFFECTS>(0));
  mPlayButton->RandomPressEmulation(true);
  AddWidget(mPlayButton);

  SharedItemRef<KivoImage> close = Texture("l_info.btn_close");
  mCloseButton = new Button(kClose, this);
  // close_x and close_y give the button's centre, hence the half sizes taken off.
  mCloseButton->SetRect(Number("close_x") - W(close) / 2, Number("close_y") - H(close) / 2,
                        W(close), H(close));
  mCloseButton->SetImage(close, 0, 0, KivoVector2{0, 0});
  AddWidget(mCloseButton);

  mClosing = false;
  mStarted = false;
}

LevelInfo::~LevelInfo() {
  // The spine manager was initialised with mBot, so it goes before the sprite does.
  mBotSpine.reset();
  RemoveAllWidgets(true, false);
  mBackground.reset();
  mDuel.clear();
  mMedals.clear();
  mBot.reset();
  mPlayerAva.reset();
  mFriendAva.reset();
  mLongPedestal.reset();
  mShortPedestal.reset();
  // Both avatar references are dropped before CleanSharedImages runs, so this window no longer
  // holds the pictures at that point.
  mPlayer.avatar = SharedItemRef<KivoImage>();
  mFriend.avatar = SharedItemRef<KivoImage>();
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    gKivoAppBase->GetImageManager()->CleanSharedImages(false);
  if (RoraduManager::GetInstance() && SceneRoradu::GetInstance())
    if (Scene* scene = Scene::GetCurrent()) scene->ClearBusy();
  MPTK::logMessage("CLOSE LEVELINFO");
}

int LevelInfo::Number(const char* key) const { return StageArt::Setting(mLayout, key); }

// Takes x, y and scale in the plate's own unscaled units; callers working in window pixels divide
// by mBgScale first. The sprite is returned so that the caller can remove or retexture it later.
std::shared_ptr<::TSprite> LevelInfo::AddToBackground(int layer, SharedItemRef<KivoImage> image,
                                                      float x, float y, float scale) {
  std::shared_ptr<::TSprite> s = ::TSprite::Create(layer, image);
  s->spec.transform.Scale(scale, scale);
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
  mBackground->AddChild(s);
  return s;
}

// Expected once per window, since AddCastleBot and AddMedals add sprites without removing earlier
// ones. Both read members set here, mLevel and mStars, so they come last.
void LevelInfo::Init(int level, int stage, int score, int stars) {
  const KivoString title = gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"LEVEL_INFO_TITLE") : L"";
  mTitle = title + L" " + std::to_wstring(level);
  mTitleRect = TRect<int>(mBgX + Number("title_x"), mBgY + Number("title_y"), Number("title_w"),
                          Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  mLevelText = std::to_wstring(level);
  mScore = score;
  mPlayer.levelScore = score;
  mStars = stars;
  mStage = stage;
  mLevel = level;
  AddCastleBot();
  AddMedals();
}

// When set, this replaces the profile as the source of castles; AddCastleBot does not merge the
// two.
std::function<LevelInfo::Castles()> LevelInfo::sCastleSource;

// Shows a bot for the first castle that lists this level and is not in state 2, then stops, so a
// level has at most one bot. If the level is 12 and two castles list it, the first in state 2 and
// the second in state 0, the second supplies a blue, angry bot. With no match, mBot stays null and
// UpdateF skips placing it.
void LevelInfo::AddCastleBot() {
  Castles castles;
  if (sCastleSource) {
    castles = sCastleSource();
  } else if (auto* progress = dynamic_cast<GamePlay::ProfileProgress*>(Profile())) {
    // The profile keeps them by id, so they come in id order.
    for (const auto& entry : progress->GetCastles())
      if (entry.second) castles.push_back(*entry.second);
  }
  for (const GamePlay::TProfile::sCastleSave& c : castles) {
    // Points into the local vector, so it must not be kept beyond this loop.
    const GamePlay::TProfile::sCastleSave* castle = &c;
    if (castle->state == 2) continue;
    if (std::find(castle->levels.begin(), castle->levels.end(), mLevel) == castle->levels.end())
      continue;
    const bool good = castle->state == 1;
    // Created without a picture of its own: it is the node the spine animation is attached to. No
    // position is set here; UpdateF supplies it while the window is in flight.
    mBot = ::TSprite::Create(10);
    mBackground->AddChild(mBot);
    mBotSpine->Init(mBot, 0);
    mBotSkin = good ? "bot_yellow" : "bot_blue";
    mBotAnimation = good ? "happy" : "angry";
    // Dividing by mBgScale cancels the plate's scale: on a plate scaled by 2 the bot gets 0.75 and
    // still shows at 1.5.
    mBotSpine->AddAnim("bot", good ? "images/map/castle/bots/good.json" : "images/map/castle/bots/bad.json",
                       KivoVector2{0, 0}, 2, false, false, 1.5f / mBgScale);
    mBotSpine->ChangeSkin("bot", mBotSkin);
    mBotSpine->PlayAnimLoop("bot", mBotAnimation);
    return;
  }
}

void LevelInfo::AddMedals() {
  struct Medal {
    int stars;
    const char *texture, *kx, *ky;
  } medals[] = {{1, "l_info.l_rate_bronze", "bronze_x", "bronze_y"},
                {2, "l_info.l_rate_sylver", "sylver_x", "sylver_y"},
                {3, "l_info.l_rate_gold", "gold_x", "gold_y"}};
  for (const Medal& m : medals) {
    // The table is in ascending order, so the first medal out of reach ends the loop. Two stars
    // give bronze and silver; none gives no medal.
    if (mStars < m.stars) break;
    mMedals.push_back(AddToBackground(3, Texture(m.texture),
                                      static_cast<float>(mBgX + Number(m.kx)) / mBgScale,
                                      static_cast<float>(mBgY + Number(m.ky)) / mBgScale,
                                      1 / mBgScale));
  }
}

// Rebuilds the avatar area from scratch, so it can be run again whenever scores, friends or the
// player's picture change. Old sprites are taken off the plate first, then the mode is chosen,
// then sprites and text rectangles are laid out for that mode.
void LevelInfo::RecalcTarget() {
  LevelFriend best;
  const bool found = BestFriend(mLevel, mScore, &best);
  for (const std::shared_ptr<::TSprite>& s : mDuel) mBackground->RemoveChild(s);
  mDuel.clear();
  // These pointers share their sprites with mDuel. They are cleared as well, so that
  // RefreshPlayerAva can't go on changing a sprite that is no longer on the plate.
  for (std::shared_ptr<::TSprite>* s : {&mPlayerAva, &mLongPedestal, &mFriendAva, &mShortPedestal}) {
    if (*s) mBackground->RemoveChild(*s);
    s->reset();
  }
  mPlayerScoreText.clear();
  mFriendScoreText.clear();
  // A player with no score could otherwise be matched with a friend who also has 0; that case is
  // shown as kAlone.
  if (!found || best.levelScore == 0) {
    mMode = kAlone;
    mShown = &mPlayer;
  } else {
    mMode = kVersus;
    mFriend.firstName = best.firstName;
    mFriend.levelScore = best.levelScore;
    mFriend.avatar = best.avatar.image;
    mShown = &mFriend;
  }

  KivoFont* font = FONT_ZEZOZ_IVU_56;
  if (font) font->SetScale(1.0f);
  const int h = font ? font->GetHeight() : 0;
  const float s = mBgScale;
  // Lets the layout below work in window pixels. On a plate scaled by 2, an x of 300 becomes 150
  // and a scale of 0.5 becomes 0.25, which the plate doubles back.
  auto add = [&](SharedItemRef<KivoImage> image, float x, float y, float scale) {
    std::shared_ptr<::TSprite> sprite = AddToBackground(3, image, x / s, y / s, scale / s);
    mDuel.push_back(sprite);
    return sprite;
  };
  const SharedItemRef<KivoImage>& ava = mPlayer.avatar;
  const int nameW = StringWidth(font, mPlayer.firstName);
  const float bgW = static_cast<float>(mBackground->GetTextureWidth());

  if (mMode == kVersus) {
    // Without a usable picture nothing is laid out. DrawEmbeded makes the same test and skips the
    // names and scores, so the unset rectangles are not used.
    if (!ava || ava->GetWidth() <= 0) return;
    const float mySize = static_cast<float>(Number("myAva_size"));
    const float friendSize = static_cast<float>(Number("friendAva_size"));
    mPlayerAva = add(ava, static_cast<float>(Number("myAva_x")), static_cast<float>(Number("myAva_y")),
                     mySize / static_cast<float>(ava->GetWidth()));
    const int friendPicW = W(mFriend.avatar);
    // A friend's picture without a width would mean dividing by zero, so it gets scale 1 instead.
    mFriendAva = add(mFriend.avatar, static_cast<float>(Number("friendAva_x")),
                     static_cast<float>(Number("friendAva_y")),
                     friendPicW > 0 ? friendSize / static_cast<float>(friendPicW) : 1.0f);
    mLongPedestal = add(Texture("l_info.pedestal_long"), static_cast<float>(Number("LongPedestal_x")),
                        static_cast<float>(Number("LongPedestal_y")), 1);
    mShortPedestal = add(Texture("l_info.pedestal_short"), static_cast<float>(Number("ShortPedestal_x")),
                         static_cast<float>(Number("ShortPedestal_y")), 1);
    // Centres the name over the avatar, one and a half line heights above its top. An avatar at
    // 100 with size 80 and a name 60 wide gives 100 + 40 - 30 = 110. mBgX and mBgY are added
    // because texts are drawn in window coordinates, while the sprites are placed relative to the
    // plate.
    mPlayerNameRect = TRect<int>(static_cast<int>(mBgX + Number("myAva_x") + mySize / 2 - nameW / 2.0f),
                                 static_cast<int>(mBgY + Number("myAva_y") - 1.5f * h), nameW, h);
    const int friendNameW = StringWidth(font, mFriend.firstName);
    mFriendNameRect =
        TRect<int>(static_cast<int>(mBgX + Number("friendAva_x") + friendSize / 2 - friendNameW / 2.0f),
                   static_cast<int>(mBgY + Number("friendAva_y") - 1.5f * h), friendNameW, h);
    mFriendScoreText = std::to_wstring(mFriend.levelScore);
    // Has the same left edge and width as the friend's name, whatever the width of the score
    // itself.
    mFriendScoreRect =
        TRect<int>(static_cast<int>(mBgX + Number("friendAva_x") + (friendSize - friendNameW) / 2),
                   mBgY + Number("friendAva_score_y"), friendNameW, h);
    // A level not yet scored shows no number; DrawEmbeded repeats the test before using this
    // rectangle.
    if (mScore > 0) {
      mPlayerScoreText = std::to_wstring(mScore);
      const int scoreW = StringWidth(font, mPlayerScoreText);
      mPlayerScoreRect = TRect<int>(static_cast<int>(mBgX + Number("myAva_x") + (mySize - scoreW) / 2),
                                    mBgY + Number("myAva_score_y"), scoreW, h);
    }
    return;
  }

  const int picW = W(ava);
  const float aloneScale =
      picW > 0 ? static_cast<float>(Number("aloneAva_size")) / static_cast<float>(picW) : 1.0f;
  // aloneScale times picW is the configured size, so the avatar is centred whatever the picture's
  // resolution. A plate 400 wide at scale 2 with a size of 120 gives x = 400 - 60 = 340.
  mPlayerAva = add(ava, bgW / 2 * s - aloneScale * static_cast<float>(picW) / 2,
                   static_cast<float>(Number("aloneAva_y")), aloneScale);
  SharedItemRef<KivoImage> pedestal = Texture("l_info.pedestal_long");
  mLongPedestal =
      add(pedestal,
          bgW / 2 * s - static_cast<float>(W(pedestal) + Number("LongPedestalShift_width")) / 2,
          static_cast<float>(Number("alonePedestal_y")), 1);
  mPlayerNameRect = TRect<int>(static_cast<int>(mBgX + bgW / 2 * s - nameW / 2.0f),
                               static_cast<int>(mBgY + Number("aloneAva_y") - 1.5f * h), nameW, h);
  if (mScore > 0) {
    mPlayerScoreText = std::to_wstring(mScore);
    const int scoreW = StringWidth(font, mPlayerScoreText);
    mPlayerScoreRect = TRect<int>(static_cast<int>(mBgX + bgW / 2 * s - scoreW / 2.0f),
                                  mBgY + Number("aloneAva_score_y"), scoreW, h);
  }
}

// Swaps the picture on the existing sprite and works out no new scale; a picture of another width
// needs RecalcTarget. Does nothing before the avatar has been laid out.
void LevelInfo::RefreshPlayerAva() {
  if (mPlayerAva) mPlayerAva->SetTexture(mPlayer.avatar);
}

void LevelInfo::Login() {
  // Blocks ButtonDepress until ApplyLoginAnswer clears it.
  mLoggingIn = true;
  if (mGroup) mGroup->Login();
}

// A failed login unlocks the buttons and leaves the window open. A successful one rebuilds the
// scene and closes the window with code 200.
void LevelInfo::ApplyLoginAnswer() {
  mLoggingIn = false;
  auto* saved = dynamic_cast<GamePlay::PlayerProfile*>(Profile());
  if (!saved || !saved->GetLoginStatus()) return;
  // Set again so that the buttons stay dead while the window fades out.
  mLoggingIn = true;
  if (Scene* scene = Scene::GetCurrent()) scene->RebuildAfterLogin();
  SetReturnCode(200);
  if (mGroup) mGroup->FadeOut(200);
}

// Ignores input once a login, a start or a close is under way, so a second press can't trigger
// another FadeOut.
void LevelInfo::ButtonDepress(int id) {
  if (mLoggingIn || mStarted || mClosing) return;
  GamePlay::TProfile* profile = Profile();
  switch (id) {
    case kPlay:
      // Without a heart the window leaves with -100 and no level is set up. Either way the level
      // is stored under "LevelInfoOnPop".
      if (profile->GetHearts() < 1) {
        SetReturnCode(-100);
        profile->SetIntegerValue("LevelInfoOnPop", mLevel);
        if (mGroup) mGroup->FadeOut(-100);
      } else {
        mPlayer.levelScore = profile->GetScoreOnLevel(mLevel);
        // The level's screens set the player's own record against friends.
        if (FBFriend* own = OwnFriendRecord()) own->levelScore = mPlayer.levelScore;
        // The level is handed to the scene before FadeOut is called with 100.
        SceneRoradu::GetInstance()->SetMatch3Level(mLevel, mStage, 1);
        profile->SetIntegerValue("LevelInfoOnPop", mLevel);
        SetReturnCode(100);
        if (mGroup) mGroup->FadeOut(100);
        if (Scene* scene = Scene::GetCurrent()) scene->SetBlockKey(true, 1000);
      }
      // Also set when there were no hearts; OnPop clears it so that play can be pressed again.
      mStarted = true;
      break;
    // mStarted must stay false here, or the guard above would drop the play report that the button
    // sends afterwards.
    case kPressPlay:
      // The press plays out on the button, which then reports play itself.
      mPlayButton->mPressPhase = 1;
      mPlayButton->mHeld = false;
      mPlayButton->mReleased = true;
      mPlayButton->mFired = true;
      if (Scene* scene = Scene::GetCurrent()) scene->SetBlockKey(true, 1000);
      PlaySound("coolbutton");
      break;
    case kClose:
      // No return code is set for a close, so the group receives whatever the window already
      // holds.
      mClosing = true;
      if (mGroup) mGroup->FadeOut(GetReturnCode());
      break;
    default: break;
  }
}

// Going through ButtonDepress applies the same guards as the close button, and a window already
// flying out ignores the key.
void LevelInfo::KeyUp(int key) {
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(kClose);
}

void LevelInfo::OnPop(KivoString, int) {
  mShowing = false;
  mStarted = false;
}

void LevelInfo::UpdateF(float dt) {
  FlyingWindow::UpdateF(dt);
  // The bot is placed only while the window is moving and keeps its last position once idle. The
  // window's own x is added to the offset before the plate's scale is divided out.
  if (GetFlyState() != kIdle && mBot) {
    mBot->spec.transform.m20 = static_cast<float>(Number("bot_x") + GetAbsPos().x) / mBgScale;
    mBot->spec.transform.m21 = static_cast<float>(Number("bot_y")) / mBgScale;
  }
  mBotSpine->Update(dt);
  GamePlay::TProfile* profile = Profile();
  if (profile->GetBoolValue("killLevelInfo", false)) {
    // Removed before the fade starts, so one request closes the window once and not again on the
    // next frame.
    profile->RemoveBoolValue("killLevelInfo");
    if (mGroup) mGroup->FadeOut(GetReturnCode());
  }
  Check_queue();
}

// The plate goes first with its child sprites, so the texts lie on top. In kVersus without a
// usable avatar just the plate and title are drawn, matching the early return in RecalcTarget.
void LevelInfo::DrawEmbeded(Graphics* g) {
  mBackground->Draw(g, TDrawSpec(), -1);
  const bool avatar = mPlayer.avatar && mPlayer.avatar->GetWidth() > 0;
  if (mMode == kVersus && avatar) {
    const float scale = RetinaTablet() ? 0.8f : 0.6f;
    const KivoColor red(201, 0, 90, 255);
    DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, scale, red, mPlayerNameRect, mPlayer.firstName);
    DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, scale, red, mFriendNameRect, mShown->firstName);
    DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, scale, red, mFriendScoreRect, mFriendScoreText);
    if (mScore > 0)
      DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, scale, red, mPlayerScoreRect, mPlayerScoreText);
  } else if (mMode == kAlone) {
    DrawCenteredLine(g, FONT_ZEZOZ_IVU_56, 1, KivoColor::White, mPlayerNameRect, mPlayer.firstName);
    if (mScore > 0)
      DrawCenteredLine(g, FONT_ZEZOZ_IVU_56, 1, KivoColor::White, mPlayerScoreRect, mPlayerScoreText);
  }
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTitleScale, KivoColor::White, mTitleRect, mTitle);
}

// Returns the window before any opponent is chosen; RecalcLevelInfoTarget has to be called on it
// for the avatars to appear.
FlyingWindow* CreateLevelInfo(TopScoresGroup* group, int level, int stage, int score, int stars) {
  auto* window = new LevelInfo(group);
  window->Init(level, stage, score, stars);
  return window;
}

// Accepts any flying window: the cast turns null or another window type into a no-op.
void RecalcLevelInfoTarget(FlyingWindow* window) {
  if (auto* info = dynamic_cast<LevelInfo*>(window)) info->RecalcTarget();
}

}  // namespace Kivo
