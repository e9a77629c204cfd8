// The player's first place among friends: three columns rise one after the
// other (the player's in the middle, places 2 and 3 beside), each followed
// by its numeral, sounds and fireworks, the crown last. OK shares the first
// place (logging in first when needed) while the share box is checked.
#include <cmath>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/celebrate/PedestalState.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

Pedestal::Pedestal() { mState = new celebrate::PedestalState(this); }

// A null array counts as three missing friends, and Tick then hides the window. Only places 2 and
// 3 are passed on, since the state takes the middle record from TInstances itself. The cast relies
// on the constructor above having created a PedestalState.
void Pedestal::Init(FBFriend** ranked) {
  for (int i = 0; i < 3; ++i) mRanked[i] = ranked ? ranked[i] : nullptr;
  static_cast<celebrate::PedestalState*>(mState)->Init(mRanked[1], mRanked[2]);
}

namespace celebrate {

namespace {

// First indexes into soundOnce: 0 to 2 for the rising columns, 3 to 5 for their celebrations and 6
// for the crown. The column's number is added to the first two, so another column would need new
// values here and a longer array.
enum { kColumnUp = 0, kCelebrate = 3, kCrown = 6 };

int N(const Settings::Numbers* layout, const std::string& key) { return Settings::Number(layout, key); }
// The format must hold exactly one %d: "pedestal%d_uy" with 2 gives "pedestal2_uy". A result over
// 47 characters would be cut, and the lookup would then use the wrong key.
std::string K(const char* format, int i) {
  char key[48];
  std::snprintf(key, sizeof key, format, i);
  return key;
}

// The image scaled about the anchor, that point at (x, y), its colour white
// with the alpha.
void DrawFaded(Graphics* g, const SharedItemRef<KivoImage>& image, float scale, float x, float y, KivoVector2 anchor,
               float alpha) {
  if (!image.Get()) return;
  // Callers pass (2 - scale) * 255, so a picture shrinking from 2 to 1 fades in: scale 2 gives 0,
  // 1.5 gives 127 and 1 gives 255. The clamp keeps the value a valid colour component for scales
  // outside that range.
  const int a = static_cast<int>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
  g->SetColor(KivoColor(255, 255, 255, a));
  g->SetColorizeImages(true);
  DrawScaled(g, image, scale, x, y, anchor);
  // The colour and the colorize switch stay set on the graphics object, so both are put back or
  // later pictures would be tinted and faded too.
  g->SetColorizeImages(false);
  g->SetColor(KivoColor::White);
}

}  // namespace

PedestalState::PedestalState(Pedestal* window) : SharingState(window), window(window) {
  window->SetFullScreen();
  GamePlay::PlayerProfile* profile = social::Profile();
  lastLevel = profile ? profile->GetIntegerValue("LastLevel", 0) : 0;
  // The address is kept because StepColumn and PaintColumn go on reading the layout every frame;
  // the table has to outlive this state.
  layout = &Settings::ExtractInterfaceSettings(std::wstring(L"Pedestal"));
  plateScale = BigScreen() ? 2.0f : 1.0f;
  plate = TResourceManager::GetInstance()->GetCommonTexture("window.standart");
  plateWidth = Width(plate);
  const int appW = gKivoAppBase ? gKivoAppBase->GetWidth() : 0, appH = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
  centre = TPoint<int>(static_cast<int>(appW * 0.5f), static_cast<int>(appH * 0.5f));
  // The columns' heights are stored relative to this line, and PaintColumn adds it when drawing. A
  // screen 960 high with a plate 400 high at scale 2 gives 480 - 400 = 80.
  plateTop = centre.y - Height(plate) * plateScale * 0.5f;
  titleBox = TRect<int>(static_cast<int>(centre.x - plateWidth * plateScale * 0.5f),
                        static_cast<int>(plateTop + N(layout, "title_y")), static_cast<int>(plateWidth * plateScale),
                        N(layout, "title_h"));
  title = Text("IDS_PEDESTAL_TITLE");
  titleScale = window->TitleCentering(titleBox, title);

  column = Picture("images/commons/icons/column");
  sideColumn = Picture("images/commons/icons/column_lateral");
  crown = Picture("images/commons/icons/crown");
  downCover = Picture("images/commons/icons/column_down_cover");
  upperCover = Picture("images/commons/icons/column_upper_cover");
  sideUpper = Picture("images/commons/icons/column_lateral_upper");
  sideDown = Picture("images/commons/icons/column_lateral_down");
  const char* numeralNames[3] = {"I", "II", "III"};
  // Index 0 is the first place in the middle, 1 and 2 are the sides, while the layout keys and
  // king pictures count from 1.
  for (int i = 0; i < 3; ++i) {
    numerals[i] = Picture(std::string("images/commons/icons/") + numeralNames[i]);
    kings[i] = Picture(K("images/friends/king0%d", i + 1));
    columnTops[i] = N(layout, K("pedestal%d_uy", i + 1));
    coverYs[i] = N(layout, K("pedestal%d_dy", i + 1));
    numeralYs[i] = N(layout, K("pedestal%d_numY", i + 1));
    tops[i] = columnTops[i];
    avatarY[i] = tops[i] - N(layout, "ava_y");
    halfWidths[i] = N(layout, "ava_w") / 2;
  }
  // The layout gives the side columns' final heights in percent of their body picture, so 70
  // becomes 0.7. The middle column keeps its default target of 1. Both must be known before the
  // starting growth is limited below.
  targets[1] = N(layout, "pedestal2_scale") / 100.0f;
  targets[2] = N(layout, "pedestal3_scale") / 100.0f;

  // Parent of the bursts that Fireworks adds. Paint draws it last, so they appear over the columns
  // and the share box.
  fireworks = TSprite::Create(666);
  const int shift1 = N(layout, "column_shift1");
  // A body picture that did not load has no height to grow by: it stands
  // at full height at once.
  const int middleH = Height(column), sideH = Height(sideColumn);
  // The starting growth is the part of the body that the two shifts already cover. With shifts of
  // 10 and 30 and a body 200 high it is 0.2, and at 0.2 StepColumn's formula gives exactly
  // columnTops, so the rise starts without a jump.
  growth[0] = middleH > 0 ? (shift1 + N(layout, "column_shift3")) / static_cast<float>(middleH) : 1.0f;
  growth[1] = growth[2] = sideH > 0 ? (shift1 + N(layout, "column_shift2")) / static_cast<float>(sideH) : 1.0f;
  // A side column must not start taller than it will end, which would otherwise happen with a low
  // body picture or none at all, where growth is 1.
  growth[1] = std::min(growth[1], targets[1]);
  growth[2] = std::min(growth[2], targets[2]);
  // These heights hold until a column's first step, when StepColumn replaces them with values
  // derived from the moving top.
  bodyY[0] = static_cast<float>(tops[0] + Height(upperCover) - shift1);
  bodyY[1] = static_cast<float>(tops[1] + Height(sideUpper) - shift1);
  bodyY[2] = static_cast<float>(tops[2] + Height(sideUpper) - shift1);

  SharedItemRef<KivoImage> okImage = Picture("images/commons/buttons/btn_ok");
  const int okW = Width(okImage), okH = Height(okImage);
  const int okTop = static_cast<int>(plateTop + N(layout, "shareBtn_y"));
  ok = new Button(0, window);
  ok->SetRect(static_cast<int>(centre.x - okW / 2.0f), okTop, okW, okH);
  ok->SetImage(okImage, 0, 0, KivoVector2(0, 0));
  ok->SetClickZone(0, 0, okW, okH);
  ok->RandomPressEmulation(true);
  window->AddWidget(ok);
  share.Build(okW, okH, static_cast<float>(okTop), 1.5f);

  ranked[0] = TInstances::GetTInst().mMyFriend.get();
  avatars[0] = AvatarOf(ranked[0]);
  avatarScales[0] = ScaleTo(N(layout, "ava_w"), Width(avatars[0]));
}

PedestalState::~PedestalState() {
  DropButton(window, ok);
  // Released by hand ahead of the image cleaning, because members are otherwise destroyed only
  // after this body. The pictures held by the SharedItemRef members are still held while the
  // cleaning runs.
  fireworks.reset();
  if (gKivoAppBase && gKivoAppBase->GetImageManager()) gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

// Completes what the constructor began with index 0: the two friends go to indexes 1 and 2. A null
// friend keeps the avatar scale of 1 and makes Tick close the window.
void PedestalState::Init(FBFriend* second, FBFriend* third) {
  FBFriend* pair[2] = {second, third};
  for (int i = 0; i < 2; ++i) {
    FBFriend* who = pair[i];
    AskForAvatar(who);
    ranked[i + 1] = who;
    held[i + 1] = Hold(who);
    avatars[i + 1] = AvatarOf(who);
    if (who) avatarScales[i + 1] = ScaleTo(N(layout, "ava_w"), Width(avatars[i + 1]));
  }
}

void PedestalState::Sound(int flag, const char* name) {
  // StepColumn calls this on every frame of a phase, so the flag is cleared on first use and the
  // sound plays once per window.
  if (!soundOnce[flag]) return;
  soundOnce[flag] = false;
  TSoundSystem::GetInstance()->PlaySound(name, false);
}

void PedestalState::Fireworks(float x, float y) {
  char file[96];
  const int pick = static_cast<int>(Rand(3));
  std::snprintf(file, sizeof file,
                BigScreen() ? "images/commons/particles/fireworks_%d.pyro"
                            : "images/commons/particles/fireworks_%d-iPhone.pyro",
                pick);
  // Copies the name character by character into wide ones, which is correct because the paths
  // above are plain ASCII.
  std::wstring name(file, file + std::char_traits<char>::length(file));
  if (std::shared_ptr<TMyPyro> burst = TMyPyro::Create(666, name, x, y)) fireworks->AddChild(burst);
}

// Runs one column through its phases: 0 is the rise, 1 the numeral shrinking into place, 2 the
// crown. Columns 0 and 1 stop after phase 1; column 2 goes on to the crown. A finished column
// returns to state 0 with active off, so it is the active flag, not the state, that tells a
// finished column from a rising one.
void PedestalState::StepColumn(int i, float dt) {
  const int shift1 = N(layout, "column_shift1");
  const int shift = N(layout, i == 0 ? "column_shift3" : "column_shift2");
  const float target = targets[i];
  const int bodyH = Height(i == 0 ? column : sideColumn);
  const int score = ranked[i] ? ranked[i]->levelScore : 0;
  if (states[i] == 0) {
    Sound(kColumnUp + i, "column_up");
    // The speed is scaled by the target, so a lower column rises more slowly instead of finishing
    // much sooner. With target 0.7 growth gains 1.4 per unit of dt, against 2 for the middle.
    growth[i] += 2.0f * dt * (i == 0 ? 1.0f : target);
    // The top moves up as the body grows. A resting top of 300, a body 200 high, shifts adding up
    // to 40 and growth 0.6 give 300 - 120 + 40 = 220. The body and the avatar are then placed from
    // this top.
    tops[i] = static_cast<int>(columnTops[i] - growth[i] * bodyH + shift1 + shift);
    bodyY[i] = static_cast<float>(tops[i] + shift1 + shift);
    avatarY[i] = tops[i] - N(layout, "ava_y");
    // The score counts up with the column: 1000 points at growth 0.35 of target 0.7 show about
    // 500. A target of 0 shows the full score at once and avoids the division.
    shownScores[i] = target > 0 ? static_cast<int>(score * growth[i] / target) : score;
    if (growth[i] >= target) {
      growth[i] = target;
      states[i] = 1;
      // The next column starts rising while this one still celebrates.
      if (i < 2) active[i + 1] = true;
      shownScores[i] = score;
    }
    return;
  }
  if (states[i] == 1) {
    // The flag is tested here because Sound clears it: this keeps the fanfare and the burst to a
    // single frame as well. Calling Sound before the test would suppress them.
    if (soundOnce[kCelebrate + i]) {
      Sound(kCelebrate + i, "draw_place");
      if (i == 0) TSoundSystem::GetInstance()->PlaySound("fanf", false);
      const int appW = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
      // Bursts go off at the middle, a quarter and three quarters of the screen: 400, 200 and 600
      // on a width of 800.
      const float x = i == 0 ? appW / 2.0f : i == 1 ? appW / 4.0f : appW / 4.0f * 3;
      // The burst's y is the avatar's, relative to the plate top, as kept.
      Fireworks(x, static_cast<float>(avatarY[i]));
    }
    // From 2 down to 1 at 5 per unit of dt takes 0.2, and the numeral becomes opaque over the same
    // time because its alpha is derived from this scale.
    numeralScales[i] -= 5.0f * dt;
    if (numeralScales[i] <= 1.0f) {
      numeralScales[i] = 1.0f;
      if (i < 2) {
        states[i] = 0;
        active[i] = false;
      } else {
        states[i] = 2;
      }
    }
    return;
  }
  // Only column 2 gets this far, yet the crown it animates is painted with column 0, so the player
  // is crowned after all three columns have risen.
  Sound(kCrown, "crown_sound");
  crownScale -= 5.0f * dt;
  if (crownScale <= 1.0f) {
    crownScale = 1.0f;
    states[i] = 0;
    active[i] = false;
  }
}

void PedestalState::Tick(float dt) {
  window->FlyingWindow::UpdateF(dt);
  time += dt;
  window->MarkDirty();
  // The time counted includes the flight in, so both conditions are needed: the window has landed
  // and at least 0.5 has passed since the first tick.
  if (window->GetFlyState() == FlyingWindow::kFlyingIn || time < 0.5f) return;
  login.Tick(dt);
  const bool missing = !ranked[0] || !ranked[1] || !ranked[2];
  if (missing && window->GetFlyState() != FlyingWindow::kFlyingOut) window->Hide();
  share.Tick(dt);
  // The login and the share box are served even when a record is missing, but the columns are not
  // stepped.
  if (missing) return;
  // The ascending order matters: a column activated by the one before it takes its first step in
  // the same frame.
  for (int i = 0; i < 3; ++i)
    if (active[i]) StepColumn(i, dt);
}

void PedestalState::Key(int key) {
  // Back works only once more than 1.0 of time has passed, and not during the flight out.
  if (key != kBackKey || window->GetFlyState() == FlyingWindow::kFlyingOut || time <= 1.0f) return;
  window->Hide();
}

void PedestalState::FlyEnd(bool arrived) {
  if (!arrived) return;
  // Starts only the middle column; each side column is activated by the one before it in
  // StepColumn.
  active[0] = true;
  MPromo::AppseeScreen("Pedestal");
}

void PedestalState::DoShare() {
  TFacebook::Share(1, "FB.SHARE.FIRST.NAME", "FB.SHARE.FIRST.DESCRIPTION", "", "icon");
  ReportShare("FirstPlaceLevel", "FirstPlace_Level", CurrentLevel() - 1);
  VoruZuvuder::Stage::GetCenterStage()->FadeScreen();
}

void PedestalState::LoggedInToShare() {
  // The login may have brought another profile: the share names the level
  // this window was opened for.
  if (GamePlay::PlayerProfile* profile = social::Profile()) profile->SetIntegerValue("LastLevel", lastLevel);
}

void PedestalState::PaintColumn(Graphics* g, int i, float x) {
  const float T = plateTop;
  const SharedItemRef<KivoImage>& body = i == 0 ? column : sideColumn;
  const SharedItemRef<KivoImage>& upper = i == 0 ? upperCover : sideUpper;
  const SharedItemRef<KivoImage>& lower = i == 0 ? downCover : sideDown;
  if (body.Get()) {
    KivoMatrix3 m;
    // Only the vertical entry is changed, so the body stretches in height and keeps its width.
    m.m11 = growth[i];
    g->DrawImageMatrix(body.Get(), m, x - Width(body) / 2.0f, T + bodyY[i], KivoVector2(0, 0));
  }
  if (upper.Get()) g->DrawImageF(upper.Get(), x - Width(upper) / 2.0f, T + tops[i]);
  if (lower.Get()) g->DrawImageF(lower.Get(), x - Width(lower) / 2.0f, T + coverYs[i]);
  // The crown is drawn on every frame, but at its starting scale of 2 its alpha is 0, so it stays
  // invisible until column 2 reaches its last phase. The anchor is its lower left corner, which
  // stays in place while it shrinks.
  if (i == 0)
    DrawFaded(g, crown, crownScale, x - Width(crown) / 2.0f, T + N(layout, "crown_y") + Height(crown),
              KivoVector2(0, static_cast<float>(Height(crown))), (2.0f - crownScale) * 255.0f);
  if (ranked[i]) {
    DrawScaled(g, avatars[i], avatarScales[i], x - halfWidths[i], T + avatarY[i], KivoVector2(0, 0));
    static const char* const kingKeys[3][2] = {{"gold_x", "gold_y"}, {"silver_x", "silver_y"}, {"bronze_x", "bronze_y"}};
    if (kings[i].Get())
      g->DrawImageF(kings[i].Get(), x - halfWidths[i] + N(layout, kingKeys[i][0]),
                    T + avatarY[i] - N(layout, kingKeys[i][1]));
  }
  const SharedItemRef<KivoImage>& numeral = numerals[i];
  DrawFaded(g, numeral, numeralScales[i], x - Width(numeral) / 2.0f,
            T + numeralYs[i] + Height(numeral) / 2.0f,
            KivoVector2(0, Height(numeral) / 2.0f), (2.0f - numeralScales[i]) * 255.0f);
  // A score of 0 is not printed, which also keeps the number away from a column that has not begun
  // to rise.
  if (ranked[i] && shownScores[i] != 0) {
    KivoFont* font = FONT_ZEZOZ_IVU_70;
    if (!font) return;
    wchar_t text[16];
    std::swprintf(text, 16, L"%d", shownScores[i]);
    int width = 0;
    if (FONT_ZEZOZ_IVU_56) {
      FONT_ZEZOZ_IVU_56->SetScale(1.0f);
      width = FONT_ZEZOZ_IVU_56->StringWidth(text);
    }
    font->SetScale(BigScreen() ? 0.8f : 0.6f);
    g->SetFont(font);
    g->SetColor(KivoColor(201, 0, 90, 255));
    g->DrawString(text, static_cast<int>(x - width / 2.0f),
                  static_cast<int>(T + coverYs[i] + Height(lower)));
    // The scale belongs to the font object, so it is put back to 1 for whoever uses the font next.
    font->SetScale(1.0f);
    g->SetColor(KivoColor::White);
  }
}

void PedestalState::Paint(Graphics* g) {
  DrawScaled(g, plate, plateScale, static_cast<float>(centre.x), static_cast<float>(centre.y),
             KivoVector2(Width(plate) / 2.0f, Height(plate) / 2.0f));
  g->SetColor(KivoColor::White);
  PaintTitle(g, titleBox, title, titleScale);
  // Half of each cover's width, so that neighbouring lower covers just touch. Widths of 120 and
  // 100 give 110: the middle one ends 60 from the centre and the side one begins at 110 - 50 = 60.
  const float side = (Width(downCover) + Width(sideDown)) / 2.0f;
  PaintColumn(g, 0, static_cast<float>(centre.x));
  PaintColumn(g, 1, centre.x - side);
  PaintColumn(g, 2, centre.x + side);
  share.Paint(g);
  if (fireworks) fireworks->Draw(g, match3fx::NeutralSpec(), -1);
}

}  // namespace celebrate
}  // namespace Kivo
