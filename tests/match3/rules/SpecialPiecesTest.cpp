// Pieces made special and back on ASCII boards: the pictures and flags each
// caller's form gives, an old special going off first, the bonus stars'
// specials and their points, the conversions to plain gems and the
// nearest-special searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

using blasttest::BlastBoard;
using blasttest::Rows;

namespace {

// Line and cross specials of the blue type "0" in the type table.
void AddBlueSpecials(TMatch3Puzzle& board) {
  // Each name is a short prefix plus the blue type's own "0", so a blue piece made into
  // SPECIAL_VLINE is expected to show "v0". There is no row for the fat bomb, which the case "a
  // kind the table lacks" relies on.
  const struct {
    const wchar_t* name;
    eSpecial special;
  } entries[] = {{L"v0", SPECIAL_VLINE}, {L"h0", SPECIAL_HLINE}, {L"cb0", SPECIAL_CROSS_BOMB}};
  for (const auto& e : entries) {
    sRes r;
    r.name = e.name;
    // The size is read before the push, so an entry's index equals its own position: on a table of
    // n rows the three get n, n + 1 and n + 2.
    r.index = static_cast<int>(board.mPieceTypes.size());
    r.color = COLOR_BLUE;
    r.special = e.special;
    board.mPieceTypes.push_back(r);
  }
}

// The frame the piece shows, or will show when its pop ends.
std::string Shown(const TMatch3Piece* p) {
  // While a pop runs, the new picture is read from mPopFrame and not from the sprite. After that a
  // piece without a sprite counts as showing an empty name, so callers can compare it without a
  // null check.
  if (p->mPop) return p->mPopFrame;
  return p->mSprite ? p->mSprite->frameName : std::string();
}

TEST(SpecialPiecesTest, MissingOrBotPieceMakesNoSpecial) {
  BlastBoard b(Rows(5, 3), {".....", "..h..", "....."});
  testsupport::LogCapture log;
  b.board.CreateSpecialPiece(nullptr, SPECIAL_BOMB, false, true, false);
  EXPECT_TRUE(log.contains("ERROR CREATING SPECIAL PIECE"));

  // A bot's piece keeps its kind, though its old special went off first.
  log.clear();
  TMatch3Piece* rider = b.At(2, 1);
  rider->mHasBot = true;
  b.board.CreateSpecialPiece(rider, SPECIAL_BOMB, false, true, false);
  // The log was cleared after the null call, so this message can only come from the rider's own
  // call.
  EXPECT_TRUE(log.contains("ERROR CREATING SPECIAL PIECE"));
  EXPECT_EQ(rider->mSpecial, SPECIAL_HLINE);
  // The horizontal line takes the four other cells of row 1. The rider at (2,1) is spared, since
  // it is the piece being worked on.
  EXPECT_EQ(b.Picture(), (std::vector<std::string>{".....", "**.**", "....."}));
}

TEST(SpecialPiecesTest, EachFormGivesItsPicturesAndEffects) {
  // The fields quiet and show go straight in as the third and fourth arguments of
  // CreateSpecialPiece; the rest is what the piece must look like afterwards.
  struct FormCase {
    const char* name;
    eSpecial special;
    bool quiet, show;
    std::string frame, still;
    bool keepFrame;
    int colour;
    bool effects;  // particle and sound
  };
  // The still picture is the shown name plus "s", as in "v0" and "v0s", so a kind without a name
  // leaves just "s"; multicolour has a fixed name of its own. With show off the frame stays empty
  // and mKeepFrame is set, while the still picture is filled in all the same.
  const std::vector<FormCase> cases = {
      {"a match's line special", SPECIAL_VLINE, false, true, "v0", "v0s", false, 1, true},
      {"a quiet line special", SPECIAL_HLINE, true, true, "h0", "h0s", false, 1, false},
      {"a pre-win special keeps its frame", SPECIAL_CROSS_BOMB, false, false, "", "cb0s", true, 1,
       true},
      {"a bomb takes its type's bomb name", SPECIAL_BOMB, false, true, "bomb_0", "bomb_0s", false,
       1, true},
      {"a kind the table lacks", SPECIAL_FAT_BOMB, false, true, "", "s", false, 1, true},
      {"a multicolour piece has no colour", SPECIAL_MULTICOLOR, false, true, "multi", "multicolor",
       false, 0, true},
      {"a hidden multicolour piece", SPECIAL_MULTICOLOR, false, false, "", "multicolor", true, 0,
       true},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b(Rows(5, 3));
    AddBlueSpecials(b.board);
    match3test::SoundRecorder sounds;
    TMatch3Piece* p = b.At(0, 0);  // blue, type "0"
    b.board.CreateSpecialPiece(p, c.special, c.quiet, c.show, false);
    EXPECT_EQ(p->mSpecial, c.special);
    EXPECT_EQ(Shown(p), c.frame);
    EXPECT_EQ(p->mStillFrame, c.still);
    EXPECT_EQ(p->mKeepFrame, c.keepFrame);
    // Only a loud call starts a pop. Shown therefore reads the sprite in the quiet case and the
    // pending pop frame in the others.
    EXPECT_EQ(p->mPop, !c.quiet);
    EXPECT_EQ(p->mColor, c.colour);
    // The board keeps its own colour per cell, which has to change together with the piece:
    // multicolour brings both to 0, while the other kinds leave both at blue's 1.
    EXPECT_EQ(b.board.GetColorMap(0, 0), c.colour);
    EXPECT_EQ(p->mType, c.special == SPECIAL_MULTICOLOR ? L"" : L"0");
    EXPECT_TRUE(p->mFreshSpecial);
    // Particle and sound hang on the quiet flag alone; the hidden forms, with show off, still have
    // both.
    EXPECT_EQ(p->mParticle != nullptr, c.effects);
    EXPECT_EQ(sounds.played,
              c.effects ? std::vector<std::string>{"match3.special"} : std::vector<std::string>{});
  }
}

TEST(SpecialPiecesTest, OldLineOrCrossSpecialGoesOffFirstUnlessQuiet) {
  struct OldCase {
    const char* name;
    char old;
    bool quiet;
    std::vector<std::string> taken;
    std::vector<std::string> sounds;
  };
  // The old special's blast sound comes before "match3.special", which fixes the order: first it
  // goes off, then the new kind is set. An old bomb or multicolour piece is replaced without a
  // blast, and a quiet call sets off nothing, not even a line.
  const std::vector<OldCase> cases = {
      {"horizontal line",
       'h',
       false,
       {".....", "**.**", "....."},
       {"match3.fx_line", "match3.special"}},
      {"vertical line",
       'v',
       false,
       {"..*..", ".....", "..*.."},
       {"match3.fx_line", "match3.special"}},
      {"cross bomb",
       'X',
       false,
       {"..*..", "**.**", "..*.."},
       {"match3.fx_cross", "match3.special"}},
      {"bomb", 'B', false, {".....", ".....", "....."}, {"match3.special"}},
      {"multicolour", 'M', false, {".....", ".....", "....."}, {"match3.special"}},
      {"quiet", 'h', true, {".....", ".....", "....."}, {}},
  };
  for (const OldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> marks = {".....", ".....", "....."};
    // Marks are indexed by row, then column, so this is the cell (2,1) that At fetches below.
    marks[1][2] = c.old;
    BlastBoard b(Rows(5, 3), marks);
    match3test::SoundRecorder sounds;
    TMatch3Piece* p = b.At(2, 1);
    // A fat bomb differs from each old kind in the table, so finding it afterwards proves that the
    // piece really changed.
    b.board.CreateSpecialPiece(p, SPECIAL_FAT_BOMB, c.quiet, true, false);
    EXPECT_EQ(b.Picture(), c.taken);
    EXPECT_EQ(sounds.played, c.sounds);
    EXPECT_EQ(p->mSpecial, SPECIAL_FAT_BOMB);
    // No reservation may outlast the call, whether or not an old special went off.
    EXPECT_FALSE(p->mReserved);
  }
}

TEST(SpecialPiecesTest, SkullLeavesUnlessKeptAndChainLosesALink) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    BlastBoard b(Rows(3, 3));
    TMatch3Piece* p = b.At(1, 1);
    p->InitSkull(true);
    // The last argument alone decides about the skull; the call is quiet in both rounds.
    b.board.CreateSpecialPiece(p, SPECIAL_BOMB, true, true, keep);
    EXPECT_EQ(p->mHasSkull, keep);
  }
  BlastBoard b(Rows(3, 3));
  TMatch3Piece* p = b.At(1, 1);
  p->InitChain(3);
  // A chain of three drops to two and does not stop the piece from becoming a bomb in the same
  // call.
  b.board.CreateSpecialPiece(p, SPECIAL_BOMB, true, true, false);
  EXPECT_EQ(p->mChainCount, 2);
  EXPECT_EQ(p->mSpecial, SPECIAL_BOMB);
}

TEST(SpecialPiecesTest, BonusStarSpecialsScoreAndRaiseTheMultiplier) {
  struct WinCase {
    const char* name;
    std::vector<eSpecial> kinds;  // one a star, on pieces (0,0), (1,0), ...
    std::vector<std::string> frames;
    int score, made, amplifier;
  };
  // The amplifier starts at 2. Each special scores its base times the amplifier and then raises it
  // by one, so two in a row give 2 x 40 = 80, then 3 x 50 = 150, 230 in all, and leave it at 4.
  const std::vector<WinCase> cases = {
      {"no kind only takes the marker", {SPECIAL_NONE}, {"0"}, 0, 0, 2},
      {"a line", {SPECIAL_VLINE}, {"v0"}, 2 * 40, 1, 3},
      {"a bomb shows the piece's bomb frame", {SPECIAL_BOMB}, {"bomb_0"}, 2 * 50, 1, 3},
      {"two in a row", {SPECIAL_HLINE, SPECIAL_CROSS_BOMB}, {"h0", ""}, 2 * 40 + 3 * 50, 2, 4},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two blue pieces side by side on the top row.
    BlastBoard b({"bbg", "goy"});
    AddBlueSpecials(b.board);
    b.board.mAmplifier = 2;
    // One is waiting for each star. Each call must count one off, even for SPECIAL_NONE, or the
    // count would not reach 0 below.
    b.board.mWinSpecialsWaiting = static_cast<int>(c.kinds.size());
    match3test::SoundRecorder sounds;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      TMatch3Piece* p = b.At(static_cast<int>(i), 0);
      p->mWinKind = c.kinds[i];
      // The marker is put on first so that the null check after the call shows that
      // CreateWinSpecial removed it.
      p->CreatePick("pick", true);
      b.board.CreateWinSpecial(p);
      EXPECT_EQ(p->mPickSprite, nullptr);
      EXPECT_EQ(p->mSpecial, c.kinds[i]);
      if (i == 0) {
        EXPECT_EQ(Shown(p), c.frames[0]);
      }
    }
    EXPECT_EQ(b.board.mWinSpecialsWaiting, 0);
    EXPECT_EQ(b.board.mScore, c.score);
    EXPECT_EQ(b.board.mWinSpecialsMade, c.made);
    EXPECT_EQ(b.board.mAmplifier, c.amplifier);
    // One sound belongs to each special made, so a star without a kind stays silent.
    EXPECT_EQ(sounds.played.size(), static_cast<size_t>(c.made));
  }
}

TEST(SpecialPiecesTest, SpecialsTurnBackIntoPlainGems) {
  struct PlainCase {
    const char* name;
    std::vector<std::string> rows, marks;
    bool converted;
    std::wstring type;  // of the piece at (2,0) afterwards
  };
  // In "bbogo" blue at (2,0) would make bbb, while green only makes a pair with (3,0), so type "1"
  // is taken. In "bbogg" green would make ggg as well, which leaves no colour, and the call
  // refuses.
  const std::vector<PlainCase> cases = {
      {"a line special takes its colour's gem", {"bgbyo"}, {"..v.."}, true, L"0"},
      {"a plain piece stays", {"bgbyo"}, {"....."}, false, L"0"},
      // Only blue and green are enabled: blue would complete bbb.
      {"a multicolour piece takes the colour that makes no line", {"bbogo"}, {"..M.."}, true, L"1"},
      {"a multicolour piece that every colour would complete", {"bbogg"}, {"..M.."}, false, L""},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b(c.rows, c.marks);
    for (int i = 2; i < 6; ++i) b.board.mTypeEnabled[i] = false;
    TMatch3Piece* p = b.At(2, 0);
    // A multicolour piece has no colour, no type and no entry in the colour map. All three are
    // emptied here, because a colour left in one of them would start the conversion from a mixed
    // state.
    if (p->mSpecial == SPECIAL_MULTICOLOR) {
      p->mColor = COLOR_NONE;
      p->SetColor(L"");
      b.board.SetColorMap(2, 0, COLOR_NONE);
    }
    EXPECT_EQ(b.board.CreateStandartPieceFromSpecial(p), c.converted);
    EXPECT_EQ(p->mType, c.type);
    if (c.converted) {
      EXPECT_EQ(p->mSpecial, SPECIAL_NONE);
      EXPECT_EQ(b.board.GetColorMap(2, 0), b.board.GetPieceColor2(c.type));
    } else if (c.marks[0][2] == 'M') {
      // A refused conversion must leave the piece as it was, still special and without a colour on
      // both the piece and the map.
      EXPECT_EQ(p->mSpecial, SPECIAL_MULTICOLOR);
      EXPECT_EQ(p->mColor, COLOR_NONE);
      EXPECT_EQ(b.board.GetColorMap(2, 0), COLOR_NONE);
    }
  }
}

TEST(SpecialPiecesTest, BotAttackTurnsASpecialPlain) {
  BlastBoard none(Rows(4, 2));
  // With no special on the board there is nothing to turn, and the call says so by returning
  // false.
  EXPECT_FALSE(none.board.SwitchSpecialPieceToStandart("", ""));

  BlastBoard b(Rows(4, 2), {"....", ".h.."});
  // This is the board's only special, so it is certain which piece the call has to pick.
  TMatch3Piece* p = b.At(1, 1);
  EXPECT_TRUE(b.board.SwitchSpecialPieceToStandart("", ""));
  EXPECT_TRUE(p->mConverted);
  EXPECT_EQ(p->mSpecial, SPECIAL_NONE);
  EXPECT_NE(p->mParticle, nullptr);
}

TEST(SpecialPiecesTest, NearestSpecials) {
  BlastBoard b(Rows(6, 3), {"B.....", "......", "..X..v"});
  // (0,0) and (2,2) both lie two cells from (1,1); the earlier one wins.
  EXPECT_EQ(b.board.GetNearestSpecialPiece({1, 1}), b.At(0, 0));
  // From (5,0) the line at (5,2) is two rows down, while the other two specials are at least three
  // columns away.
  EXPECT_EQ(b.board.GetNearestSpecialPiece({5, 0}), b.At(5, 2));

  struct NearCase {
    const char* name;
    Kivo::TPoint<int> from;
    std::list<Kivo::TPoint<int>> taken;
    bool anyPath;
    Kivo::TPoint<int> found;
  };
  // From (4,2) the special at (5,2) is one cell off and the one at (2,2) two, so listing the first
  // as taken moves the answer to the second. Without anyPath, and with no bot path on the board,
  // the starting cell comes back.
  const std::vector<NearCase> cases = {
      {"any path, nearest", {4, 2}, {}, true, {5, 2}},
      {"any path, the nearest is taken", {4, 2}, {{5, 2}}, true, {2, 2}},
      {"no bot path: the cell itself", {4, 2}, {}, false, {4, 2}},
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Kivo::TPoint<int> found = b.board.GetNearestSpecial(c.from, c.taken, c.anyPath);
    EXPECT_EQ(found.x, c.found.x);
    EXPECT_EQ(found.y, c.found.y);
  }
  BlastBoard plain(Rows(3, 3));
  // The piece search reports an empty result as null, unlike the cell search above, which hands
  // back its starting point.
  EXPECT_EQ(plain.board.GetNearestSpecialPiece({1, 1}), nullptr);
}

}  // namespace
