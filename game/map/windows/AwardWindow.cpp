/*
 * Shows the carriages that belong to the chests as a scrolling list and lets the player collect
 * one. The constructor reads the layout and pictures, and AddedToManager creates the viewer and
 * the rows once the window has a manager. From then on UpdateF moves the list, while drawing works
 * out where each row lies and shifts its collect button along with it. The viewer holds those
 * buttons and hands clicks and mouse events back to the window. Collecting just records the choice
 * and hides the window; the destructor writes it to the profile.
 */
#include "game/map/windows/AwardWindow.h"

#include <algorithm>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxSprites.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"

namespace GamePlay {

namespace {

constexpr int kBackKey = 98;
// The number of rows left in view at the end of the list; BuildRows uses it for the scroll limit.
constexpr int kRowsPerPage = 3;

PlayerProfile* Saved() { return dynamic_cast<PlayerProfile*>(TProfile::GetProfile()); }

// Without an app the text is empty, so the window can still be built.
std::wstring Text(const std::string& key) {
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetPropertiesString(Kivo::StringToKivoString(key))
                            : std::wstring();
}

// The button and its click zone both take the picture's size, the zone counted from the button's
// own corner. The caller owns the returned button.
Kivo::Button* ImageButton(int id, Kivo::ButtonListener* listener, Kivo::SharedItemRef<Kivo::KivoImage> picture,
                          int x, int y) {
  auto* button = new Kivo::Button(id, listener);
  const int w = Kivo::carriages::PictureWidth(picture), h = Kivo::carriages::PictureHeight(picture);
  button->SetImage(picture, 0, 0, Kivo::KivoVector2(0, 0));
  button->SetRect(x, y, w, h);
  button->SetClickZone(0, 0, w, h);
  return button;
}

}  // namespace

// A hook to be set from outside; while it is null the destructor skips it.
void (*AwardWindow::sCheckCarriageEvent)() = nullptr;

// --- the viewer ---

TAwardViewer::TAwardViewer(Kivo::Widget* owner) : mOwner(owner) {}

TAwardViewer::~TAwardViewer() {
  // The viewer owns the buttons given to it. Each one leaves the widget list before it is deleted,
  // so the list keeps no dead pointer.
  for (Kivo::Button* b : mButtons) {
    RemoveWidget(b);
    delete b;
  }
}

void TAwardViewer::SetRect(Kivo::TRect<int> rect) {
  // A copy is kept because the mouse handlers need the corner to turn viewer coordinates into
  // window ones.
  mRect = rect;
  Resize(rect);
}

void TAwardViewer::AddButton(Kivo::Button* button) {
  mButtons.push_back(button);
  AddWidget(button);
}

void TAwardViewer::ButtonDepress(int id) {
  // An owner that is not a button listener gets no click.
  if (auto* listener = dynamic_cast<Kivo::ButtonListener*>(mOwner)) listener->ButtonDepress(id);
}

// Mouse positions arrive relative to the viewer. With the viewer at (200, 150), a press at (10,
// 20) reaches the window as (210, 170).
void TAwardViewer::MouseDown(int x, int y, int count) { mOwner->MouseDown(x + mRect.x, y + mRect.y, count); }

void TAwardViewer::MouseUp(int x, int y, int count) { mOwner->MouseUp(x + mRect.x, y + mRect.y, count); }

void TAwardViewer::MouseDrag(int x, int y) { mOwner->MouseDrag(x + mRect.x, y + mRect.y); }

void TAwardViewer::MouseWheel(float delta) { mOwner->MouseWheel(delta); }

// --- the window ---

int AwardWindow::Key(const char* name) const { return Kivo::Settings::Number(mLayout, name); }

// Joins the prefix with _x, _y, _w and _h to read four layout numbers. The offset moves the corner
// by the window's position and leaves the size alone.
Kivo::TRect<int> AwardWindow::Rect(const char* prefix, bool offset) const {
  const std::string p(prefix);
  const int dx = offset ? static_cast<int>(mPosX) : 0, dy = offset ? static_cast<int>(mPosY) : 0;
  return Kivo::TRect<int>(Key((p + "_x").c_str()) + dx, Key((p + "_y").c_str()) + dy, Key((p + "_w").c_str()),
                          Key((p + "_h").c_str()));
}

AwardWindow::AwardWindow() {
  mLayout = Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"AwardWindow"));
  CreateTexture();
  mTranslater = std::make_unique<AwardWindowTranslater>(AwardWindowTranslater::kVertical);
  mTranslater->SetTranslate(0);
  using Kivo::carriages::Picture;
  mFieldLock = Picture("images/carriage_viewer/field_lock");
  mFieldUnlock = Picture("images/carriage_viewer/field_unlock");
  mFrameLock = Picture("images/carriage_viewer/carriage_lock");
  mFrameUnlock = Picture("images/carriage_viewer/carriage_unlock");
  // The position has to be read before the rectangles below, since Rect adds it to each of them.
  mPosX = static_cast<float>(Key("pos_x"));
  mPosY = static_cast<float>(Key("pos_y"));
  mListRect = Rect("tabbedListWidget", true);
  mViewerRect = Rect("store_viewer_rect", true);
  mTitleRect = Rect("WindowTitle", true);
  mUnlockRect = Rect("unlock", true);
  mNameRect = Rect("nameRect", true);
  mNeedRect = Rect("needBuildingsRect", true);
  const int px = static_cast<int>(mPosX), py = static_cast<int>(mPosY);
  mUp = ImageButton(1, this, Picture("images/carriage_viewer/arrow_up"), px + Key("upBtn_x"), py + Key("upBtn_y"));
  // Hidden until the first UpdateF asks the scroller whether there is anything above.
  mUp->SetVisible(false);
  mDown = ImageButton(2, this, Picture("images/carriage_viewer/arrow_down"), px + Key("downBtn_x"),
                      py + Key("downBtn_y"));
  mClose = ImageButton(0, this, TResourceManager::GetInstance()->GetCommonTexture("btn.close"),
                       px + Key("exitBtn_x"), py + Key("exitBtn_y"));
  mChests = Kivo::DataManager::getInstance()->getChests();
  // The locked field's picture sets the height for all rows, unlocked ones included.
  mRowHeight = static_cast<float>(Kivo::carriages::PictureHeight(mFieldLock));
  mRowGap = static_cast<float>(Key("tab_offset"));
  mTitle = Text("CARRIAGE_BOARD_TITLE");
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  mObtained = Text("IDS_AWARDS_OBTAINED");
  // Without an app the window takes a size of 1920 by 1080.
  const int w = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 1920;
  const int h = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 1080;
  SetRect(0, 0, w, h);
}

AwardWindow::~AwardWindow() {
  // Deleting the viewer deletes the collect buttons as well. Without AddedToManager there is no
  // viewer to remove.
  if (mViewerAdded) {
    RemoveWidget(mViewer);
    delete mViewer;
  }
  for (Kivo::Button* b : {mUp, mDown, mClose}) {
    // The three buttons get a parent when the window is added to a manager, so a window that was
    // never shown deletes them without removing them first.
    if (b && b->GetParent()) RemoveWidget(b);
    delete b;
  }
  // Closing without a choice leaves the profile untouched.
  if (!mChosen) return;
  // The hook runs while the profile still holds the old carriage level, and it is skipped when no
  // map scene exists.
  if (Kivo::Scene::GetCurrent() && sCheckCarriageEvent) sCheckCarriageEvent();
  // The chosen carriage is the player's whether or not the map is shown;
  // the map keeps the old skin until its skin change runs.
  TProfile* profile = TProfile::GetProfile();
  if (PlayerProfile* saved = Saved()) saved->SetCarriageLevel(mChosenLevel, true);
  if (profile) profile->SetBoolValue("UpdateSkinCarriage", true);
}

void AwardWindow::CreateTexture() {
  Kivo::WindowBackground spec;
  spec.cacheFile = "arts_window/awardWindow.png";
  spec.layout = "award_window.xml";
  spec.pictureName = "Carriage_Viewer_2";
  spec.sizeForm = true;
  spec.logLine = "award_window.xml load error: %s";
  mBackground = Kivo::CreateWindowBackground(spec);
}

void AwardWindow::AddedToManager(Kivo::WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  // The parent check and mViewerAdded let this run again without adding a widget or building the
  // rows twice.
  for (Kivo::Button* b : {mUp, mDown, mClose})
    if (b && !b->GetParent()) AddWidget(b);
  if (!mViewerAdded) {
    mViewer = new TAwardViewer(this);
    mViewer->SetRect(mViewerRect);
    AddWidget(mViewer);
    mViewerAdded = true;
    // Needs the viewer in place, because the collect buttons are added to it and use it as their
    // listener.
    BuildRows();
  }
}

// Makes one row for each chest. A row counts as unlocked when its chest is built. It gets a
// collect button if its award is also marked and its carriage is not the one in use, so the
// current carriage shows as obtained without a button.
void AwardWindow::BuildRows() {
  PlayerProfile* saved = Saved();
  TProfile* profile = TProfile::GetProfile();
  const int current = profile ? profile->GetCarriageLevel() : 0;
  Kivo::SharedItemRef<Kivo::KivoImage> collect = Kivo::carriages::Picture("images/commons/buttons/btn_collect");
  for (size_t i = 0; i < mChests.size(); ++i) {
    const Kivo::Chest* chest = mChests[i];
    auto item = std::make_unique<Item>();
    item->carriageLevel = chest->carriageLevel;
    char key[32];
    // Carriage levels count from 0 and the text keys from 1: level 0 reads CARRIAGE_1.
    std::snprintf(key, sizeof key, "CARRIAGE_%d", chest->carriageLevel + 1);
    item->name = Text(key);
    item->lockedText = Text("IDS_AWARDS_LOCKED");
    item->carriage = Kivo::carriages::CarriageTree(false, chest->carriageLevel, false, false);
    item->unlocked = saved && saved->IsBuilded(chest->name);
    if (item->unlocked && saved && saved->GetAwardLevel(static_cast<int>(i)).second &&
        chest->carriageLevel != current) {
      const int bw = Kivo::carriages::PictureWidth(collect), bh = Kivo::carriages::PictureHeight(collect);
      // The id holds the chest's place in mChests, not the row's place on screen, so it stays
      // right after the rows are reordered below.
      Kivo::Button* button = ImageButton(100 + static_cast<int>(i), mViewer, collect, 0, Key("buy_button_y"));
      const std::wstring label = Text("IDS_COLLECT_CARRIAGE");
      float scale = 1;
      if (Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_56) {
        const int tw = font->StringWidth(label);
        // Keeps the label within 86 percent of the button. On a button 200 wide the limit is 172,
        // so a label 215 wide is scaled to 0.8.
        if (tw > 0.86f * bw) scale = 0.86f * bw / tw;
      }
      button->SetText(label, 1, 0, Kivo::TRect<int>(0, Key("collect_button_y"), bw, bh),
                      Kivo::KivoColor(255, 255, 255, 255), Kivo::FONT_ZEZOZ_IVU_56, scale);
      mViewer->AddButton(button);
      item->collect = button;
    }
    mItems.push_back(std::move(item));
  }
  // The unlocked first, each group in table order.
  std::stable_partition(mItems.begin(), mItems.end(), [](const std::unique_ptr<Item>& it) { return it->unlocked; });
  const float step = mRowHeight + mRowGap;
  mTranslater->SetStep(step, mRowHeight);
  // The list stops with its last three rows in view. Seven rows with a step of 160 give -(4 * 160)
  // = -640.
  mTranslater->SetLowerBound(-((static_cast<int>(mItems.size()) - kRowsPerPage) * step));
}

void AwardWindow::ButtonDepress(int id) {
  if (id == 0) {
    Hide();
  } else if (id == 1) {
    mTranslater->setNextStep(1);
  } else if (id == 2) {
    mTranslater->setNextStep(-1);
  } else if (id >= 100 && !mTranslater->IsStepping() && !mChosen) {
    ApplyAward(id - 100);
  }
}

void AwardWindow::ApplyAward(int index) {
  // The index comes from a button id, so it is checked against the table before use.
  if (index < 0 || index >= static_cast<int>(mChests.size())) return;
  mChosen = true;
  mChosenLevel = mChests[index]->carriageLevel;
  Hide();
}

void AwardWindow::KeyUp(int key) {
  // Once the window is flying out, the back key does not hide it again.
  if (key == kBackKey && mFlyState != kFlyingOut) ButtonDepress(0);
}

void AwardWindow::MouseDown(int x, int y, int) {
  if (mListRect.Contains(x, y))
    mTranslater->MouseDown(static_cast<float>(x), static_cast<float>(y));
  else
    mDragAllowed = false;
}

void AwardWindow::MouseDrag(int x, int y) {
  if (!mDragAllowed) return;
  mPressed = true;
  mTranslater->MouseDrag(static_cast<float>(x - mX), static_cast<float>(y - mY));
}

void AwardWindow::MouseUp(int x, int y, int) {
  mDragAllowed = true;
  mPressed = false;
  mTranslater->MouseUp(static_cast<float>(x), static_cast<float>(y));
}

void AwardWindow::MouseWheel(float delta) {
  // A negative delta steps like the down button and a positive one like the up button; zero does
  // nothing.
  if (delta != 0) mTranslater->setNextStep(delta < 0 ? -1 : 1);
}

void AwardWindow::UpdateF(float dt) {
  // The scroller moves first, so the arrows show what is reachable from the new position.
  mTranslater->Update();
  mUp->SetVisible(mTranslater->IsUpShown());
  mDown->SetVisible(mTranslater->IsDownShown());
  FlyingWindow::UpdateF(dt);
}

void AwardWindow::DrawEmbeded(Kivo::Graphics* g) {
  if (!g) return;
  g->PushState();
  g->SetColor(Kivo::KivoColor(255, 255, 255, 255));
  if (mBackground) g->DrawImage(mBackground.Get(), static_cast<int>(mPosX), static_cast<int>(mPosY));
  if (Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_70) {
    g->SetFont(font);
    // The font is shared, so its scale is put back to 1 after use, here and in DrawItem; left
    // changed, it would resize other text drawn with it.
    font->SetScale(mTitleScale);
    // StringWidth is multiplied by the scale to get the drawn width, and half of what is left over
    // centres the title.
    const int w = static_cast<int>(font->StringWidth(mTitle) * mTitleScale);
    g->DrawString(mTitle, mTitleRect.x + (mTitleRect.width - w) / 2, mTitleRect.y);
    font->SetScale(1);
  }
  // Cuts off rows that stick out at the top or bottom. The clip holds until PopState, so the title
  // and background have to be drawn before it.
  g->ClipRect(mListRect.x, mListRect.y, mListRect.width, mListRect.height);
  const float pitch = mRowHeight + mRowGap;
  for (size_t i = 0; i < mItems.size(); ++i) {
    Item& item = *mItems[i];
    // With a pitch of 160 and the list moved by -160, row 2 lies at -160 - 1 + 320 = 159 below the
    // top of the list.
    const int y = mListRect.y + static_cast<int>(mTranslater->GetTranslate()) - 1 + static_cast<int>(i * pitch);
    const int offset = y - mListRect.y;
    // At the top a row counts until it is wholly out of the list; at the bottom it must reach in
    // by more than half the height of a collect button's click area.
    item.visible = offset > -mRowHeight && offset < mListRect.height - Key("buy_button_click_h") / 2;
    if (item.visible) DrawItem(g, item, mListRect.x, y);
    // The clip affects drawing alone, and DrawItem moves the buttons of visible rows alone. A
    // button of a row out of view is hidden, since it would otherwise stay where it was last
    // placed.
    if (item.collect) item.collect->SetVisible(item.visible && item.unlocked);
  }
  g->PopState();
}

void AwardWindow::DrawItem(Kivo::Graphics* g, Item& item, int x, int y) {
  g->SetColor(Kivo::KivoColor(255, 255, 255, 255));
  Kivo::KivoImage* field = (item.unlocked ? mFieldUnlock : mFieldLock).Get();
  Kivo::KivoImage* frame = (item.unlocked ? mFrameUnlock : mFrameLock).Get();
  if (field) g->DrawImage(field, x + Key("carriage_item_dx"), y + Key("carriage_item_dy"));
  if (frame) g->DrawImage(frame, x, y);
  if (item.collect)
    item.collect->SetRect(x + Key("buy_button_x") - mViewerRect.x, y + Key("buy_button_y") - mViewerRect.y,
                          Key("buy_button_click_w"), Key("buy_button_click_h"));
  if (item.carriage) {
    match3fx::SetPos(*item.carriage, static_cast<float>(x + Key("item_x")), static_cast<float>(y + Key("item_y")));
    // The layout gives the scale in percent: 85 becomes 0.85.
    match3fx::SetScale(*item.carriage, Key("item_sc") / 100.0f);
    const Kivo::TDrawSpec plain;
    item.carriage->Draw(g, plain, -1);
  }
  if (Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_56) {
    // A name is made smaller when the font is taller than its box, never larger: a height of 80 in
    // a box of 40 gives 0.5.
    const float scale = font->GetHeight() > mNameRect.height && font->GetHeight() > 0
                            ? static_cast<float>(mNameRect.height) / font->GetHeight()
                            : 1.0f;
    g->SetFont(font);
    font->SetScale(scale);
    // Both the name box and the row already include the window's position, so it is taken off
    // once. With the window at 100, the box at 130 and the row at 150, the text starts at 180.
    g->WriteWordWrapped(Kivo::TRect<int>(mNameRect.x + x - static_cast<int>(mPosX), mNameRect.y + y - static_cast<int>(mPosY),
                                         mNameRect.width, mNameRect.height),
                        item.name, -1, 0, true);
    font->SetScale(1);
  }
  if (Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_70) {
    g->SetFont(font);
    g->SetColor(Kivo::KivoColor(0, 43, 115, 255));
    const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    const Kivo::TRect<int>& box = item.unlocked ? mUnlockRect : mNeedRect;
    // This first scale stays for locked rows. An unlocked row replaces it with one that fits the
    // box and is at most 0.5: a box of 30 and a font height of 100 give 0.3, while a box of 70
    // gives 0.5.
    float scale = !inst.mIsPhone && inst.mIsRetina ? 0.7f : 0.5f;
    if (item.unlocked && font->GetHeight() > 0)
      scale = std::min(0.5f, static_cast<float>(box.height) / font->GetHeight());
    const std::wstring& text = item.unlocked ? mObtained : item.lockedText;
    font->SetScale(scale);
    const int w = static_cast<int>(font->StringWidth(text) * scale);
    g->DrawString(text, box.x + x - static_cast<int>(mPosX) + (box.width - w) / 2,
                  box.y + y - static_cast<int>(mPosY) + box.height / 2);
    font->SetScale(1);
    // White again, so that the dark text colour does not tint what is drawn next.
    g->SetColor(Kivo::KivoColor(255, 255, 255, 255));
  }
}

}  // namespace GamePlay
