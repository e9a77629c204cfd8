/*
 * Runs the power-up bar from slot set-up through touch and selection to use. AddItem builds the
 * slots, MouseDown starts a press, MouseUp turns the release into a selection, and ItemUsed takes
 * one from the profile's stock or charges coins. Update advances the press, hint and highlight
 * animations, and Draw combines their scales and alphas. Selection lives in two places that must
 * agree: the slots' mSelected marks and the bar's mNothingSelected. The profile owns the stock; a
 * slot holds a shown copy that Refresh and UseItem bring up to date.
 */
#include "game/match3/ui/Match3Inventory.h"

#include <cmath>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A missing key reads as 0, so an incomplete layout group shifts or shrinks things instead of
// failing.
int Key(const std::map<std::string, int>& layout, const char* key) {
  const auto it = layout.find(key);
  return it == layout.end() ? 0 : it->second;
}

// The pointer is dereferenced unchecked, so a profile must exist before the bar is refreshed or
// used.
GamePlay::TProfile& Profile() { return *GamePlay::TProfile::GetProfile(); }

// The inverse of ConvertTypeToStr; the two must stay in step. AddItem also uses the same name to
// look up the icon in the atlas.
eItemType KindOf(const std::string& name) {
  if (name == "hammer") return ITEM_HAMMER;
  if (name == "shuffle") return ITEM_SHUFFLE;
  if (name == "vert_line") return ITEM_VERT_LINE;
  if (name == "exchange") return ITEM_EXCHANGE;
  return ITEM_NONE;
}

struct KindNames {
  const char* label;
  const char* mission;
  const char* botKey;
};

// These names go to missions and events and differ from the slot names: ITEM_EXCHANGE is "disco"
// to the missions but "exchange" to ConvertTypeToStr and the purchase report.
KindNames NamesOf(eItemType kind) {
  switch (kind) {
    case ITEM_HAMMER: return {"Hammer", "hammer", "Hammer_PU"};
    case ITEM_SHUFFLE: return {"Shuffle", "shuffle", "Shuffle_Ball_PU"};
    case ITEM_VERT_LINE: return {"Vert line", "vert_line", "Star_PU"};
    case ITEM_EXCHANGE: return {"Magic ball", "disco", "Magic_Ball_PU"};
    default: return {"", "", ""};
  }
}

// The goal names of the power-up target report; a diamond goal has none.
const char* GoalName(Kivo::eCondition goal) {
  // The empty string is a signal to SendUseEvents, which then sends the target event without a
  // name.
  switch (static_cast<int>(goal)) {
    case 0: return "Back";
    case 1: return "Resources";
    case 2: return "Score";
    case 3: return "Bot";
    case 4: return "Skull";
    case 5: return "Drop";
    case 7: return "Ice";
    default: return "";
  }
}

}  // namespace

// --- a slot ------------------------------------------------------------------

std::function<int(const std::string&)> TMatch3Item::sMeasure = [](const std::string& text) {
  // Without the font the width is 0, which SetTextPos takes as "fits" and leaves the price at full
  // scale.
  if (!Kivo::FONT_ZEZOZ_IVU_56) return 0;
  return Kivo::FONT_ZEZOZ_IVU_56->StringWidth(Kivo::StringToWString(text));
};

std::string TMatch3Item::ConvertTypeToStr(eItemType kind) {
  switch (kind) {
    case ITEM_HAMMER: return "hammer";
    case ITEM_SHUFFLE: return "shuffle";
    case ITEM_VERT_LINE: return "vert_line";
    case ITEM_EXCHANGE: return "exchange";
    default: return "";
  }
}

// Must run before SetTextPos and MakePictures, which read the position, cell size and layout kept
// here.
void TMatch3Item::Init(float x, float y, eItemType kind, int cellW, int cellH,
                       const std::map<std::string, int>& layout) {
  mX = x;
  mY = y;
  mKind = kind;
  mCellW = cellW;
  mCellH = cellH;
  mLayout = layout;
  mTextW = Key(layout, "text_w");
  // The cell's x and y are its centre.
  mCountRectX = static_cast<int>(x + cellW * 0.5f) + Key(layout, "count_rect_x");
  mCountRectY = static_cast<int>(y + cellH * 0.5f) + Key(layout, "count_rect_y");
}

void TMatch3Item::SetTextPos() {
  const int width = sMeasure ? sMeasure(mPriceText) : 0;
  // Shrinks only, never enlarges: with text_w 80 a price 100 wide gets 0.8, one 60 wide stays at
  // 1. The width > 0 test also keeps the division from dividing by zero.
  mPriceScale = width > mTextW && width > 0 ? static_cast<float>(mTextW) / width : 1.0f;
  mBuyCountShown = mBuyCount > 1 && !mOwnedShown;
  const int left = static_cast<int>(mX), top = static_cast<int>(mY);
  mPriceTextSprite = TMyText::Create(15, mPriceText, Kivo::FONT_ZEZOZ_IVU_56);
  mPriceTextSprite->SetRect(Kivo::TRect<int>(
      left + Key(mLayout, "text_x"), top + Key(mLayout, "text_y"), mTextW, Key(mLayout, "text_h")));
  mPriceTextSprite->justification = 0;
  mPriceTextSprite->SetFontScale(mPriceScale);
  mBuyCountTextSprite.reset();
  // A single item needs no bundle label, so its text stays null and DrawTexts skips it.
  if (mBuyCount <= 1) return;
  mBuyCountTextSprite = TMyText::Create(15, mBuyCountText, Kivo::FONT_ZEZOZ_IVU_56);
  mBuyCountTextSprite->SetRect(Kivo::TRect<int>(
      left + Key(mLayout, "buy_count_text_x"), top + Key(mLayout, "buy_count_text_y"),
      Key(mLayout, "buy_count_text_w"), Key(mLayout, "buy_count_text_h")));
  mBuyCountTextSprite->justification = 0;
}

void TMatch3Item::MakePictures(const std::shared_ptr<TAtlasTexture>& atlas) {
  // The badge hangs over the cell's top edge, from its middle.
  mBadgeSprite = TBatchSprite::Create(10, atlas, "count");
  mBadgeSprite->spec.transform.m20 = mX + mCellW * 0.5f;
  mBadgeSprite->spec.transform.m21 = mY - mCellH * 0.25f;
  mCoinSprite = TBatchSprite::Create(10, atlas, "coin");
  mCoinSprite->spec.transform.m20 = mX + static_cast<float>(Key(mLayout, "coin_x"));
  mCoinSprite->spec.transform.m21 = mY + static_cast<float>(Key(mLayout, "coin_y"));
  // Takes over the state the slot already has, since the flags may be set before the pictures
  // exist.
  mBadgeSprite->SetVisible(mOwnedShown);
  mCoinSprite->SetVisible(mPriceShown);
}

// Price and owned count exclude each other, and the bundle size goes with the price. The sprites
// are null when the bar has no atlas, yet the flags must still change because DrawTexts goes by
// them.
void TMatch3Item::ShowPrice(bool on) {
  mPriceShown = on;
  mOwnedShown = !on;
  mBuyCountShown = on && mBuyCount > 1;
  if (mCoinSprite) mCoinSprite->SetVisible(on);
  if (mBadgeSprite) mBadgeSprite->SetVisible(!on);
}

// Only switches a slot towards the owned count. With nothing in stock it returns before setting
// mRefreshed, so Update keeps asking; the way back to the price is UseItem.
void TMatch3Item::Refresh() {
  const int owned = Profile().GetPowerup(mKind);
  if (owned < 1) return;
  ShowPrice(false);
  mCountShown = owned;
  // A fresh count text in the badge.
  mCountTextSprite = TMyText::Create(15, std::to_string(owned), Kivo::FONT_ZEZOZ_IVU_56);
  mCountTextSprite->SetRect(
      Kivo::TRect<int>(static_cast<int>(mX + mCellW * 0.5f) + Key(mLayout, "mTextCount_x"),
                       static_cast<int>(mY - mCellH * 0.25f) + Key(mLayout, "mTextCount_y"),
                       Key(mLayout, "count_rect_w"), Key(mLayout, "count_rect_h")));
  mCountTextSprite->justification = 0;
  // The count fits its badge: the font's line scaled to the badge's height.
  const int badgeH = Key(mLayout, "count_rect_h");
  const int lineH = Kivo::FONT_ZEZOZ_IVU_56 ? Kivo::FONT_ZEZOZ_IVU_56->GetHeight() : 0;
  if (lineH > badgeH && badgeH > 0) mCountTextSprite->SetFontScale(static_cast<float>(badgeH) / lineH);
  mRefreshed = true;
}

// The remaining stock is read back from the profile instead of being counted down here, so the
// badge follows the stored value. With 3 owned the badge goes to 2; with 1 owned the slot returns
// to its price.
void TMatch3Item::UseItem() {
  Profile().SetPowerup(mKind, -1);
  const int left = Profile().GetPowerup(mKind);
  if (left > 0) {
    mCountShown = left;
    if (mCountTextSprite) mCountTextSprite->SetString(std::to_string(left));
    return;
  }
  ShowPrice(true);
  mCountShown = 0;
}

void TMatch3Item::DrawTexts(Kivo::Graphics* g, float alpha) {
  // The texts take the bar's fade as their colour's alpha, so a slot fades
  // in with its pictures and is read at full strength once shown.
  auto draw = [g, alpha](const std::shared_ptr<TMyText>& text) {
    if (!text) return;
    text->useColor = true;
    // The added 0.5 rounds to the nearest step: alpha 0.5 gives 128, alpha 1 gives 255.
    text->color = Kivo::KivoColor(255, 255, 255, static_cast<int>(255 * alpha + 0.5f));
    text->Draw(g, Kivo::TDrawSpec(Kivo::KivoVector2(0, 0), alpha, 1), -1);
  };
  if (mPriceShown) draw(mPriceTextSprite);
  if (mBuyCountShown) draw(mBuyCountTextSprite);
  if (mOwnedShown) draw(mCountTextSprite);
}

void TMatch3Item::Update(float dt) {
  if (!mRefreshed) {
    // The timer starts at 10, so the first update looks the stock up at once; after that an
    // unsuccessful lookup is repeated a little over every 5 s until one succeeds.
    mRefreshTimer += dt;
    if (mRefreshTimer > 5) {
      mRefreshTimer = 0;
      Refresh();
    }
  }
  if (mHintOn) {
    if (mHintTime + dt >= 2) {
      mHintTime = 0;
      mHintOn = false;
    } else {
      mHintTime += dt;
    }
    // The pulse runs at twice the frame time, about one second.
    mHintTime += dt;
    // The sine moves the icon between 0.8 and 1.0 of its size: at 0.25 s it is 0.8, at 0.75 s it
    // is 1.0. The extra 0.1 taken off keeps it from growing past full size.
    mIconScale = 1 - 0.1f * std::sin(2 * kPi * mHintTime) - 0.1f;
  }
}

void TMatch3Item::ShowHint(bool on) {
  if (on) {
    mHintTime = 0;
    mHintOn = true;
  } else {
    // Update stops writing the scale once the hint is off, so the full size has to be restored
    // here.
    mIconScale = 1;
    mHintOn = false;
  }
}

bool TMatch3Item::Contains(int x, int y) const {
  const int left = static_cast<int>(mX), top = static_cast<int>(mY);
  // Right and bottom edges are excluded, so cells that touch never both claim a point: from 100
  // with a width of 80, x runs from 100 to 179. A cell of size 0 contains nothing.
  return x >= left && y >= top && x < left + mCellW && y < top + mCellH;
}

// --- the bar -----------------------------------------------------------------

TMatch3Inventory::TMatch3Inventory(TMatch3Puzzle* board) : mBoard(board) {
  Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"Match3Inventory"), mLayout);
  mStartX = static_cast<float>(Key(mLayout, "start_pos_x"));
  mStartY = static_cast<float>(Key(mLayout, "start_pos_y"));
  mStepX = Key(mLayout, "step_x");
  mStepY = Key(mLayout, "step_y");
  mHighlight = TSprite::Create(0);
  // The highlight stays hidden and its animation stopped until Select places both over a slot.
  mHighlight->SetVisible(false);
  mSpine = std::make_unique<Kivo::TSpineManagerAlt>();
  mSpine->Init(mHighlight, 100);
  mSpine->AddAnim("power_up_select", "images/match3/spine/power_up_select.json",
                  Kivo::KivoVector2(0, 0), 0, false, false, 1.0f);
  if (mSpine->GetAnim("power_up_select")) mSpine->StopAnim("power_up_select");
}

// Called for every slot added, but does its work until it succeeds once: a positive mCellW means
// the size is known. Without a board, resources or "cell_bg" the size stays 0 and mAtlas null, so
// slots exist but neither draw nor take touches.
void TMatch3Inventory::ReadCellSize() {
  if (mCellW > 0 || !mBoard || !mBoard->mResources) return;
  std::shared_ptr<TAtlasTexture> atlas = mBoard->mResources->GetAtlas("gui_atlas");
  const sAtlasRect* cell = atlas ? atlas->GetAtlasRect("cell_bg") : nullptr;
  mAtlas = cell ? atlas : nullptr;
  if (!cell) {
    MPTK::logMessage("MATCH3 INVENTORY: no cell_bg in gui_atlas");
    return;
  }
  // The frame size is preferred to the picture's own width, which serves when no frame size is
  // given.
  mCellW = cell->frameWidth > 0 ? cell->frameWidth : cell->width;
  mCellH = cell->frameHeight > 0 ? cell->frameHeight : cell->height;
}

TMatch3Inventory::~TMatch3Inventory() = default;

// An unknown name adds no slot and does not move the slot counter. There is no check for
// duplicates, and GetItem finds the first slot of a kind.
int TMatch3Inventory::AddItem(const std::string& name, int price, int buyCount) {
  const eItemType kind = KindOf(name);
  if (kind == ITEM_NONE) return 0;
  // The level's pictures are loaded by the time its slots are added.
  ReadCellSize();
  float x = mStartX, y = mStartY;
  if (!Kivo::TInstances::GetTInst().mIsPhone) {
    // Off the phone the slots form a run in y: slot n, counted from 0, is n times step_y from the
    // start.
    y += static_cast<float>(mStepY * mSlotCounter);
    ++mSlotCounter;
  } else {
    const int c = mSlotCounter;
    if (c % 4 != 0) x += static_cast<float>(mStepX * (4 - c));
    static const int kNext[5] = {0, 3, 1, 2, 4};
    mSlotCounter = kNext[kind];
  }
  // The hammer takes the start position whatever was added before it; the counter has already
  // moved on for the next slot.
  if (kind == ITEM_HAMMER) {
    x = mStartX;
    y = mStartY;
  }
  auto item = std::make_unique<TMatch3Item>();
  item->Init(x, y, kind, mCellW, mCellH, mLayout);
  item->mPrice = price;
  item->mBuyCount = buyCount;
  item->mPriceText = std::to_string(price);
  item->mBuyCountText = std::to_string(buyCount) + "x";
  // Needs the price text and bundle size set above, as it measures the one and tests the other.
  item->SetTextPos();
  item->SetAlpha(mAlpha);
  if (mAtlas) {
    item->mCellSprite = TBatchSprite::Create(5, mAtlas, "cell_bg");
    item->mIconSprite = TBatchSprite::Create(6, mAtlas, name);
    const sAtlasRect* icon = mAtlas->GetAtlasRect(name);
    const float iconW = icon ? static_cast<float>(icon->width) : 0;
    const float iconH = icon ? static_cast<float>(icon->height) : 0;
    item->mCellSprite->spec.transform.m20 = x;
    item->mCellSprite->spec.transform.m21 = y;
    // Centres the icon in its cell: a cell 100 wide with an icon 60 wide gives an offset of 20.
    item->mIconSprite->spec.transform.m20 = x + (mCellW - iconW) * 0.5f;
    item->mIconSprite->spec.transform.m21 = y + (mCellH - iconH) * 0.5f;
    item->MakePictures(mAtlas);
    mAtlas->ResortSprites();
  }
  mItems.push_back(std::move(item));
  return kind;
}

void TMatch3Inventory::Update(float dt) {
  for (const auto& item : mItems) item->Update(dt);
  if (mSpine) mSpine->Update(dt);
  // The press runs 0 idle, 1 shrinking, 3 shrunk. Steps are per call, not per second: about eight
  // calls down to 0.8 and about four back. Growing waits for state 3, so even a quick tap plays
  // the whole shrink first.
  if (mPressState == 1) {
    mPressScale -= 0.025f;
    if (mPressScale < 0.8f) {
      mPressScale = 0.8f;
      mPressState = 3;
    }
  } else if (mPressState == 3 && mGrowing) {
    mPressScale += 0.05f;
    if (mPressScale >= 1) {
      mPressScale = 1;
      mGrowing = false;
      // Clearing the pressed kind is what lets MouseDown accept the next touch.
      mPressedKind = 0;
      mPressed = nullptr;
      mPressState = 0;
    }
  }
  if (mHintAllowed && mBoard && mBoard->mHurry && mBoard->mInputReady && !mBoard->bPreWin &&
      !mBoard->mStarsFlying) {
    // Time counts only while all the conditions hold, and a lapse pauses the count without
    // clearing it; SetBacklight is what restarts it. A level without a hammer slot simply starts
    // the count over.
    mHintTimer += dt;
    if (mHintTimer > 4) {
      if (TMatch3Item* hammer = GetItem(ITEM_HAMMER)) hammer->ShowHint(true);
      mHintTimer = 0;
    }
  }
}

void TMatch3Inventory::SetAlpha(float a) {
  mAlpha = a;
  for (const auto& item : mItems) item->SetAlpha(a);
}

void TMatch3Inventory::Draw(Kivo::Graphics* g) {
  if (!mAtlas) return;
  for (const auto& item : mItems) {
    // A press shrinks the whole slot about the cell's middle, the hint the
    // icon alone; the dimming fades what stands on the cell.
    const float pressed = item.get() == mPressed ? mPressScale : 1.0f;
    const Kivo::KivoVector2 middle(item->mX + item->mCellW * 0.5f, item->mY + item->mCellH * 0.5f);
    auto about = [&middle](float alpha, float scale) {
      // The shift cancels the movement that scaling causes at the middle: for a middle at 200 and
      // scale 0.8, 200 * 0.8 + 40 is 200 again.
      return Kivo::TDrawSpec(Kivo::KivoVector2(middle.x * (1 - scale), middle.y * (1 - scale)),
                             alpha, scale);
    };
    // The cell itself is drawn with the bar's alpha alone, so a dimmed slot keeps its background
    // at full strength.
    const float contents = mAlpha * item->mBoostAlpha;
    if (item->mCellSprite) item->mCellSprite->Draw(g, about(mAlpha, pressed), -1);
    if (item->mIconSprite)
      item->mIconSprite->Draw(g, about(contents, pressed * item->mIconScale), -1);
    if (item->mCoinSprite) item->mCoinSprite->Draw(g, about(contents, pressed), -1);
    if (item->mBadgeSprite) item->mBadgeSprite->Draw(g, about(contents, pressed), -1);
  }
  // The slot pictures go out with the atlas here, so texts and highlight must be drawn afterwards
  // to lie over them.
  mAtlas->DrawTexture(g);
  for (const auto& item : mItems) item->DrawTexts(g, mAlpha * item->mBoostAlpha);
  if (mSelectAnimPlaying && mHighlight)
    mHighlight->Draw(g, Kivo::TDrawSpec(Kivo::KivoVector2(0, 0), mAlpha, 1), -1);
}

void TMatch3Inventory::SetBacklight(bool on) {
  for (const auto& item : mItems) {
    // Dimming needs a selection to contrast with, so the callers set mSelected and
    // mNothingSelected before asking for it. Otherwise the slot returns to full strength.
    if (on && !mNothingSelected && !item->mSelected) {
      item->mBoostAlpha = 0.5f;
      mHintAllowed = false;
      item->ShowHint(false);
    } else {
      item->mBoostAlpha = 1;
      mHintAllowed = true;
      mHintTimer = 0;
    }
  }
}

// Leaves the marks of other slots alone; a caller switching slots must clear them first, as
// MouseUp does. The item's mark and mNothingSelected are set before SetBacklight, which reads both
// to choose the slots to dim.
void TMatch3Inventory::Select(TMatch3Item* item, bool tapped) {
  item->mSelected = true;
  mNothingSelected = false;
  mSelectedKind = item->mKind;
  SetBacklight(true);
  if (tapped) match3::PlaySound("coolbutton");
  mHighlightX = item->mX + item->mCellW * 0.5f;
  mHighlightY = item->mY + item->mCellH * 0.5f;
  mSelectAnimPlaying = true;
  mHighlight->spec.transform.m20 = mHighlightX;
  mHighlight->spec.transform.m21 = mHighlightY;
  mHighlight->SetVisible(true);
  if (mSpine->GetAnim("power_up_select")) mSpine->PlayAnimLoop("power_up_select", "animation");
}

void TMatch3Inventory::HideSelectAnim() {
  mSelectAnimPlaying = false;
  mHighlight->SetVisible(false);
  if (mSpine->GetAnim("power_up_select")) mSpine->StopAnim("power_up_select");
}

int TMatch3Inventory::MouseDown(int x, int y, int) {
  // One press at a time: a new touch is refused until the previous press animation has grown back
  // and cleared the kind.
  if (mItemsBlocked || mPressedKind != 0) return TOUCH_NOTHING;
  for (const auto& item : mItems) {
    if (!item->MouseDown(x, y, 0)) continue;
    // The raw pointer stays valid when slots are added, because the vector holds unique_ptrs and
    // the items themselves do not move.
    mPressed = item.get();
    mPressState = 1;
    mTapping = true;
    mGrowing = false;
    mPressedKind = item->mKind;
    return TOUCH_TAPPED;
  }
  mPressedKind = 0;
  return TOUCH_NOTHING;
}

// Works in two passes. The first handles a tap with nothing selected yet; the second handles a
// release while a slot is selected. With the hammer selected, a release on the hammer gives
// RELEASE_DESELECTED, on the shuffle RELEASE_SWITCHED, and off the slots RELEASE_ELSEWHERE.
int TMatch3Inventory::MouseUp(int x, int y) {
  if (mTapping) {
    mGrowing = true;
    mTapping = false;
    for (const auto& item : mItems) {
      // The slot under the release is chosen, which need not be the one that was pressed.
      if (!item->MouseUp(x, y)) continue;
      if (mNothingSelected && !item->mSelected) {
        Select(item.get(), true);
        return RELEASE_SELECTED;
      }
      break;
    }
  }
  if (mItemsBlocked) {
    if (!Profile().GetBoolValue("BlockItems", false)) return RELEASE_NOTHING;
    mItemsBlocked = false;
  }
  int result = RELEASE_NOTHING;
  TMatch3Item* released = nullptr;
  // This pass does not ask for mTapping, so with a slot selected a release over the bar counts
  // even if the press began elsewhere.
  for (const auto& item : mItems) {
    if (item->MouseUp(x, y) && !mNothingSelected) {
      released = item.get();
      break;
    }
    if (!item->MouseUp(x, y) && item->mSelected) {
      result = RELEASE_ELSEWHERE;
      mSelectedKind = item->mKind;
    }
  }
  if (!released) {
    // Nothing was selected and no slot was hit, so the remembered kind is dropped. With
    // RELEASE_ELSEWHERE it stays, for the caller to read through GetSelectedItem.
    if (result == RELEASE_NOTHING) mSelectedKind = ITEM_NONE;
    return result;
  }
  if (released->mSelected) {
    // The lose window's star continue waits for its line: giving it up loses.
    if (mBoard && mBoard->mContinuePending) mBoard->Lose(true, false);
    mNothingSelected = true;
    released->mSelected = false;
    SetBacklight(false);
    match3::PlaySound("coolbutton");
    HideSelectAnim();
    return RELEASE_DESELECTED;
  }
  // Clears the old mark before the new one is set, so that a single slot stays bright.
  for (const auto& item : mItems) item->mSelected = false;
  Select(released, true);
  return RELEASE_SWITCHED;
}

int TMatch3Inventory::ResetInventory() {
  mNothingSelected = true;
  for (const auto& item : mItems) item->mSelected = false;
  SetBacklight(false);
  HideSelectAnim();
  return 0;
}

void TMatch3Inventory::PlayStarSelectAnim() {
  for (const auto& item : mItems) {
    // Goes by marks the caller has set on the slots; with none marked no highlight appears.
    if (item->mSelected) Select(item.get(), false);
  }
  // Ends any press as a release would, so the slot grows back and the next MouseUp skips its tap
  // pass.
  mGrowing = true;
  mTapping = false;
}

// The pointer is borrowed from the bar, and null means the level has no such slot, which callers
// must check.
TMatch3Item* TMatch3Inventory::GetItem(eItemType kind) const {
  for (const auto& item : mItems) {
    if (item->mKind == kind) return item.get();
  }
  return nullptr;
}

TMatch3Item* TMatch3Inventory::GetItem(const std::string& name) const {
  const eItemType kind = KindOf(name);
  return kind == ITEM_NONE ? nullptr : GetItem(kind);
}

std::vector<std::string> TMatch3Inventory::GetItemNames() const {
  std::vector<std::string> names;
  for (const auto& item : mItems) names.push_back(TMatch3Item::ConvertTypeToStr(item->mKind));
  return names;
}

int TMatch3Inventory::GetCost(eItemType kind) const {
  const TMatch3Item* item = GetItem(kind);
  return item ? item->mPrice : 0;
}

// Owning one is enough even with no coins; otherwise the coins must cover the price, an exact
// match included. Changes nothing, unlike ItemUsed.
bool TMatch3Inventory::isBuyItem(eItemType kind) {
  const TMatch3Item* item = GetItem(kind);
  if (!item) return false;
  return Profile().GetPowerup(kind) > 0 || Profile().GetCoins() >= item->mPrice;
}

void TMatch3Inventory::Refresh() {
  for (const auto& item : mItems) item->Refresh();
}

// The order matters after a bundle purchase: Refresh shows the new stock and creates the count
// text, then UseItem takes one and updates it. A bundle of 3 from empty stock ends showing 2.
void TMatch3Inventory::RefreshItem(eItemType kind) {
  TMatch3Item* item = GetItem(kind);
  if (!item) return;
  item->Refresh();
  item->UseItem();
}

void TMatch3Inventory::UpdatePUCount() {
  // Only asks for a new lookup; Update performs it when the slot's timer next passes 5 s.
  for (const auto& item : mItems) item->mRefreshed = false;
}

bool TMatch3Inventory::ItemUsed(eItemType kind) {
  TMatch3Item* item = GetItem(kind);
  if (!item) return false;
  GamePlay::TProfile& profile = Profile();
  // Read once, before a bundle is added, because the bundle would make the stock positive and hide
  // that this use has to be paid for.
  const bool owned = profile.GetPowerup(kind) > 0;
  // Refused before anything is charged, counted or reported, so a false result leaves stock and
  // coins as they were.
  if (!owned && profile.GetCoins() < item->mPrice) {
    TriggerSystem::GetInstance()->Event(8);
    return false;
  }
  if (!owned) {
    // A bundle goes into stock and one is taken out again; a single purchase is used up at once
    // and never enters the stock. With 60 coins, price 50 and a bundle of 3, 10 coins and 2 items
    // remain.
    if (item->mBuyCount >= 2) {
      profile.AddPowerup(static_cast<int>(kind), item->mBuyCount);
      RefreshItem(kind);
    }
    profile.SendPowerUpForVanteoStat();
    profile.AddCoins(-item->mPrice, false);
    // The quantity reported is one purchase, whatever the bundle size. The hook is optional and
    // may be empty.
    if (!match3::GetLevelEndServices().DeveloperMode() && TMatch3Puzzle::sPurchaseItem)
      TMatch3Puzzle::sPurchaseItem(TMatch3Item::ConvertTypeToStr(kind), "gold", item->mPrice, 1);
  } else {
    item->Refresh();
    item->UseItem();
  }
  const std::string mission = NamesOf(kind).mission;
  profile.AddAwardMission(mission, 1);
  profile.SetBoolValue("use_powerups", true);
  if (!mTutorialShown) {
    // The flag is read before it is cleared, so the first-use event goes out once per kind. A use
    // under the tutorial window leaves the flag alone, and the next use outside it still counts as
    // the first.
    const bool first = profile.GetFirstPowerup(kind);
    if (first) profile.SetFirstPowerup(false, kind);
    SendUseEvents(kind, first);
    mUsedPowerUp = true;
  } else {
    SendUseEvents(kind, false);
  }
  return true;
}

// The castle-bot events go out on every use; the first-use, use and target
// events only when the tutorial window is not up.
void TMatch3Inventory::SendUseEvents(eItemType kind, bool firstUse) {
  match3::LevelEndServices& s = match3::GetLevelEndServices();
  // Developer mode silences all the events below; the stock, coins and missions were already
  // settled in ItemUsed.
  if (s.DeveloperMode()) return;
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const int level = mBoard ? mBoard->mLevel : 0;
  const std::string C = inst.GenerateSWRVEChapter(level);
  const std::string V = inst.GenerateSWRVELevelValue(level);
  const std::string U = inst.GenerateUpsightLevelValue(level);
  const KindNames names = NamesOf(kind);
  const std::string L = names.label;
  match3::LevelEndServices::CastleBot bot;
  const bool hasBot = s.GetBotInSceneByLevel(level, &bot);
  if (hasBot) {
    // The parts join into one dotted name: chapter "C1", castle id 3 and a good bot give
    // "C1.Building_3.PowerUps_for_goodBots".
    const std::string building = "Building_" + std::to_string(s.GetCastleIdByLevel(level));
    const std::string side = bot.good ? "PowerUps_for_goodBots" : "PowerUps_for_badBots";
    const std::string name = C + "." + building + "." + side;
    s.SendEvent(name, {names.botKey}, {V});
    s.SendEvent2(names.botKey, C, building, side, "", U);
    s.SendEvent(name, {"All_PU"}, {V});
    s.SendEvent2("All_PU_for_bot", C, building, side, "", U);
  }
  if (mTutorialShown) return;
  if (firstUse) {
    s.SendEvent(C + ".Powerups.First " + L, {"First " + L + " use"}, {V});
    s.SendEvent2("First_" + L + "_use", C, "Powerups", "", "", U);
  }
  s.SendEvent(C + ".Powerups.Use " + L, {"Use " + L}, {V});
  s.SendEvent2("Use_" + L, C, "Powerups", "", "", U);
  // A level without a bot sends these in addition to the general use events, not instead of them.
  if (!hasBot) {
    s.SendEvent(C + ".Powerups.Use " + L + "Without Bots", {"Use " + L}, {V});
    s.SendEvent2("Use_" + L + "_without_bots", C, "Powerups", "", "", U);
  }
  s.SendEvent(C + ".Powerups.Use All Powerups", {"Use all powerups"}, {V});
  s.SendEvent2("Use_all_powerups", C, "Powerups", "", "", U);
  if (!hasBot) {
    s.SendEvent(C + ".Powerups.Use All Powerups Without Bots", {"Use all powerups"}, {V});
    s.SendEvent2("Use_all_powerups_without_bots", C, "Powerups", "", "", U);
  }
  if (!mBoard) return;
  // One report per entry in the goals list, so a use on a level with three goals sends three
  // target events.
  for (const Kivo::eCondition goal : mBoard->mGoals) {
    const std::string name = GoalName(goal);
    if (name.empty()) {
      s.SendEvent(C + ".Levels general.Level Finish.Targets", {}, {});
      continue;
    }
    s.SendEvent(C + ".Levels general.Level Finish.Targets", {"Power Ups"}, {name});
    s.SendEvent2("PowerUps_" + name, C, "Level_finish", "Targets", "", U);
  }
}
