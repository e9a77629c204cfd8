// The level screen's drawing order on a recording drawing context: every
// layer, atlas batch and interface part is labelled, and the frame's calls
// are read back in order. The restore states, a board not yet started, the
// start animation, the booster counter, the timer level, the unlock box and
// the closing animation change what is drawn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/KivoAtlasPart.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "tests/foundation/sprites/SpriteTestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// The calls of one frame: labelled images with their colour, atlas batches
// by their frame's width, fills, texts and the interface parts.
class DrawLog : public Kivo::Graphics, public match3::BoardDrawParts {
 public:
  // Registering as the board's draw parts sends the interface calls into the same list as the
  // image calls, which is what lets a test check their order against each other. The destructor
  // unregisters, so no pointer to a dead log remains.
  DrawLog() : Kivo::Graphics(nullptr) { match3::SetBoardDrawParts(this); }
  ~DrawLog() override { match3::SetBoardDrawParts(nullptr); }

  std::vector<std::string> calls;
  std::map<const Kivo::KivoImage*, std::string> names;
  std::map<int, std::string> atlases;  // by frame width

  // Writes just what differs from opaque, untinted white, so ordinary calls keep their bare label.
  // Black at alpha 128 with colouring on becomes " rgb 0,0,0 a128 tinted".
  std::string Colour(bool withTint = true) const {
    std::string s;
    if (color.red != 255 || color.green != 255 || color.blue != 255)
      s += " rgb " + std::to_string(color.red) + "," + std::to_string(color.green) + "," +
           std::to_string(color.blue);
    if (color.alpha != 255) s += " a" + std::to_string(color.alpha);
    if (withTint && colorizeImages) s += " tinted";
    return s;
  }
  std::string Name(const Kivo::KivoImage* img) const {
    auto it = names.find(img);
    // A picture nobody named still leaves an entry, so an unexpected draw breaks the comparison
    // instead of passing unseen.
    return it != names.end() ? it->second : "image";
  }
  // A sprite always tints its picture with its own colour and alpha.
  std::string SpriteColour() const { return Colour(false); }
  void DrawImageMatrix(Kivo::KivoImage* img, const Kivo::KivoMatrix3&, float, float,
                       const Kivo::KivoVector2&) override {
    calls.push_back(Name(img) + SpriteColour());
  }
  // The overload with a source rectangle logs the same text as the one without, so a test doesn't
  // depend on which of them a sprite uses.
  void DrawImageMatrix(Kivo::KivoImage* img, const Kivo::KivoMatrix3&, const Kivo::TRect<int>&,
                       float, float, const Kivo::KivoVector2&) override {
    calls.push_back(Name(img) + SpriteColour());
  }
  // Position is recorded here but colour is not, so a wrong tint on a picture drawn this way would
  // not show in the log.
  void DrawImage(Kivo::KivoImage* img, int x, int y) override {
    calls.push_back(Name(img) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void DrawImage(Kivo::KivoImage* img, int x, int y, int w, int h) override {
    calls.push_back(Name(img) + " at " + std::to_string(x) + "," + std::to_string(y) + " size " +
                    std::to_string(w) + "x" + std::to_string(h));
  }
  void DrawAtlas(Kivo::KivoAtlas*, std::vector<Kivo::KivoAtlasPart*>* parts) override {
    // The batch is known by the width of its first part, so the list must hold at least one part
    // and the atlases need different widths. An unknown width gives "atlas " with no name.
    calls.push_back("atlas " + atlases[parts->front()->rect.width]);
  }
  void FillRect(int x, int y, int w, int h) override {
    calls.push_back("fill " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(w) + "," + std::to_string(h) + Colour());
  }
  void DrawString(const std::wstring& text, int x, int y) override {
    calls.push_back("text " + Kivo::KivoStringToString(text) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  // Fixed answers in place of font measuring: 40 for a width of 210, otherwise 0. Layout that
  // depends on text height is then the same on any machine.
  int GetWordWrappedHeight(const std::wstring&, int width, int, int) override {
    return width == 210 ? 40 : 0;
  }
  void DrawCenteredWord(Kivo::TRect<int> r, const std::wstring& text, int, int, int) override {
    calls.push_back("word " + Kivo::KivoStringToString(text) + " in " + std::to_string(r.x) + "," +
                    std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                    std::to_string(r.height) + Colour());
  }

  // These overrides draw nothing and ignore the board; their label marks the place in the frame
  // where the part was asked to draw.
  void Interface(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("interface"); }
  void FloatingScores(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("scores"); }
  void Timer(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("timer"); }
  void BoardBots(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("bots"); }
  void PieceBots(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("piece bots"); }
  void FxManager(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("fx manager"); }
  void Inventory(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("inventory"); }
  void ScorePanel(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("score panel"); }
  void Taunts(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("taunts"); }
  void Fade(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("fade"); }
  void CheatPanel(TMatch3Puzzle&, Kivo::Graphics*) override { calls.push_back("cheat panel"); }
};

// A started board whose every layer shows one labelled picture and whose
// four atlases hold one batch sprite each.
struct Screen {
  Screen() : board(1, 0, 0, false) {
    // The background's place comes from the device when the board is made.
    board.mBackgroundOffsetX = board.mBackgroundOffsetY = 0;
    board.mStarted = true;
    // Mode 1 shows the moves counter. The timer test switches to 0, which drops it.
    board.mMode = 1;
    board.mArtScale = 2;
    board.mBackgroundImage = Picture("background", 100, 50);
    Layer(board.mUnderLayer, "under");
    Layer(board.mBackgroundSprite, "cells background");
    Layer(board.mBoardOverlay, "overlay");
    Layer(board.mMidLayer, "mid");
    Layer(board.mUnderPiecesLayer, "under pieces");
    Layer(board.mOverPiecesLayer, "over pieces");
    Layer(board.mOverLayer, "over");
    Layer(board.mBotLayer, "bot layer");
    Layer(board.mMovesTextSprite, "moves");
    board.mBoosterMovesTextSprite = std::make_shared<TMyText>(0);
    // The label comes from this child picture, since the counter itself is a text and has no image
    // to name. The moves warning below is a particle effect and is labelled the same way.
    board.mBoosterMovesTextSprite->AddChild(TSprite::Create(0, Picture("booster moves")), true);
    Layer(board.mStarsLayer, "stars layer");
    Layer(board.mScoreLayer, "score layer");
    Layer(board.mGoodBotLayer, "good bots");
    board.mMovesWarningFx = std::make_shared<TMyPyro>(0);
    board.mMovesWarningFx->AddChild(TSprite::Create(0, Picture("moves warning")), true);
    Layer(board.mSpineLayer, "spine");
    Layer(board.mStartPanel, "start panel");
    // Widths 11 to 14 must stay distinct, because DrawAtlas tells the batches apart by them.
    Atlas(board.mFieldsAtlas, "fields", 11);
    Atlas(board.mIceAtlas, "ice", 12);
    Atlas(board.mDestroyAtlas, "destroy", 13);
    Atlas(board.mGemsAtlas, "gems", 14);
    // An atlas draws nothing the first time; the screen has run a frame.
    for (auto* a : {&board.mFieldsAtlas, &board.mIceAtlas, &board.mDestroyAtlas, &board.mGemsAtlas})
      (*a)->drawnOnce = true;
    Kivo::TInstances::GetTInst().mIsPhone = true;
  }
  // Cheat mode lives in a shared instance and one test turns it on, so it is cleared here to keep
  // the cheat panel out of later frames.
  ~Screen() {
    board.mMidLayer.reset();
    Kivo::TInstances::GetTInst().mCheatMode = false;
  }
  // The name is stored under the raw pointer, which does not keep the image alive; the returned
  // reference does that. Size matters for the background alone, whose log entry includes it.
  Kivo::SharedItemRef<Kivo::KivoImage> Picture(const std::string& name, int w = 4, int h = 4) {
    auto* img = new spritetest::PixelImage(log, w, h);
    g.names[img] = name;
    return spritetest::Own(img);
  }
  void Layer(std::shared_ptr<TSprite>& layer, const std::string& name) {
    layer = TSprite::Create(0, Picture(name));
  }
  // The atlas goes straight into the board's own member through the reference. Its one batch
  // sprite is kept in sprites so that it lives as long as the screen and the atlas has something
  // to draw.
  void Atlas(std::shared_ptr<TAtlasTexture>& atlas, const std::string& name, int width) {
    atlas = match3test::MakeAtlas({name}, width, width);
    sprites.push_back(TBatchSprite::Create(0, atlas, name));
    g.atlases[width] = name;
  }
  std::vector<std::string> Frame() {
    // Cleared first, so the result holds one frame even if the same screen is drawn again.
    g.calls.clear();
    board.Draw(&g);
    return g.calls;
  }

  // Members are destroyed in reverse order, so the board and its pictures go before the drawing
  // log and the pixel log they were made with. Keep the board declared after both.
  graphicstest::Log log;
  DrawLog g;
  TMatch3Puzzle board;
  std::vector<std::shared_ptr<TBatchSprite>> sprites;
};

// The frame of a started board in mode 1 with no animation, dimming or box. Other tests derive
// their expectation from it with Replace. The stars layer and the start panel have pictures as
// well but are absent, so drawing either here would be an error.
const std::vector<std::string> kFullFrame = {
    "background at 0,0 size 100x50",
    "under",
    "cells background",
    "atlas fields",
    "overlay",
    "atlas ice",
    "mid",
    "atlas destroy",
    "under pieces",
    "atlas gems",
    "over pieces",
    "over",
    "bot layer",
    "moves",
    "interface",
    "scores",
    "bots",
    "piece bots",
    "fx manager",
    "score layer",
    "inventory",
    "score panel",
    "taunts",
    "good bots",
    "fade",
    "spine",
};

// The frame without one entry, with another in its place.
std::vector<std::string> Replace(std::vector<std::string> frame, const std::string& at,
                                 std::vector<std::string> with) {
  // Works on a copy and changes the first match only. An empty list removes the entry; {"moves",
  // "booster moves"} in place of "moves" adds one after it. The loop must end after the insert,
  // which may invalidate the iterator.
  for (auto it = frame.begin(); it != frame.end(); ++it) {
    if (*it != at) continue;
    it = frame.erase(it);
    frame.insert(it, with.begin(), with.end());
    return frame;
  }
  // A label missing from the frame fails the test, so a misspelt one can't leave the expectation
  // silently unchanged.
  ADD_FAILURE() << at << " not in the frame";
  return frame;
}

TEST(BoardDrawTest, AStartedBoardDrawsItsLayersInTheFixedOrder) {
  Screen s;
  // The whole list is compared, so a missing, extra or swapped call fails.
  EXPECT_EQ(s.Frame(), kFullFrame);
}

TEST(BoardDrawTest, RestoreStatesAndAnUnstartedBoardDrawLess) {
  struct Case {
    const char* name;
    // The restore state before the frame; restoreAfter is the state once it was drawn. States 1
    // and 2 stay put, while 3 moves on to 4 and still draws nothing. An empty want means that not
    // even the background appears.
    int restore;
    bool unloaded, started, comic;
    std::vector<std::string> want;
    int restoreAfter;
  } cases[] = {
      {"restore state 1", 1, false, true, false, {}, 1},
      {"restore state 2", 2, false, true, false, {}, 2},
      {"restore state 3 skips one frame", 3, false, true, false, {}, 4},
      {"textures unloaded", 0, true, true, false, {}, 0},
      {"not started", 0, false, false, false, {"background at 0,0 size 100x50"}, 0},
      {"end comic playing", 0, false, true, true, {"background at 0,0 size 100x50"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    auto manager = std::make_unique<Kivo::TAnimManager>();
    // The board gets a plain pointer while the test keeps ownership.
    s.board.mAnimManager = manager.get();
    s.board.mRestoreState = c.restore;
    s.board.mTexturesUnloaded = c.unloaded;
    s.board.mStarted = c.started;
    s.board.mComicPlaying = c.comic;
    EXPECT_EQ(s.Frame(), c.want);
    EXPECT_EQ(s.board.mRestoreState, c.restoreAfter);
    // The animation set is primed on the first frame whatever else shows.
    EXPECT_TRUE(s.board.mAnimPrimed);
    // The manager is declared after the screen and so dies first; without this the board would be
    // destroyed holding a dangling pointer. The checks above are EXPECT, not ASSERT, so a failing
    // one can't skip this line.
    s.board.mAnimManager = nullptr;
  }
}

TEST(BoardDrawTest, StartAnimationHidesBotsAndScorePanelAndShowsTheStartPanel) {
  Screen s;
  s.board.bStartAnim = true;
  // 255 * 0.5 is 127.5, cut to the 127 seen in the labels below. Among the pictures, the under
  // layer and the moves text carry this alpha; the others stay opaque.
  s.board.mBoardAlpha = 0.5f;
  std::vector<std::string> want = kFullFrame;
  want = Replace(Replace(want, "under", {"under a127"}), "moves", {"moves a127"});
  want = Replace(Replace(Replace(want, "bots", {}), "piece bots", {}), "score panel", {});
  // The start panel takes the place of the spine layer, which is not drawn during this animation.
  want = Replace(want, "spine", {"start panel"});
  EXPECT_EQ(s.Frame(), want);
}

TEST(BoardDrawTest, CountersTimerAndDeveloperReadout) {
  {
    SCOPED_TRACE("booster moves");
    Screen s;
    // Any count shown here sits directly after the moves text; the base frame has no such entry
    // because the screen leaves the booster moves unset.
    s.board.mBoosterMoves = 3;
    EXPECT_EQ(s.Frame(), Replace(kFullFrame, "moves", {"moves", "booster moves"}));
    // The counter's text takes the colour; its picture here is a child.
    const Kivo::KivoColor green = s.board.mBoosterMovesTextSprite->spec.color;
    EXPECT_EQ(std::vector<int>({green.red, green.green, green.blue}), std::vector<int>({38, 127, 0}));
  }
  {
    SCOPED_TRACE("timer level");
    Screen s;
    s.board.mMode = 0;
    s.board.mTimerOwned = true;
    // Two changes from the base frame: the moves text is gone, and the timer comes right after the
    // floating scores.
    EXPECT_EQ(s.Frame(), Replace(Replace(kFullFrame, "moves", {}), "scores", {"scores", "timer"}));
  }
  {
    SCOPED_TRACE("developer");
    Screen s;
    Kivo::TInstances::GetTInst().mCheatMode = true;
    s.board.mShowDifficulty = true;
    s.board.mDifficulty = 4;
    // The developer entries follow the fade, so it does not cover them.
    EXPECT_EQ(s.Frame(), Replace(kFullFrame, "fade", {"fade", "cheat panel", "text Diff: 4 at 10,10"}));
  }
}

// The values on either side of the limit: 899.5 puts the text at y 859, above the given point, and
// exactly 900 puts it at 1120, below it. In both the picture starts 2 pixels left of and above the
// text, at 98 against 100.
TEST(BoardDrawTest, UnlockBoxOpensUpwardsAbove900AndDownwardsFromIt) {
  struct Case {
    float y;
    std::vector<std::string> box;
  } cases[] = {
      {899.5f, {"unlock at 98,857", "word Open me in 100,859,120,60 tinted"}},
      {900.0f, {"unlock at 98,1118", "word Open me in 100,1120,120,60 tinted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Screen s;
    s.board.mUnlockDescShown = true;
    s.board.mUnlockDescText = L"Open me";
    s.board.mUnlockDescImage = s.Picture("unlock");
    // The fraction is dropped: 100.7 gives a text x of 100.
    s.board.mUnlockDescX = 100.7f;
    s.board.mUnlockDescY = c.y;
    s.board.mUnlockDescW = 120;
    s.board.mUnlockDescH = 60;
    std::vector<std::string> box = c.box;
    // Replace takes the old "fade" out, so it is put back at the head of the list; the box then
    // comes directly after it.
    box.insert(box.begin(), "fade");
    EXPECT_EQ(s.Frame(), Replace(kFullFrame, "fade", box));
  }
}

TEST(BoardDrawTest, DimWarningAndClosingAnimation) {
  {
    SCOPED_TRACE("dim and warning");
    Screen s;
    s.board.mDimActive = true;
    // A full dim of 255 reaches the fill as alpha 128, so the board remains visible behind it.
    s.board.mDimAlpha = 255;
    s.board.mMovesWarningOn = true;
    // The warning comes after the dark fill and is therefore not dimmed. The fill's size is 0 by 0
    // in this setup, so the entry checks its place in the order, colour and alpha, not the area
    // covered.
    EXPECT_EQ(s.Frame(), Replace(kFullFrame, "spine",
                                 {"fill 0,0,0,0 rgb 0,0,0 a128 tinted", "moves warning", "spine"}));
  }
  {
    SCOPED_TRACE("closing animation");
    Screen s;
    auto manager = std::make_unique<Kivo::TAnimManager>();
    s.board.mAnimManager = manager.get();
    // Marked as primed beforehand, so the first-frame priming seen in the restore test is already
    // behind this frame.
    s.board.mAnimPrimed = true;
    s.board.mWinAnim = true;
    s.board.mWinAnimStep = 1;
    // The bot layer is moved, not drawn twice: it leaves its place before the moves text and comes
    // after the fade, just under the spine layer.
    EXPECT_EQ(s.Frame(), Replace(Replace(kFullFrame, "bot layer", {}), "spine",
                                 {"bot layer", "spine"}));
    // Drawing also writes to the manager: at this step of the closing animation its alpha is 0
    // after the frame.
    EXPECT_EQ(manager->alpha, 0.0f);
    s.board.mAnimManager = nullptr;
  }
}

}  // namespace
