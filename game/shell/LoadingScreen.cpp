/*
 * Runs the start of the game behind a logo and a tip. The constructor loads the profile, picks the
 * resource sets from it and starts the first background loading phase; UpdateF then moves mStep
 * from 0 to 7 and on to 10, where the screen pops itself. Steps 4, 5 and 6 can hold for many
 * frames, waiting for the content check, for loading and the progress question, and for the update
 * prompt. Draw only reads what these steps leave behind, mainly the progress value and its two
 * flags.
 */
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/resources/ResourceManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/Neighbours.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"

namespace Kivo {

// These stay null until ExtractGameResources has run, so code that may draw earlier has to test
// them, as Draw does with its font.
KivoImage* IMAGE_CUSTOM_DRAGGING = nullptr;
KivoImage* IMAGE_CUSTOM_HAND = nullptr;
KivoImage* IMAGE_CUSTOM_POINTER = nullptr;
KivoImage* IMAGE_CUSTOM_TEXT = nullptr;
KivoFont* FONT_ZEZOZ_IVU_56 = nullptr;
KivoFont* FONT_ZEZOZ_IVU_70 = nullptr;
KivoFont* FONT_ZEZOZ_IVU_75 = nullptr;

namespace {
// One flag for the whole process, not for each screen: only the first Draw of the first loading
// screen hides the platform's splash.
bool gSplashShown = true;

using StageArt::SharedImage;
}  // namespace

bool ExtractGameResources(ResourceManager* manager) {
  try {
    IMAGE_CUSTOM_DRAGGING = manager->GetImageThrow(L"IMAGE_CUSTOM_DRAGGING").Get();
    IMAGE_CUSTOM_HAND = manager->GetImageThrow(L"IMAGE_CUSTOM_HAND").Get();
    IMAGE_CUSTOM_POINTER = manager->GetImageThrow(L"IMAGE_CUSTOM_POINTER").Get();
    IMAGE_CUSTOM_TEXT = manager->GetImageThrow(L"IMAGE_CUSTOM_TEXT").Get();
    FONT_ZEZOZ_IVU_56 = manager->GetFontThrow(L"FONT_ZEZOZ_IVU_56").Get();
    FONT_ZEZOZ_IVU_70 = manager->GetFontThrow(L"FONT_ZEZOZ_IVU_70").Get();
    FONT_ZEZOZ_IVU_75 = manager->GetFontThrow(L"FONT_ZEZOZ_IVU_75").Get();
  } catch (const ResourceManagerException&) {
    return false;
  }
  return true;
}

bool ExtractSceneResources(ResourceManager*) { return true; }

LoadingScreen::LoadingScreen() {
  Neighbours& n = GetNeighbours();
  mCreatedMs = MDisplay::getMilliseconds();
  Settings::getInstance();
  Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"LoadingScreen"));
  const int screenW = gKivoAppBase->GetWidth();
  const int screenH = gKivoAppBase->GetHeight();

  SharedItemRef<KivoImage> logo = SharedImage("loading/logo");
  mLogo = TSprite::Create(0, logo);
  const int imgW = mLogo->GetTextureWidth();
  const int imgH = mLogo->GetTextureHeight();
  if (imgW > 0 && imgH > 0) {
    const float rw = static_cast<float>(screenW) / imgW;
    const float rh = static_cast<float>(screenH) / imgH;
    // Takes the ratio nearer to 1, so the logo is resized as little as possible and keeps its
    // proportions. A 1000x500 image on a 1200x800 screen has ratios 1.2 and 1.6 and becomes
    // 1200x600; the other direction need not match the screen.
    const float scale = std::fabs(rw - 1.0f) <= std::fabs(rh - 1.0f) ? rw : rh;
    mLogo->spec.transform.Scale(scale, scale);
  }
  MPTK::logMessage("D_w = %d, D_h = %d, SAB_w = %d, SAB_h = %d, imgW = %d, imgH = %d ", screenW,
                   screenH, screenW, screenH, imgW, imgH);
  // The centre is given in the texture's own pixels, before scaling, and so is half the image size
  // and not half the drawn size.
  mLogo->spec.centerX = imgW / 2.0f;
  mLogo->spec.centerY = imgH / 2.0f;
  // The sprite's position is its transform's last row.
  mLogo->spec.transform.m20 = screenW / 2.0f + layout["loading_offset_x"];
  mLogo->spec.transform.m21 = screenH / 2.0f;

  mLoadingImage = SharedImage("loading/loading2");
  n.foundation->PlaySound("splash", false);

  // The profile has to be loaded first: the level, the chapter and the first-launch test below all
  // come from it.
  n.profile->LoadProfile();
  n.profile->CompareProfileWithBalance();
  const int level = n.profile->GetCurrentMatch3Level();
  // Level 0 has no chapter of its own here and is looked up as level 1.
  const int chapter = DataManager::getInstance()->getChapterByLevel(level == 0 ? 1 : level);
  n.profile->SetCurrentChapter(chapter);

  // A first launch goes straight into a match-3 level, so the map and chapter sets are left out.
  if (n.profile->IsFirstLaunchMatch3()) {
    n.foundation->LoadXml("match3", false);
  } else {
    n.foundation->LoadXml("map", false);
    n.foundation->LoadXml(StrFormat("chapter%d", chapter), true);
    n.foundation->SetTextureChapter(chapter);
  }
  // Starts phase 1 only; StepQuestion starts phase 2 once this one is done.
  n.foundation->BeginBackgroundLoading(1, 0);
  mBackgroundLoading = true;

  mTextY = layout["text_y"];
  mMinFrames = layout["stay_min_frames"];
  mStep = 0;
  TInstances::GetTInst().mBeforeLoading = false;

  // The position is asked for after the plate exists, because it depends on the plate's size. The
  // object is kept until the destructor, which also gives the tip font its normal scale back.
  mTips = new TGameTips;
  mTipImage = mTips->GetTips();
  const TPoint<int> at = mTips->GetTipsPosition();
  mTipX = at.x;
  mTipY = at.y;
}

LoadingScreen::~LoadingScreen() {
  // Done before the cheat-mode return, so the tips are freed in that mode too; only the two events
  // are left out.
  delete mTips;
  if (TInstances::GetTInst().mCheatMode) return;
  // Whole seconds, rounded down: 12900 ms is sent as "12".
  const std::string seconds =
      StrFormat("%d", static_cast<int>((MDisplay::getMilliseconds() - mCreatedMs) / 1000));
  MPromo::SwrveSendEventPayload("Splash-MainMenu", {"Loading Delay"}, {seconds});
  MPromo::UpsightSendEventPayload("Splash-MainMenu", "Loading", "", "", "", seconds, {}, {});
}

void LoadingScreen::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

void LoadingScreen::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  RemoveAllWidgets(false, false);
  // Leaving the manager ends the screen's life. Code that pops it must not delete it as well.
  gKivoAppBase->SafeDeleteWidget(this);
}

// The name has no extension because saving and loading both take it that way; only the file tests
// add ".png".
KivoString OwnDefaultAvatarFile() { return GetAppDataFolder() + L"ava"; }

// Gives a player without account info a local record and a framed default avatar. The picture is
// composed once and later runs reuse the file; if composing fails, the name is still set, with an
// empty image.
void LoadingScreen::MakeOwnRecord() {
  Neighbours& n = GetNeighbours();
  if (n.social->HasAccountInfo()) return;
  if (!n.social->HasOwnRecord())
    n.social->MakeOwnRecord(n.profile->GetCurrentMatch3Level(), n.profile->GetCarriageLevel());
  const KivoString folder = GetAppDataFolder();
  const KivoString file = OwnDefaultAvatarFile();
  const KivoString path = file + L".png";
  const std::string name = KivoStringToString(file);
  SharedItemRef<KivoImage> avatar;
  if (!FileExists(path)) {
    MkDir(folder);
    SharedItemRef<KivoImage> frame = SharedImage("images/friends/ava_frame");
    SharedItemRef<KivoImage> fallback = SharedImage("images/map/ava");
    if (frame.Get() && fallback.Get() && frame->GetWidth() > 0 && fallback->GetWidth() > 0) {
      const int w = frame->GetWidth();
      const int h = frame->GetHeight();
      KivoImage* composed = new KivoImage;
      composed->Create(w, h);
      if (MRender* target = composed->GetRavezImage()) {
        target->makeRenderTarget(w, h, true, true, false);
        target->clearRenderTarget();
      }
      {
        Settings::Numbers& friends =
            Settings::ExtractInterfaceSettings(std::wstring(L"FriendManager"));
        const float edge = static_cast<float>(friends["ava_edge"]);
        // The larger ratio makes the picture cover the whole square. With an edge of 80 and a
        // 100x160 picture the ratios are 0.8 and 0.5, so it is drawn 80x128; the frame goes on top
        // afterwards.
        const float s = std::max(edge / fallback->GetWidth(), edge / fallback->GetHeight());
        Graphics g(composed);
        g.SetColor(KivoColor(255, 255, 255, 0));
        KivoMatrix3 m;
        m.m00 = s;
        m.m11 = s;
        g.DrawImageMatrix(fallback.Get(), m, w / 2.0f, h / 2.0f);
        g.DrawImage(frame.Get(), 0, 0);
        // Finishes the drawing before the texture is saved below.
        Graphics::Finalize();
      }
      composed->saveTexture(file);
      // Only the saved file is used from here on; the avatar is loaded from it like on any later
      // run.
      delete composed;
    }
  }
  // Tested again, since the block above may have had no images to compose from.
  if (FileExists(path)) {
    n.social->ReleaseOwnAvatar();
    avatar = gKivoAppBase->GetImageManager()->GetSharedImage(name, "", true, nullptr);
  }
  n.social->SetOwnAvatar(name, avatar, gKivoAppBase->GetPropertiesString(L"IDS_PLAYER_NAME"));
}

// Puts a waiting progress question on the stage. False means that there was none to take, not that
// none is expected: "load_question_window" tells that.
bool LoadingScreen::PushPendingQuestion() {
  Neighbours& n = GetNeighbours();
  Widget* question = n.profile->TakeQuestionWindow();
  if (!question) return false;
  n.stage->Push(L"loading_question", question, RoraduManager::GetInstance(), false, 0);
  mQuestionShown = true;
  return true;
}

// Called each frame of step 5. It first sees both loading phases through, then deals with the
// progress question. A question can be announced by "load_question_window" before its window
// exists; mQuestionShown is then set early and the step waits until the window can be pushed or
// the announcement is withdrawn.
void LoadingScreen::StepQuestion(float seconds) {
  Neighbours& n = GetNeighbours();
  if (n.foundation->UpdateLoading(seconds)) return;
  if (n.foundation->GetLoadingPhase() == 1) {
    n.foundation->BeginBackgroundLoading(2, 0);
    return;
  }
  if (mQuestionShown) {
    if (n.profile->GetBoolValue("loading_question_popped", false)) {
      n.profile->RemoveBoolValue("loading_question_popped");
      mQuestionShown = false;
    }
  } else {
    PushPendingQuestion();
    if (!mQuestionShown && n.profile->HaveBoolValue("load_question_window")) mQuestionShown = true;
  }
  if (!mQuestionShown) {
    mStep = 6;
    return;
  }
  // Reached while a question is up or announced. Once it is pushed and no announcement is left,
  // the step moves on with the window still open; step 6 is what waits for it to close.
  if (PushPendingQuestion()) return;
  if (n.profile->HaveBoolValue("load_question_window")) return;
  mQuestionShown = false;
  mStep = 6;
}

// Takes two passes when there is a prompt. The first one pushes the window and removes
// "CritUpdVer"; the following ones read 0 there and wait in the v <= 0 branch until the window has
// left the stage.
void LoadingScreen::StepUpdatePrompt() {
  Neighbours& n = GetNeighbours();
  // The progress question may still be open from step 5, and the prompt must not come up over it.
  if (n.stage->IsActorExist(L"loading_question")) return;
  if (n.profile->GetBoolValue("Multidevices", false) && !n.profile->IsMultidev()) {
    mStep = 7;
    return;
  }
  const int v = n.profile->GetIntegerValue("CritUpdVer", 0);
  if (v <= 0) {
    // The prompt holds the screen only while it stands: the progress-restore
    // window also sets "UpdWindowPush" and nothing clears it then.
    if (n.profile->GetBoolValue("UpdWindowPush", false) && n.stage->IsActorExist(L"UpdateWindow"))
      return;
    mQuestionShown = false;
    mStep = 7;
    return;
  }
  if (mQuestionShown) return;
  // Any level from 2 up is the critical prompt, instead of holding the
  // screen with nothing shown.
  const int level = v >= 2 ? 2 : 1;
  n.stage->Push(L"UpdateWindow", n.windows->MakeUpdateWindow(level), RoraduManager::GetInstance(),
                false, 0);
  mQuestionShown = true;
  // Removed at once, or the next pass would not reach the branch that waits for the window and
  // ends the step.
  n.profile->RemoveIntegerValue("CritUpdVer");
  n.profile->SetBoolValue("UpdWindowPush", true);
}

void LoadingScreen::UpdateF(float seconds) {
  Neighbours& n = GetNeighbours();
  ++mFramesSinceCheck;
  switch (mStep) {
    case 0:
      if (n.social->GetLoginState() == 1) n.social->CheckLoginStatus();
      mStep = 1;
      break;
    case 1:
      n.profile->CheckForUpdates();
      // Counting starts at the check, and steps 2 and 3 count as well: step 4 first sees 3, so a
      // minimum of 60 is met on its 58th frame.
      mFramesSinceCheck = 0;
      mStep = 2;
      break;
    case 2:
      n.foundation->LoadCommon();
      mStep = 3;
      break;
    case 3:
      MakeOwnRecord();
      mStep = 4;
      break;
    case 4: {
      mProgress = static_cast<int>(n.profile->GetUpdatingProgress());
      // The screen stays its shortest time whatever the check does, so
      // when the game goes on does not hang on how fast the backend is.
      const bool stayed = mFramesSinceCheck >= mMinFrames;
      // Progress decides first; failure is looked at only while progress is not above 0. At 0
      // without a failure the screen just waits for the check to begin or fail.
      if (mProgress >= 100) {
        if (stayed) mStep = 5;
      } else if (mProgress > 0) {
        mShowProgress = true;
      } else if (n.profile->IsUpdateFailed()) {
        mUpdateFailed = true;
        if (stayed) mStep = 5;
      }
      break;
    }
    case 5:
      StepQuestion(seconds);
      break;
    case 6:
      StepUpdatePrompt();
      break;
    case 7:
      if (!n.profile->IsFacebookLogged()) n.social->NotificationsRefresh();
      mStep = 10;
      break;
    case 10:
      // The pop is asked for once. Frames that still arrive before the deletion only redraw.
      if (!mPopAsked) {
        mPopAsked = true;
        n.stage->Pop(0, 4);
        return;  // popped: this screen waits for its deletion
      }
      break;
  }
  MarkDirty();
}

KivoString LoadingScreen::GetProgressText() const {
  if (!mShowProgress) return KivoString();
  if (mUpdateFailed) return gKivoAppBase->GetPropertiesString(L"UPDATE_PROGRESS_FAIL");
  KivoString text = gKivoAppBase->GetPropertiesString(L"UPDATE_PROGRESS_TEXT");
  // At 1 percent the line shows dots instead of a number. A text of "Update: " gives "Update..."
  // here and "Update: 45%" at 45.
  if (mProgress == 1) {
    const size_t colon = text.rfind(L':');
    return (colon == KivoString::npos ? text : text.substr(0, colon)) + L"...";
  }
  return text + StrFormat(L"%d%%", mProgress);
}

void LoadingScreen::Draw(Graphics* g) {
  if (gSplashShown) {
    gSplashShown = false;
    if (MDisplay* display = gKivoAppBase->GetMDisplay()) display->hide_splash();
  }
  if (mLogo) mLogo->Draw(g, TDrawSpec(), -1);
  const int screenW = gKivoAppBase->GetWidth();
  const int loadingH = mLoadingImage.Get() ? mLoadingImage->GetHeight() : 0;
  int h = 0;
  const KivoString text = GetProgressText();
  if (!text.empty() && FONT_ZEZOZ_IVU_56) {
    KivoFont* font = FONT_ZEZOZ_IVU_56;
    g->SetFont(font);
    g->SetColor(KivoColor(255, 255, 255, 255));
    int width = font->StringWidth(text);
    const bool scaled = width > 0.9f * screenW;
    // A line wider than nine tenths of the screen is shrunk to fit: on a 1000 screen a 1200 wide
    // text gets scale 0.75 and becomes 900. The width is measured again for centring.
    if (scaled) {
      font->SetScale(0.9f * screenW / width);
      width = font->StringWidth(text);
    }
    const int top = mTextY + loadingH;
    g->DrawString(text, (screenW - width) / 2, top + font->GetAscent());
    // Measured before the scale is put back, so it is the height of the text as drawn. The loading
    // picture below moves up by it.
    h = g->GetWordWrappedHeight(text, TRect<int>(0, top, screenW, 0), 0, 0);
    if (scaled) font->SetScale(1.0f);
  }
  if (mLoadingImage.Get()) g->DrawImage(mLoadingImage.Get(), (screenW - mLoadingImage->GetWidth()) / 2, mTextY - h);
  if (mTipImage.Get()) g->DrawImage(mTipImage.Get(), mTipX, mTipY);
}

}  // namespace Kivo
