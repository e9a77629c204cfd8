// The tutorial's share of the level set-up: the rectangle templates of the
// layout and one tutorial_tmx record for each step the level map defines.
#include <cstdio>
#include <string>

#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

namespace {

// Turns the level's integer layout into tutorial records in two passes. ReadTutorialRects looks up
// numbered keys and fills the rectangle map, plus maps of arrows, click zones and hand animations
// that get an entry just where the layout gives a positive value. BuildTutorialRecords joins those
// maps with the step rows, hands, zones and arrows, so the rectangles have to be read first.
constexpr int kTemplates = 12;

// A null layout, a missing key and a stored 0 give the same answer, so callers take 0 as "not
// set".
int Number(const std::map<std::string, int>* layout, const std::string& key) {
  if (!layout) return 0;
  auto it = layout->find(key);
  return it == layout->end() ? 0 : it->second;
}

std::string Key(const char* format, int n) {
  char key[64];
  std::snprintf(key, sizeof key, format, n);
  return key;
}

}  // namespace

void TMatch3Puzzle::ReadTutorialRects() {
  MPTK::logMessage("MATCH3 TUTORIAL RECT");
  for (int i = 1; i <= kTemplates; ++i) {
    auto n = [this, i](const char* format) { return Number(mLayout, Key(format, i)); };
    const Kivo::TRect<int> rect(n("rect%d_x"), n("rect%d_y"), n("rect%d_w"), n("rect%d_h"));
    mTutorialRects[i] = {rect, n("rect%d_moves_goals_pu")};
    if (n("rect%d_arrow_type") > 0)
      mTutorialRectArrows[i] = {n("rect%d_arrow_type"), n("rect%d_arrow_pos_x"), n("rect%d_arrow_pos_y")};
    if (n("rect%d_cz") > 0) mTutorialRectZones[i] = rect;
    if (n("rect%d_type_anim") > 0) {
      mTutorialRectAnims[i] = {n("rect%d_type_anim"), static_cast<float>(n("rect%d_anim_pos_x")),
                               static_cast<float>(n("rect%d_anim_pos_y"))};
    }
  }
  MPTK::logMessage("MATCH3 TUTORIAL RECT END");
}

void TMatch3Puzzle::BuildTutorialRecords() {
  // A template named by a run of cells counts once.
  std::vector<TutorialTemplateUse> uses;
  for (const TutorialTemplateUse& use : mTutorialTemplateUses) {
    // Just the previous entry is compared: templates 1, 1, 2, 1 within one step become 1, 2, 1.
    if (uses.empty() || uses.back().step != use.step || uses.back().templ != use.templ)
      uses.push_back(use);
  }
  static const char* const kArrowNames[] = {"left", "right", "top", "bottom"};
  for (int n : mTutorialStepIds) {
    // Without a matching row this stays null and the record is still made, with id 0, points of -1
    // and radius 1.
    const TutorialStep* step = nullptr;
    for (const TutorialStep& s : mTutorialData) {
      if (s.tmxId == n) {
        step = &s;
        break;
      }
    }
    auto* r = new Kivo::TutorialManager::tutorial_tmx;
    r->id = step ? step->uid : 0;
    r->layer = n;
    r->level = mLevel;
    r->textKey = step ? step->textId : std::string();
    r->pointX = step ? step->pointDestroyX : -1;
    r->pointY = step ? step->pointDestroyY : -1;
    r->radius = step ? step->radius : 1.0f;
    r->button = step && step->buttonOk;
    r->swap = step && step->isSwap;
    r->windowX = Number(mTutorialLayout, Key("window_pos_%d_x", r->id));
    r->windowY = Number(mTutorialLayout, Key("window_pos_%d_y", r->id));
    r->windowFromLayout = true;
    // Both values must be 0 to fall back on the step's own position: a layout of (0, 120) stands,
    // (0, 0) does not.
    if (r->windowX == 0 && r->windowY == 0) {
      r->windowX = step ? step->windowPosX : -1;
      r->windowY = step ? step->windowPosY : -1;
      r->windowFromLayout = false;
    }
    // The first hand of the step wins, while the arrow loop below has no break, so there the last
    // one wins.
    for (const TutorialHand& hand : mTutorialHands) {
      if (hand.step != n) continue;
      r->handAnim = hand.anim;
      r->handX = hand.x, r->handY = hand.y;
      r->handOnBoard = 1;
      break;
    }
    for (const TutorialClickZone& zone : mTutorialClickZones) {
      if (zone.step != n) continue;
      r->clickZones.push_back(zone.rect);
      r->clickZonesOnBoard = 1;
    }
    for (const TutorialArrow& arrow : mTutorialArrows) {
      if (arrow.step != n) continue;
      r->arrowDir = arrow.dir;
      r->arrowX = arrow.x, r->arrowY = arrow.y;
      r->arrowInCells = 1;
    }
    // Templates come after the map's own entries because their arrow and hand replace those set
    // above; their zones are added to the list.
    for (const TutorialTemplateUse& use : uses) {
      if (use.step != n) continue;
      auto arrow = mTutorialRectArrows.find(use.templ);
      if (arrow != mTutorialRectArrows.end()) {
        // Kinds count from 1, so 3 reads index 2, "top". Another kind keeps the earlier direction
        // but still takes the template's position.
        if (arrow->second.kind >= 1 && arrow->second.kind <= 4) r->arrowDir = kArrowNames[arrow->second.kind - 1];
        r->arrowX = arrow->second.x, r->arrowY = arrow->second.y;
        r->arrowInCells = 0;
      }
      auto zone = mTutorialRectZones.find(use.templ);
      if (zone != mTutorialRectZones.end()) {
        r->clickZones.push_back(zone->second);
        r->clickZonesOnBoard = 0;
      }
      auto anim = mTutorialRectAnims.find(use.templ);
      if (anim != mTutorialRectAnims.end()) {
        r->handAnim = anim->second.kind == 1 ? "touch_left" : "";
        r->handX = anim->second.x, r->handY = anim->second.y;
        r->handOnBoard = 0;
      }
    }
    mTutorialRecords.push_back(r);
  }
}
