#include "game/shell/MainMenu.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

const int kBackKey = 98;

SharedItemRef<KivoImage> SharedImage(const std::string& name) {
  return gKivoAppBase->GetImageManager()->GetSharedImage(name, "", true, nullptr);
}

}  // namespace

TMainMenu::TMainMenu() {
  Neighbours& n = GetNeighbours();
  // The next loading screen picks a new tip.
  DataManager::getInstance()->setChangeTips(false);
  Settings::getInstance();
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"MainMenu"));
  const int screenW = gKivoAppBase->GetWidth();
  const int screenH = gKivoAppBase->GetHeight();

  mBackground = TSprite::Create(0, SharedImage("loading/loading_bg_0"));
  const float factor = TInstances::GetTInst().GetFactorMap(false);
  const float scale = factor > 0 ? 2.0f / factor : 1.0f;
  mBackground->spec.transform.Scale(scale, scale);
  mBackground->spec.centerX = mBackground->GetTextureWidth() / 2.0f;
  mBackground->spec.centerY = mBackground->GetTextureHeight() / 2.0f;
  mBackground->spec.transform.m20 = screenW / 2.0f;
  mBackground->spec.transform.m21 = screenH / 2.0f;

  mTitleImage = SharedImage("loading/game_title_localize/title_game_img");
  mTitleX = mLayout["title_game_x"];
  mTitleY = mLayout["title_game_y"];
  Set_default_listener(this);

  mPlayButton = new Button(0, this);
  SharedItemRef<KivoImage> play = SharedImage("images/commons/buttons/btn");
  const int pw = play.Get() ? play->GetWidth() : 0;
  const int ph = play.Get() ? play->GetHeight() : 0;
  mPlayButton->SetRect(mLayout["btnPlay_x"], mLayout["btnPlay_y"], pw, ph);
  mPlayButton->SetImage(play, 0, 0, KivoVector2{0, 0});
  mPlayButton->RandomPressEmulation(true);
  AddWidget(mPlayButton);

  const std::string device = n.profile->GetDeviceId();
  if (!device.empty()) {
    mSupportText = L"SUPPORT ID: dev_" + StringToKivoString(device);
    if (KivoFont* font = FONT_ZEZOZ_IVU_56) {
      font->SetScale(0.7f);
      mSupportWidth = font->StringWidth(mSupportText);
      mSupportHeight = font->GetHeight();
      font->SetScale(1.0f);
    }
  }
}

TMainMenu::~TMainMenu() {
  // A menu never shown still holds its button.
  if (mPlayButton) {
    RemoveWidget(mPlayButton);
    delete mPlayButton;
  }
  gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

void TMainMenu::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  if (mWidgetManager) mWidgetManager->SetFocus(this);
  Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

void TMainMenu::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // The buttons delete themselves as they leave.
  RemoveAllWidgets(false, false);
  mPlayButton = nullptr;
  gKivoAppBase->SafeDeleteWidget(this);
}

void TMainMenu::UpdateF(float seconds) {
  Neighbours& n = GetNeighbours();
  Check_queue();
  if (!n.profile->GetBoolValue("block", false)) mBusy = false;
  if (!mLoadStarted) {
    mLoadStarted = true;
  } else if (mLoadingOn && !n.foundation->UpdateLoading(seconds)) {
    if (n.foundation->GetLoadingPhase() == 1) n.foundation->BeginBackgroundLoading(2, 0);
    else mLoadingOn = false;
  }
  MarkDirty();
}

void TMainMenu::ButtonDepress(int id) {
  Neighbours& n = GetNeighbours();
  if (id != 0 || mBusy || mLeaving) return;
  // A popup on the stage (the progress question, the quit question) holds Play.
  if (VoruZuvuder::Stage::GetCenterStage()->GetActors().size() > 1) return;
  mLeaving = true;
  n.stage->Pop(n.profile->IsFirstLaunchMatch3() ? 2 : 1, 2);
  mBusy = true;
  n.profile->SetBoolValue("block", true);
  mExitAsked = true;
  if (n.profile->IsFacebookLogged()) n.social->NotificationsRefresh();
}

void TMainMenu::KeyUp(int key) {
  if (key != kBackKey) return;
  if (!mExitAsked && !mExitPopup) {
    mExitPopup = new StandartConfirmPopup(gKivoAppBase->GetPropertiesString(L"M3_EXIT_GAME"),
                                          L"yes", L"no", 1, 0, true);
    Push_to_queue(L"exitMenu", mExitPopup, this);
    mExitAsked = true;
  } else if (mExitAsked && mExitPopup) {
    mExitPopup->ButtonDepress(0);
  }
}

void TMainMenu::OnPop(KivoString name, int code) {
  mShowing = false;
  if (name != L"exitMenu") return;
  mExitPopup = nullptr;
  if (code == 1) {
    MPTK::logMessage("TMainMenu: quit");
    gKivoAppBase->LostFocus();
    gKivoAppBase->Shutdown();
  } else {
    mExitAsked = false;
  }
}

void TMainMenu::Draw(Graphics* g) {
  if (mBackground) mBackground->Draw(g, TDrawSpec(), -1);
  if (mTitleImage.Get()) g->DrawImage(mTitleImage.Get(), mTitleX, mTitleY);
  if (!mSupportText.empty() && FONT_ZEZOZ_IVU_56) {
    KivoFont* font = FONT_ZEZOZ_IVU_56;
    font->SetScale(0.7f);
    g->SetFont(font);
    g->SetColor(KivoColor(255, 255, 255, 255));
    g->DrawString(mSupportText, static_cast<int>(mWidth - 1.05f * mSupportWidth),
                  static_cast<int>(mHeight - 1.1f * mSupportHeight) + font->GetAscent());
    font->SetScale(1.0f);
  }
}

}  // namespace Kivo
