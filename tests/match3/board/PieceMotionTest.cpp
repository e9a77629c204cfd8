// Pieces at 1/60 s a frame: falls, swaps, destruction, chains, bounces,
// parking, type changes, the teleport cut and riding bots' skins and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using match3test::kCell;
using match3test::MakeGem;
using match3test::RunPiece;
using match3test::UpdatesUntil;
// Fixed step handed to RunPiece, UpdatesUntil and most direct Update calls, so the frame counts
// below depend on it: a motion of T seconds ends on the first frame whose summed time reaches T.
constexpr float kFrame = 1 / 60.0f;
// Passed as the last argument of each Fall here. The destination still follows from the direction:
// FALL_DOWN takes (2, 0) to (2, 1).
const Kivo::TPoint<int> kBelow(-1, -1);

// Builds the run of identical codes a motion returns before its end code. Tests compare whole
// vectors, so a motion that ends a frame early or late fails.
std::vector<int> Repeat(int code, int n) { return std::vector<int>(n, code); }

// A fall from rest covers 33.25 * t * t cells, half of the 66.5 acceleration. Ten frames (0.167 s)
// reach about 0.92 of the cell and the eleventh (0.183 s) about 1.12, so the step ends there and
// leaves an excess of about 0.12 for a following step.
TEST(PieceMotionTest, FallFromRestTakesAbout0173Seconds) {
  auto piece = MakeGem(2, 0);
  piece->Fall(FALL_DOWN, false, 0, kBelow);
  EXPECT_TRUE(piece->mInFall);
  EXPECT_EQ(piece->GetPoint(), Kivo::TPoint<int>(2, 1));  // counts for its destination
  std::vector<int> expected = Repeat(kPieceFalling, 10);
  expected.push_back(kPieceFallStepEnd);
  EXPECT_EQ(RunPiece(*piece, 11, kFrame), expected);
  EXPECT_EQ(piece->mY, 1);
  EXPECT_GT(piece->mFallProgress, 1.0f);  // the frame overshoots the cell
  // The speed reached is kept as the start speed of a possible next step: 66.5 * 0.183 is about
  // 12.2.
  EXPECT_NEAR(piece->mStartSpeed, 66.5f * 11 * kFrame, 1e-3f);
}

TEST(PieceMotionTest, StepInheritingAnOvershootStartsAtTopSpeed) {
  auto piece = MakeGem(2, 0);
  piece->Fall(FALL_DOWN, false, 0, kBelow);
  ASSERT_EQ(UpdatesUntil(*piece, kPieceFallStepEnd, kFrame), 11);
  const float excess = piece->mFallProgress - 1;
  piece->Fall(FALL_DOWN, false, 0, kBelow);
  EXPECT_FLOAT_EQ(piece->mStartSpeed, 13.3f);
  EXPECT_NEAR(piece->mFallProgress, excess, 1e-5f);
  // The start time is where a top-speed fall has covered the excess.
  const float t = piece->mTime;
  // With an excess of about 0.118 the start time is about 0.0087 s. Three more frames then give
  // about 0.89 of the cell and the fourth about 1.19, which is why the run below has four codes.
  EXPECT_NEAR(13.3f * t + 33.25f * t * t, excess, 1e-4f);
  // About 0.065 s for the cell: four frames.
  EXPECT_EQ(RunPiece(*piece, 4, kFrame),
            (std::vector<int>{kPieceFalling, kPieceFalling, kPieceFalling, kPieceFallStepEnd}));
  EXPECT_EQ(piece->mY, 2);
  // Ends the chain of steps: both speeds drop to zero, so the next Fall starts from rest, and the
  // overshoot is removed by placing the piece exactly on row 2. Passing false skips the bounce.
  piece->FinalizeFall(false);
  EXPECT_EQ(piece->mStartSpeed, 0.0f);
  EXPECT_EQ(piece->mFallSpeed, 0.0f);
  EXPECT_TRUE(piece->mSettled);
  EXPECT_FLOAT_EQ(piece->mPosY, 2.0f * kCell);
}

// The delay is counted in updates, not seconds. A waiting piece already reports kPieceFalling and
// already counts for its destination cell, so neither tells whether it has moved; only its
// position does.
TEST(PieceMotionTest, FallDelayCountsFramesBeforeMoving) {
  auto piece = MakeGem(0, 0);
  piece->Fall(FALL_DOWN_RIGHT, false, 6, kBelow);
  EXPECT_EQ(piece->GetPoint(), Kivo::TPoint<int>(1, 1));
  EXPECT_EQ(RunPiece(*piece, 6, kFrame), Repeat(kPieceFalling, 6));
  EXPECT_FLOAT_EQ(piece->mPosY, 0.0f);
  EXPECT_EQ(piece->Update(kFrame), kPieceFalling);
  EXPECT_GT(piece->mPosY, 0.0f);
  EXPECT_GT(piece->mPosX, 0.0f);  // diagonally
}

// Fall on a chained piece is ignored rather than queued: no falling flag is set and the next
// update is idle.
TEST(PieceMotionTest, ChainedPieceDoesNotFall) {
  auto piece = MakeGem(0, 0);
  piece->InitChain(1);
  piece->Fall(FALL_DOWN, false, 0, kBelow);
  EXPECT_FALSE(piece->mFalling);
  EXPECT_EQ(piece->Update(kFrame), kPieceIdle);
}

// Destroy returns whether it took effect. On a falling piece it returns false and changes neither
// flag, so a caller must check the result before counting the piece as gone.
TEST(PieceMotionTest, DestroyRefusesAFallingPieceElseRunsForPoint3Seconds) {
  auto falling = MakeGem(1, 1);
  falling->Fall(FALL_DOWN, false, 0, kBelow);
  EXPECT_FALSE(falling->Destroy());
  EXPECT_FALSE(falling->mDying);
  EXPECT_FALSE(falling->mDestroyed);

  auto piece = MakeGem(1, 1);
  ASSERT_TRUE(piece->Destroy());
  // Set as soon as Destroy succeeds, long before kPieceDestroyEnd, so this flag does not mean that
  // the animation is over.
  EXPECT_TRUE(piece->mDestroyed);
  // 0.3 s at 1/60: 18 frames, the last one may fall a rounding short.
  const int taken = UpdatesUntil(*piece, kPieceDestroyEnd, kFrame);
  EXPECT_GE(taken, 18);
  EXPECT_LE(taken, 19);
  EXPECT_FALSE(piece->mSprite->IsVisible());
  EXPECT_FALSE(piece->mBusy);
  EXPECT_EQ(piece->mSprite->spec.alpha, 0.0f);

  // A fresh piece checks the codes on the way, which the frame count above does not show. It stops
  // at 17 frames (0.283 s), clear of the rounding at the eighteenth.
  auto counted = MakeGem(1, 1);
  counted->Destroy();
  EXPECT_EQ(RunPiece(*counted, 17, kFrame), Repeat(kPieceDying, 17));
}

// Seven frames make 0.117 s and eight make 0.133 s, so the eighth update is the first past 0.125 s
// and returns the end code.
TEST(PieceMotionTest, SwapEndsAfter0125SecondsWithThePieceBeneathRestored) {
  auto top = MakeGem(0, 0);
  auto beneath = MakeGem(1, 0, 2, top->mAtlas);
  // Both marks are set by hand so that the checks after Swap show it clearing them.
  top->mSelected = true;
  beneath->mTarget = true;
  top->Swap({1, 0}, false);
  beneath->Swap({0, 0}, false);
  // Dimming and the lower layer are set on one piece after its Swap; the end of the swap must undo
  // both, giving layer 5, full colour and scale 1.
  beneath->mSwapDim = true;
  beneath->mSprite->SetLayer(4, true);  // drawn under the other piece
  EXPECT_FALSE(top->mSelected);
  EXPECT_FALSE(beneath->mTarget);
  std::vector<int> expected = Repeat(kPieceSwapping, 7);
  expected.push_back(kPieceSwapEnd);
  // Midway the piece beneath is darkened and smaller.
  EXPECT_EQ(RunPiece(*beneath, 4, kFrame), Repeat(kPieceSwapping, 4));
  EXPECT_LT(beneath->mSprite->spec.color.red, 255);
  EXPECT_LT(beneath->mSprite->spec.transform.m00, 1.0f);
  EXPECT_EQ(RunPiece(*beneath, 4, kFrame),
            (std::vector<int>{kPieceSwapping, kPieceSwapping, kPieceSwapping, kPieceSwapEnd}));
  // Each piece keeps its own clock: this one still needs its full eight frames although the other
  // has already finished.
  EXPECT_EQ(RunPiece(*top, 8, kFrame), expected);
  EXPECT_EQ(top->mX, 1);
  EXPECT_EQ(beneath->mX, 0);
  EXPECT_EQ(beneath->mSprite->GetLayer(), 5);
  EXPECT_EQ(beneath->mSprite->spec.color.red, 255);
  EXPECT_EQ(beneath->mSprite->spec.color.blue, 255);
  EXPECT_FALSE(beneath->mSwapDim);
  EXPECT_FLOAT_EQ(beneath->mSprite->spec.transform.m00, 1.0f);
  // Sprites are placed by their centre, so column 1 lies at one and a half cells.
  EXPECT_FLOAT_EQ(top->mSprite->spec.transform.m20, kCell + kCell / 2.0f);
}

// Removing links takes effect when the break animation ends. Removing more than there are, as 5 of
// 2, counts as removing all, and only a piece with no link left becomes settled.
TEST(PieceMotionTest, ChainBreakTable) {
  struct Case {
    int links, removed;
    int endCode;
    bool chained, settled;
    int linkSprites;
  } cases[] = {
      {3, 1, kPieceChainBreak, true, false, 2},
      {2, 5, kPieceChainGone, false, true, 0},
      {1, 1, kPieceChainGone, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.links << " links, " << c.removed << " removed");
    auto piece = MakeGem(0, 0);
    piece->InitChain(c.links);
    // A single link has its own frame, chain_0; with several, the first slot shows chain_1.
    EXPECT_EQ(piece->mSingleChain, c.links == 1);
    EXPECT_EQ(piece->mChainSprites[0]->frameName, c.links == 1 ? "chain_0" : "chain_1");
    piece->RemoveChain(c.removed);
    // Below 0.33 s the break runs: 19 frames, then its end.
    EXPECT_EQ(RunPiece(*piece, 19, kFrame), Repeat(kPieceChainBreak, 19));
    // With links left, the last code equals the running one, kPieceChainBreak. Only the flags and
    // the sprite count below tell that the break has finished.
    EXPECT_EQ(piece->Update(kFrame), c.endCode);
    EXPECT_EQ(piece->mChained, c.chained);
    EXPECT_EQ(piece->mSettled, c.settled);
    int left = 0;
    // Slots of removed links stay in the container as null, so its size says nothing about the
    // links left.
    for (auto& link : piece->mChainSprites) left += link ? 1 : 0;
    EXPECT_EQ(left, c.linkSprites);
  }
  // More links than the three slots are drawn as three.
  auto piece = MakeGem(0, 0);
  piece->InitChain(7);
  EXPECT_EQ(piece->mChainCount, 3);
  EXPECT_EQ(piece->mChainSprites[2]->frameName, "chain_3");
}

TEST(PieceMotionTest, LandingBounceLastsOneOver4Point4Seconds) {
  auto piece = MakeGem(0, 0);
  piece->Fall(FALL_DOWN, false, 0, kBelow);
  ASSERT_EQ(UpdatesUntil(*piece, kPieceFallStepEnd, kFrame), 11);
  // Passing true starts the bounce in place of plain rest; the piece reports kPieceBounceEnd once
  // and is idle afterwards.
  piece->FinalizeFall(true);
  EXPECT_TRUE(piece->mBouncing);
  // 1/4.4 s = 0.227 s: thirteen frames bounce, the fourteenth ends it.
  std::vector<int> expected = Repeat(kPieceBouncing, 13);
  expected.push_back(kPieceBounceEnd);
  EXPECT_EQ(RunPiece(*piece, 14, kFrame), expected);
  // The bounce works on the sprite's vertical position and scale, so both must return exactly to
  // the centre of row 1 and to 1.
  EXPECT_FLOAT_EQ(piece->mSprite->spec.transform.m21, kCell + kCell / 2.0f);
  EXPECT_FLOAT_EQ(piece->mSprite->spec.transform.m11, 1.0f);
  EXPECT_EQ(piece->Update(kFrame), kPieceIdle);
}

// Parking keeps the column and subtracts nine from the row: 4 becomes -5. Chain, skull, ice and
// pick are added first to show that no child sprite survives on the piece.
TEST(PieceMotionTest, InstantDestroyParksThePieceNineRowsUp) {
  auto piece = MakeGem(3, 4);
  piece->InitChain(2);
  piece->InitSkull(true);
  piece->Freeze(true);
  piece->CreatePick("pick", false);
  piece->InstantDestroy(false);
  EXPECT_EQ(piece->mX, 3);
  EXPECT_EQ(piece->mY, -5);
  EXPECT_EQ(piece->GetPoint(), Kivo::TPoint<int>(3, -5));
  EXPECT_TRUE(piece->mDestroyed);
  EXPECT_FALSE(piece->mSprite->IsVisible());
  EXPECT_EQ(piece->mSprite->GetChildCount(), 0u);
  EXPECT_FALSE(piece->mHasSkull);
  EXPECT_FALSE(piece->mChained);
  EXPECT_EQ(piece->mChainCount, 0);
  EXPECT_FALSE(piece->mHasBot);
  EXPECT_FALSE(piece->mSettled);
  EXPECT_FLOAT_EQ(piece->mPosY, -4.0f * kCell);

  // Reborn brings it back with its flags cleared.
  piece->mMarked = piece->mBlastHit = piece->mReserved = true;
  piece->mHitCount = 3;
  // The last two arguments become the start speed and the fall delay, so a reborn piece can enter
  // already moving and staggered behind others.
  piece->Reborn(L"4", SPECIAL_NONE, {3, -1}, "4", 2.5f, 3);
  EXPECT_FALSE(piece->mDestroyed);
  EXPECT_FALSE(piece->mMarked);
  EXPECT_FALSE(piece->mBlastHit);
  EXPECT_FALSE(piece->mReserved);
  EXPECT_EQ(piece->mHitCount, 0);
  EXPECT_EQ(piece->mY, -1);
  EXPECT_EQ(piece->mFallDelay, 3);
  EXPECT_FLOAT_EQ(piece->mStartSpeed, 2.5f);
  EXPECT_TRUE(piece->mSprite->IsVisible());
  EXPECT_EQ(piece->mSprite->frameName, "4");
}

// With true the piece fades for 0.3 s first and is parked only at the end: row 2 becomes -7.
TEST(PieceMotionTest, FadeOutEndsParked) {
  auto piece = MakeGem(2, 2);
  piece->InstantDestroy(true);
  const int taken = UpdatesUntil(*piece, kPieceFadeEnd, kFrame);
  EXPECT_GE(taken, 18);
  EXPECT_LE(taken, 19);
  EXPECT_EQ(piece->mY, -7);
  EXPECT_TRUE(piece->mDestroyed);
}

// Each motion must return its end code once, then be idle with its scale back at 1; a leftover
// scale would distort the piece from then on.
TEST(PieceMotionTest, HintSpinPopAndPulseTimings) {
  struct Case {
    const char* what;
    int running, end, updates;
  } cases[] = {
      {"hint", kPieceHinting, kPieceHintEnd, 60},
      {"spin", kPieceSpinning, kPieceSpinEnd, 61},
      {"pop", kPiecePopping, kPiecePopEnd, 18},
      {"pulse", kPiecePulse, kPiecePulseEnd, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto piece = MakeGem(0, 0);
    const std::string what = c.what;
    if (what == "hint") piece->ShowHint(true);
    if (what == "spin") piece->ResetSpin();
    if (what == "pop") piece->SwitchToType(L"4v", SPECIAL_VLINE, "v0", false, L"", L"", false);
    if (what == "pulse") piece->CreateSpecial(L"4h", SPECIAL_HLINE, "h0", nullptr, true, false, "");
    const int taken = UpdatesUntil(*piece, c.end, kFrame);
    // One frame of tolerance absorbs the rounding of summed 1/60 steps.
    EXPECT_NEAR(taken, c.updates, 1);
    EXPECT_EQ(piece->Update(kFrame), kPieceIdle);
    EXPECT_FLOAT_EQ(piece->mSprite->spec.transform.m00, 1.0f);
    if (what == "pop") {
      EXPECT_EQ(piece->mSprite->frameName, "v0");
    }
  }
}

// The frame name is a prefix for the kind plus a digit for the colour. Both bomb kinds share the
// prefix bomb_, and COLOR_NONE falls back to digit 0, as in cb0.
TEST(PieceMotionTest, WinSpecialFramesByColourAndKind) {
  struct Case {
    eColor colour;
    eSpecial kind;
    const char* frame;
  } cases[] = {{COLOR_RED, SPECIAL_CROSS_BOMB, "cb5"}, {COLOR_NONE, SPECIAL_CROSS_BOMB, "cb0"},
               {COLOR_BLUE, SPECIAL_VLINE, "v0"},       {COLOR_GREEN, SPECIAL_HLINE, "h1"},
               {COLOR_GREY, SPECIAL_BOMB, "bomb_4"},    {COLOR_YELLOW, SPECIAL_FAT_BOMB, "bomb_3"}};
  for (const Case& c : cases) {
    auto piece = MakeGem(0, 0);
    piece->mColor = c.colour;
    EXPECT_EQ(piece->CreateWinSpecial(c.kind), c.frame);
    EXPECT_EQ(piece->mSprite->frameName, c.frame);
    // A piece that is already special is left alone, and the empty name tells the caller that
    // nothing was created.
    EXPECT_EQ(piece->CreateWinSpecial(c.kind), "");
  }
}

TEST(PieceMotionTest, OverlaysAndPath) {
  testsupport::LogCapture log;
  auto piece = MakeGem(0, 0);
  piece->InitSkull(true);
  // The second call only logs. That no second skull was made shows below, where DestroySkull
  // succeeds once and then returns false.
  piece->InitSkull(true);
  EXPECT_TRUE(log.contains("SKULL ALREADY CREATED"));
  EXPECT_TRUE(piece->DestroySkull(false));
  EXPECT_FALSE(piece->DestroySkull(false));
  // The path keeps the newest 21 points and drops from the front: of 0 to 24, the first four go
  // and 4 becomes the oldest.
  for (int i = 0; i < 25; ++i) piece->AddToPointList({i, 0});
  ASSERT_EQ(piece->mPath.size(), 21u);
  EXPECT_EQ(piece->mPath.front().x, 4);
  EXPECT_EQ(piece->mPath.back().x, 24);
  piece->SetRotation(2);
  const float sx = piece->mScaleX;
  EXPECT_NEAR(sx, -1.0f, 1e-5f);
  // Rotation is absolute, in quarter turns. Were it added up, a second half turn would bring the
  // scale back to 1.
  piece->SetRotation(2);
  EXPECT_EQ(piece->mScaleX, sx);
}

// An appearing piece coming out of a teleport exit at row 3: on an unturned
// board its frame is cut along its height, on a quarter-turned one along its
// width.
TEST(PieceMotionTest, TeleportCutFollowsTheRotation) {
  for (int rotation : {0, 1}) {
    SCOPED_TRACE(rotation);
    auto piece = MakeGem(2, 2);
    piece->SetRotation(rotation);
    piece->Fall(FALL_DOWN, false, 0, kBelow);
    piece->GoAppear(3, 0);
    // Nothing is drawn until the first update, as no part of the piece has come out yet.
    EXPECT_EQ(piece->mSprite->spec.clipRect.height, 0);
    ASSERT_EQ(piece->Update(0.1f), kPieceFalling);
    // Pixels of the piece still above the top edge of row 3. After 0.1 s it has fallen 33.25 *
    // 0.01, about a third of a cell, so about two thirds are hidden.
    const int n = static_cast<int>(3 * kCell - piece->mPosY);
    ASSERT_GT(n, 0);
    ASSERT_LT(n, kCell);
    const Kivo::TRect<int> clip = piece->mSprite->spec.clipRect;
    if (rotation == 0) {
      // The cut moves the start of the clip down by n while its height stays a full cell.
      EXPECT_EQ(clip.y, n);
      EXPECT_EQ(clip.height, kCell);
      EXPECT_EQ(clip.width, kCell);
      // The sprite is pushed down by the same n, otherwise the visible part would be drawn above
      // the exit.
      EXPECT_FLOAT_EQ(piece->mSprite->spec.transform.m21, piece->mPosY + kCell / 2.0f + n);
    } else {
      // On the turned board the hidden part comes off the width, and the height stays whole.
      EXPECT_EQ(clip.width, kCell - n);
      EXPECT_EQ(clip.y, 0);
      EXPECT_EQ(clip.height, kCell);
    }
    EXPECT_TRUE(piece->mSprite->IsVisible());
    // Landing must restore the full clip and end the appearing state, or the piece would stay cut.
    piece->FinalizeFall(false);
    EXPECT_EQ(piece->mSprite->spec.clipRect.height, kCell);
    EXPECT_FALSE(piece->mAppearing);
  }
}

TEST(PieceMotionTest, BotSkinsAndEmergenceSounds) {
  const char* const skins[][2] = {{"", ""},
                                  {"bot_blue", "bot_eat_fat_blue"},
                                  {"bot_green", "bot_eat_fat_green"},
                                  {"bot_purple", "bot_eat_fat_purple"},
                                  {"bot_yellow", "bot_eat_fat_yellow"},
                                  {"bot_pink", "bot_eat_fat_pink"},
                                  {"bot_red", "bot_eat_fat_red"},
                                  {"", ""}};
  // Runs over each row of the table with the colour value as index. The first and last values have
  // no skin, and both names stay empty.
  for (int colour = 0; colour <= 7; ++colour) {
    auto piece = MakeGem(0, 0);
    piece->mColor = static_cast<eColor>(colour);
    piece->ApplyBotSkinName();
    EXPECT_EQ(piece->mBotSkin, skins[colour][0]) << colour;
    EXPECT_EQ(piece->mBotEatSkin, skins[colour][1]) << colour;
  }
  // The flag matters for the kind "special", which with it plays the drops sound. The kind
  // "walker" has no sound.
  struct Sound {
    const char* kind;
    bool good;
    const char* sound;
  } sounds[] = {{"butterfly", false, "match3.bot_butterfly_emergence"},
                {"special", false, "match3.bot_special_emergence"},
                {"special", true, "match3.bot_drops_emergence"},
                {"harmless", false, "match3.bot_harmless_emergence"},
                {"drops", false, "match3.bot_drops_emergence"},
                {"freeze", false, "match3.bot_freeze_emergence"},
                {"flower", false, "match3.bot_flower_emergence"},
                {"walker", false, ""}};
  for (const Sound& s : sounds) {
    SCOPED_TRACE(s.kind);
    // Recorder and log are created anew for each case, so sounds of an earlier bot cannot satisfy
    // a later check.
    match3test::SoundRecorder recorder;
    testsupport::LogCapture log;
    auto piece = MakeGem(0, 0, 3);
    bool startAnim = true;
    // The piece holds a pointer to this local and reads it during Update, so it must stay alive
    // while the piece is updated.
    piece->mStartAnim = &startAnim;
    piece->InitBot("bot1", s.kind, "anim/none.xml", COLOR_BROWN, 2, {}, false, false,
                   Kivo::KivoVector2(0, 0), s.good);
    EXPECT_TRUE(log.contains(std::string("INIT BOT name: bot1, type: ") + s.kind));
    EXPECT_TRUE(piece->mHasBot);
    EXPECT_EQ(piece->mSprite->GetLayer(), 6);
    // A flower bot drops the colour it is given; the other kinds keep it.
    EXPECT_EQ(piece->mColor, std::string(s.kind) == "flower" ? COLOR_NONE : COLOR_BROWN);
    piece->Update(kFrame);
    EXPECT_TRUE(recorder.played.empty());  // waits for the start animation
    startAnim = false;
    piece->Update(kFrame);
    // The second update after the start animation shows that the sound is played once and not on
    // each frame.
    piece->Update(kFrame);
    const std::vector<std::string> expected =
        *s.sound ? std::vector<std::string>{s.sound} : std::vector<std::string>{};
    EXPECT_EQ(recorder.played, expected);
    EXPECT_EQ(piece->GetBotType2(), 0);
    piece->mBotType = 4;
    EXPECT_EQ(piece->GetBotType2(), 4);
  }
}

// Runs pieces through the board instead of updating them directly, so the frame cap, the slow
// motion and the hand-over of end codes are covered too.
TEST(PieceMotionTest, BoardFrameHandsFinishedMotionsToTheTurnFlow) {
  TMatch3Puzzle board(1, 0, 0, false);
  match3test::LayOut(board, {"b.", "g.", ".."}, match3test::GemsAtlas());
  match3test::TurnDriver driver(board);
  // GetPiece takes column, then row, so this is the "g" in the second line of the layout.
  TMatch3Piece* green = board.GetPiece(0, 1);
  TMatch3Piece* blue = board.GetPiece(0, 0);
  green->Fall(FALL_DOWN, false, 0, kBelow);
  blue->Destroy();
  // Long frames are cut to 0.04 s: a fall from rest needs five of them.
  driver.Frames(5, 0.5f);
  const std::vector<int> fall = {kPieceFalling, kPieceFalling, kPieceFalling, kPieceFalling,
                                 kPieceFallStepEnd};
  EXPECT_EQ(driver.Codes(green), fall);
  EXPECT_TRUE(green->mBouncing);  // a landing bounces
  EXPECT_EQ(green->mY, 2);
  // Eight frames in all make 0.32 s, the first total past the 0.3 s of a destruction; seven would
  // give 0.28 s.
  driver.Frames(3, 0.5f);
  EXPECT_EQ(driver.Codes(blue).back(), kPieceDestroyEnd);
  // Handed on: the turn flow freed its cell and cleared the flag again.
  EXPECT_FALSE(blue->mDestroyEnded);
  EXPECT_TRUE(blue->mDestroyed);
  EXPECT_TRUE(board.IsFreeArray(0, 0));
  EXPECT_TRUE(board.mBoardRunning);

  // Slow motion runs the capped frame at an eighth: 0.005 s a frame, so the
  // next fall from rest takes 35 frames.
  board.mSlowMotion = true;
  green->Fall(FALL_DOWN, false, 0, kBelow);
  // At 0.005 s a frame, 34 frames (0.17 s) reach about 0.96 of the cell and the next one (0.175 s)
  // about 1.02.
  driver.Frames(34, 1.0f);
  EXPECT_EQ(driver.Codes(green).back(), kPieceFalling);
  driver.Frame(1.0f);
  EXPECT_EQ(driver.Codes(green).back(), kPieceFallStepEnd);
}

}  // namespace
