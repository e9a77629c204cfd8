// The level map reader on TMX maps written here: the set-up maps of each
// layer, the files it opens and refuses, and broken maps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/TmxText.h"

namespace {

using match3test::MakeTmx;
using match3test::MapLayer;

// A board that can read maps: a working folder holding "levels/" and an
// app-data folder holding the updates copy.
struct MapBoard {
  // The board comes up without reading a map. Working folder and app-data source are process-wide
  // settings, which is why each MapBoard in these tests is made inside an inChild body.
  MapBoard() : board(1, 0, 0, false) {
    // The reader opens maps by the relative path "levels/<name>", so the temporary folder has to
    // be the working folder before LoadTMX runs.
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
    const std::string appData = dir.path() + "/data";
    // The lambda holds its own copy of appData because it is called long after this constructor's
    // local is gone. The three parts make up data/co/game, the folder that Updated() writes below.
    Kivo::SetAppDataFolderSource([appData](bool) {
      return Kivo::AppDataFolderParts{Kivo::StringToKivoString(appData), L"co", L"game"};
    });
    // With cells of 64 pixels, the centre of column x lies at x * 64 + 32; the hand and flower bed
    // positions expected further down rest on this.
    board.mCellW = board.mCellH = 64;
    // A map tile is matched to a row by the row's first string, and the row's index is its slot in
    // mTypeEnabled. Tile "bomb_0" thus enables slot 2 and presets a bomb. Moving rows shifts the
    // slots that the piece test checks.
    board.mPieceTypes = {{L"0", L"", 0, COLOR_BLUE, SPECIAL_NONE},
                         {L"1", L"", 1, COLOR_GREEN, SPECIAL_NONE},
                         {L"bomb_0", L"", 2, COLOR_BLUE, SPECIAL_BOMB},
                         {L"line_v", L"", 3, COLOR_NONE, SPECIAL_VLINE}};
  }
  // Takes the constructor's lambda out again, so that no later lookup uses the folder of a board
  // that is gone.
  ~MapBoard() { Kivo::SetAppDataFolderSource(nullptr); }
  // Writes a map where the reader looks for the shipped levels. A failed write ends just this
  // helper, since a gtest ASSERT returns from the function it stands in; the test goes on and
  // fails at its own checks.
  void Packaged(const std::string& name, const std::string& text) {
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("levels")));
    ASSERT_TRUE(testsupport::writeFile(dir.file("levels/" + name), text));
  }
  // Writes the copy that takes precedence over the packaged one. The path must agree with the
  // app-data parts set in the constructor and with the version folder the reader looks in, or the
  // packaged map would be read instead.
  void Updated(const std::string& name, const std::string& text) {
    const std::string folder = dir.path() + "/data/co/game/Updates/v1.5.4/levels";
    testsupport::run("mkdir -p " + testsupport::shellQuote(folder));
    ASSERT_TRUE(testsupport::writeFile(folder + "/" + name, text));
  }
  testsupport::TempDir dir;
  TMatch3Puzzle board;
};

int At(int x, int y) { return CellIndex(x, y); }

// Rows are strings, so (x, y) is character x of row y: "hf12" is row 0 and "br.?" is row 1. The
// factory and the rock tile both leave kind 0 on this layer.
TEST(LevelMap, FonGivesCellKindsAndCovers) {
  testsupport::inChild([] {
    testsupport::LogCapture log;
    MapBoard m;
    m.Packaged("a.tmx", MakeTmx(4, 2, {{'h', "holey"}, {'f', "field01"}, {'1', "field_destr"},
                                      {'2', "field_destr2"}, {'b', "butterfly_factory"}, {'r', "rock"}},
                                {{"Fon", {"hf12", "br.?"}}}));
    // 7 is a kind that no tile here yields, so it shows that the cell was not written at all; a
    // cell reset to 0 would look the same as an untouched one had it started from 0.
    m.board.mCellKindMap[At(3, 1)] = 7;  // a missing tile leaves the cell
    m.board.LoadTMX("a.tmx");
    EXPECT_EQ(m.board.mWidth, 4);
    EXPECT_EQ(m.board.mHeight, 2);
    // Both tables are indexed by column first. Column 2 is {2, 0}: '1' in row 0 and no tile in row
    // 1. A destructible field has kind 2 like a plain one, and just its cover count, 1 or 2, tells
    // them apart.
    const int kinds[4][2] = {{1, 0}, {2, 0}, {2, 0}, {2, 7}};
    const int covers[4][2] = {{0, 0}, {0, 0}, {1, 0}, {2, 0}};
    for (int x = 0; x < 4; ++x) {
      for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(m.board.mCellKindMap[At(x, y)], kinds[x][y]) << x << "," << y;
        EXPECT_EQ(m.board.mCoverMap[At(x, y)], covers[x][y]) << x << "," << y;
      }
    }
    EXPECT_TRUE(log.contains("FON TILE NOT FOUND!"));
  });
}

// The same map is read as a fixed and as a random level. A random level takes no presets, enabled
// types or diamonds from it, but still takes rocks, mushrooms and drops.
TEST(LevelMap, PiecesGivePresetsRocksAndEnabledTypes) {
  struct Case {
    bool random;
    int presetColor, presetSpecial, dropKind, typeCount;
    bool rock, diamond;
  };
  // Cells: (0,0) "1", (1,0) "bomb_0", (2,0) "multicolor", (3,0) "nosuch",
  // (0,1) rock, (1,1) mushroom, (2,1) "drops2", (3,1) "diamond", (3,2) the
  // colourless "line_v", whose colour the fill draws; the rest of row 2
  // holds no tiles. Neither enables a type.
  const Case cases[] = {{false, 0, 0, 2, 2, false, true}, {true, 0, 0, 2, 0, false, false}};
  for (const Case& c : cases) {
    testsupport::inChild([&c] {
      MapBoard m;
      m.board.mRandomLevel = c.random;
      // Both cases run with the same goals, so a difference in the result comes from the random
      // flag alone.
      m.board.mGoals = {Kivo::COND_DROPS, Kivo::COND_DIAMOND};
      // The cell under "multicolor" starts as a rock. It has to be cleared on the random level
      // too, where the tile's preset itself is ignored.
      m.board.mRockMap[At(2, 0)] = true;  // any piece clears a rock
      m.Packaged("p.tmx", MakeTmx(4, 3, {{'g', "1"}, {'B', "bomb_0"}, {'m', "multicolor"},
                                        {'n', "nosuch"}, {'r', "rock"}, {'u', "mushroom"},
                                        {'d', "drops2"}, {'D', "diamond"}, {'v', "line_v"}},
                                  {{"Pieces", {"gBmn", "rudD", "...v"}}}));
      m.board.LoadTMX("p.tmx");
      const TMatch3Puzzle& b = m.board;
      EXPECT_EQ(b.mPresetColorMap[At(0, 0)], c.random ? 0 : COLOR_GREEN);
      EXPECT_EQ(b.mPresetSpecialMap[At(1, 0)], c.random ? 0 : SPECIAL_BOMB);
      // "multicolor" has no row in mPieceTypes and still gives its special, unlike "nosuch", which
      // leaves the presets at 0.
      EXPECT_EQ(b.mPresetSpecialMap[At(2, 0)], c.random ? 0 : SPECIAL_MULTICOLOR);
      EXPECT_EQ(b.mPresetColorMap[At(3, 0)], 0);
      EXPECT_EQ(b.mPresetSpecialMap[At(3, 2)], c.random ? 0 : SPECIAL_VLINE);
      EXPECT_EQ(b.mPresetColorMap[At(3, 2)], COLOR_NONE);
      EXPECT_FALSE(b.mRockMap[At(2, 0)]);
      EXPECT_TRUE(b.mRockMap[At(0, 1)]);
      EXPECT_TRUE(b.mMushroomMap[At(1, 1)]);
      EXPECT_TRUE(b.mHasMushrooms);
      EXPECT_EQ(b.mDropKindMap[At(2, 1)], c.dropKind);
      EXPECT_EQ(b.mDiamondMap[At(3, 1)], c.diamond);
      // The 2 of the fixed level are "1" and "bomb_0". The multicolour, unknown and colourless
      // tiles add nothing to the count.
      EXPECT_EQ(b.mTypeCount, c.typeCount);
      EXPECT_EQ(b.mTypeEnabled[1], !c.random);
      EXPECT_EQ(b.mTypeEnabled[2], !c.random);
      EXPECT_FALSE(b.mTypeEnabled[0]);
      EXPECT_FALSE(b.mTypeEnabled[3]);
    });
  }
}

// The number after "chain:" is the count, held to 3 at most, so "chain:7" gives 3. A tile without
// a number, or with another word before the colon, still chains its cell with count 0, which the
// fill turns into one link.
TEST(LevelMap, ChainCounts) {
  testsupport::inChild([] {
    MapBoard m;
    // Set beforehand so that the last cell, which has no tile, proves that the layer clears old
    // chains and does not just add new ones.
    m.board.mChainMap[At(5, 0)] = true;
    m.Packaged("c.tmx", MakeTmx(6, 1, {{'a', "chain:3"}, {'b', "chain:"}, {'c', "link:2"},
                                      {'d', "chain"}, {'e', "chain:7"}},
                                {{"Chains", {"abcde."}}}));
    m.board.LoadTMX("c.tmx");
    const int counts[] = {3, 0, 0, 0, 3, 0};
    const bool chained[] = {true, true, true, true, true, false};
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(m.board.mChainMap[At(x, 0)], chained[x]) << x;
      EXPECT_EQ(m.board.mChainCountMap[At(x, 0)], counts[x]) << x;
    }
  });
}

// The "d" tile of a teleport is its entry and the "u" tile its exit. Slot 1 has both, at (0, 1)
// and (0, 2), and is the one teleport kept; "teleport19d" adds none.
TEST(LevelMap, TeleportsSpawnsDropExitsAndSkullCells) {
  testsupport::inChild([] {
    testsupport::LogCapture log;
    MapBoard m;
    m.Packaged("t.tmx",
               MakeTmx(3, 3, {{'s', "startpos"}, {'1', "teleport1d"}, {'!', "teleport1u"},
                              {'2', "teleport2d"}, {'9', "teleport19d"}, {'x', "drops"},
                              {'k', "butterfly"}},
                       {{"Teleports", {"s.s", "1.2", "!.9"}},
                        {"Drops", {"...", "...", "x.x"}},
                        {"Butterfly", {".k.", "...", "..."}}}));
    m.board.LoadTMX("t.tmx");
    const TMatch3Puzzle& b = m.board;
    // A column marked here keeps the map's own spawn cell. Column 1 stays unmarked, and
    // InitStartPos later gives such a column its spawn cell at the top.
    EXPECT_TRUE(b.mSpawnColumnDone[0]);
    EXPECT_FALSE(b.mSpawnColumnDone[1]);
    EXPECT_TRUE(b.mSpawnMap[At(2, 0)]);
    ASSERT_EQ(b.mLevelTeleports.size(), 1u);  // the one-ended slot 2 is left out
    EXPECT_EQ(b.mLevelTeleports[0].entryX, 0);
    EXPECT_EQ(b.mLevelTeleports[0].entryY, 1);
    EXPECT_EQ(b.mLevelTeleports[0].exitY, 2);
    EXPECT_EQ(b.mLevelTeleports[0].number, 0);
    EXPECT_TRUE(log.contains("teleport 2 has only one end"));
    // Lists compare in order, so this also fixes that exits are gathered from left to right.
    EXPECT_EQ(b.mDropExitLine, (std::list<Kivo::TPoint<int>>{{0, 2}, {2, 2}}));
    EXPECT_EQ(b.mSkullCells, (std::list<Kivo::TPoint<int>>{{1, 0}}));
  });
}

// Whatever the reason for the refusal, the board must come out as it went in, with a log line that
// names the reason.
TEST(LevelMap, RefusedNamesBrokenAndOversizedMaps) {
  // A valid map, so the cases with a bad name can fail on the name alone. Its first half serves as
  // the broken file, which the reader reports in the same words as a missing one.
  const std::string good = MakeTmx(2, 2, {{'f', "field01"}}, {{"Fon", {"ff", "ff"}}});
  struct Case {
    const char* name;
    std::string text;  // written under "levels/" as "m.tmx"
    const char* log;
  };
  const Case cases[] = {
      {"../m.tmx", good, "level map name refused"},
      {"/etc/hostname", good, "level map name refused"},
      {"x/../../m.tmx", good, "level map name refused"},
      {"m.tmx", good.substr(0, good.size() / 2), "File not found levels/m.tmx"},
      {"m.tmx", "\x01\xff garbage <<", "File not found levels/m.tmx"},
      {"none.tmx", good, "File not found levels/none.tmx"},
      {"m.tmx", MakeTmx(10, 2, {{'f', "field01"}}, {{"Fon", {"ffffffffff", "ffffffffff"}}}),
       "10 x 2 cells refused"},
  };
  for (const Case& c : cases) {
    testsupport::inChild([&c] {
      testsupport::LogCapture log;
      MapBoard m;
      // This copy lies one level above "levels/", just where "../m.tmx" leads. That name would
      // find a readable map if it were opened, so the refusal cannot be mistaken for a missing
      // file.
      testsupport::writeFile(m.dir.file("m.tmx"), c.text);
      m.Packaged("m.tmx", c.text);
      // A size that differs from those of the maps, 2 x 2 and 10 x 2, so a size taken over before
      // the refusal would show.
      m.board.mWidth = m.board.mHeight = 5;
      m.board.LoadTMX(c.name);
      EXPECT_EQ(m.board.mWidth, 5) << c.name;
      // Any cell written from these maps would be "field01", kind 2.
      EXPECT_EQ(m.board.mCellKindMap[At(0, 0)], 0) << c.name;
      EXPECT_TRUE(log.contains(c.log)) << c.name;
    });
  }
}

// The two copies differ in their tile, so the kind tells which file was read: 1 for the packaged
// hole, 2 for the updated field.
TEST(LevelMap, UpdatesCopyWinsAndALayerReadsNoMoreThanTheMap) {
  testsupport::inChild([] {
    MapBoard m;
    m.Packaged("u.tmx", MakeTmx(2, 1, {{'h', "holey"}}, {{"Fon", {"hh"}}}));
    // The map is declared 2 x 1 while its layer holds 3 x 2 tiles. The surplus at (2, 0) and (0,
    // 1) has to be dropped and leave kind 0.
    m.Updated("u.tmx", MakeTmx(2, 1, {{'f', "field01"}}, {{"Fon", {"fff", "fff"}}}));
    m.board.LoadTMX("u.tmx");
    EXPECT_EQ(m.board.mCellKindMap[At(0, 0)], 2);
    EXPECT_EQ(m.board.mCellKindMap[At(1, 0)], 2);
    EXPECT_EQ(m.board.mCellKindMap[At(2, 0)], 0);
    EXPECT_EQ(m.board.mCellKindMap[At(0, 1)], 0);
  });
}

TEST(LevelMap, SampleLevelsLoad) {
  testsupport::inChild([] {
    testsupport::LogCapture log;
    TMatch3Puzzle board(1, 0, 0, false);
    ASSERT_EQ(chdir((testsupport::sourceDir() + "/content/assets").c_str()), 0);
    // The other levels' maps are made by the content scripts.
    const int sizes[][3] = {{1, 9, 9}, {8, 9, 9}};
    for (const auto& s : sizes) {
      board.LoadTMX("level_" + std::to_string(s[0]) + ".tmx");
      EXPECT_EQ(board.mWidth, s[1]) << s[0];
      EXPECT_EQ(board.mHeight, s[2]) << s[0];
    }
    // The size checks alone cannot vouch for the second level: a failed load keeps the old size,
    // and both maps are 9 x 9. The log shows whether each file was found and parsed.
    EXPECT_FALSE(log.contains("File not found"));
  });
}

}  // namespace

namespace {

// A run of holes is bridged by a teleport from the cell above it to the next cell below it. In the
// first case holes in rows 2 and 3 give entry 1 and exit 4. Cells of kind 0 are skipped as well,
// so in the third case the hole in row 3 leads past row 4 to row 5. A run with no cell below it
// gives no teleport.
TEST(LevelMap, TeleportPointsFromHolesAndTheMap) {
  struct Case {
    std::vector<std::string> column;  // one column, top to bottom: h hole, f cell, . none
    std::vector<std::pair<int, int>> teleports;  // entry row, exit row
  };
  const Case cases[] = {
      {{"f", "f", "h", "h", "f", "f"}, {{1, 4}}},
      {{"h", "f", "f"}, {{-1, 1}}},
      {{"f", "h", "f", "h", ".", "f"}, {{0, 2}, {2, 5}}},
      {{"f", "h", "h"}, {}},
  };
  for (const Case& c : cases) {
    TMatch3Puzzle board(1, 0, 0, false);
    board.mWidth = 2;
    board.mHeight = static_cast<int>(c.column.size());
    for (int y = 0; y < board.mHeight; ++y) {
      board.mCellKindMap[CellIndex(0, y)] = c.column[y] == "h" ? 1 : c.column[y] == "f" ? 2 : 0;
      // The second column is free of holes, so it adds no teleport of its own and can carry the
      // map's entry.
      board.mCellKindMap[CellIndex(1, y)] = 2;
    }
    sTeleport mapped;
    mapped.entryX = 1, mapped.entryY = 0, mapped.exitX = 0, mapped.exitY = board.mHeight - 1;
    board.mLevelTeleports = {mapped};
    board.CreateTeleportPoints();
    // Teleports made from holes come first and the map's own one is appended last, so the case's
    // pairs line up with the front of the list.
    ASSERT_EQ(board.mTeleports.size(), c.teleports.size() + 1);
    for (size_t i = 0; i < c.teleports.size(); ++i) {
      EXPECT_EQ(board.mTeleports[i].entryY, c.teleports[i].first);
      EXPECT_EQ(board.mTeleports[i].exitY, c.teleports[i].second);
    }
    EXPECT_EQ(board.mTeleports.back().entryX, 1);
    for (const auto& [in, out] : c.teleports) {
      // A hole in the top row has no cell above it, and its entry row is -1. There is no table
      // cell for that end, so just the exit is checked.
      if (in >= 0) {
        EXPECT_TRUE(board.mTeleportTable[CellIndex(0, in)].isEntry);
        EXPECT_EQ(board.mTeleportTable[CellIndex(0, in)].exitY, out);
      }
      EXPECT_TRUE(board.mTeleportTable[CellIndex(0, out)].isExit);
    }
    EXPECT_TRUE(board.mTeleportTable[CellIndex(1, 0)].isEntry);
    // The map's exit and a hole's may share the bottom cell: two touch it.
    const sTeleport& bottom = board.mTeleportTable[CellIndex(0, board.mHeight - 1)];
    const bool shared = !c.teleports.empty() && c.teleports.back().second == board.mHeight - 1;
    // In the table, number counts the teleports that touch the cell. In the third case the hole's
    // exit, row 5, is also the map's exit, which makes 2; in the other cases the map's teleport
    // alone reaches the bottom cell.
    EXPECT_EQ(bottom.number, shared ? 2 : 1);
    // Nothing was written for a cell off the board.
    for (const sTeleport& t : board.mTeleportTable) EXPECT_LE(t.number, 2);
  }
}

}  // namespace

namespace {

// The number in a layer's name is its tutorial step. Hands, fade cells, click zones and arrows go
// to separate lists, which keep the order in which the cells were read.
TEST(LevelMap, TutorialLayers) {
  testsupport::inChild([] {
    testsupport::LogCapture log;
    MapBoard m;
    m.Packaged("tut.tmx",
               MakeTmx(3, 2, {{'u', "fb0"}, {'n', "b3"}, {'z', "zz"}, {'f', "fade"}, {'3', "t3"},
                              {'c', "cz"}, {'<', "tutorial_left"}, {'v', "tutorial_down"}},
                       {{"Hand2", {"u.z", "..n"}},
                        {"Tutorial4", {"f3.", ".f."}},
                        {"Tutorial13", {"f..", "..."}},
                        {"Clickzone4", {"...", ".c."}},
                        {"Arrow4", {"<..", "..v"}}}));
    m.board.LoadTMX("tut.tmx");
    const TMatch3Puzzle& b = m.board;
    // Two hands from three tiles: "zz" is no hand. The second one's y of 96 is row 1, so it comes
    // from "b3" at (2, 1) and not from "zz" at (2, 0).
    ASSERT_EQ(b.mTutorialHands.size(), 2u);
    EXPECT_EQ(b.mTutorialHands[0].anim, "swipe_up");
    EXPECT_EQ(b.mTutorialHands[0].step, 2);
    EXPECT_FLOAT_EQ(b.mTutorialHands[0].x, 32.f);
    EXPECT_EQ(b.mTutorialHands[1].anim, "none");
    EXPECT_FLOAT_EQ(b.mTutorialHands[1].x, 160.f);
    EXPECT_FLOAT_EQ(b.mTutorialHands[1].y, 96.f);
    EXPECT_EQ(b.mTutorialStepIds, std::vector<int>{4});  // 13 is no step
    ASSERT_EQ(b.mTutorialFadeCells.size(), 2u);
    EXPECT_EQ(b.mTutorialFadeCells[1].x, 1);
    EXPECT_EQ(b.mTutorialFadeCells[1].y, 1);
    // "t3" at (1, 0) and every cell read after it.
    EXPECT_EQ(b.mTutorialTemplateUses.size(), 5u);
    // A template tile stays in force until the layer ends or another replaces it. Read row by row
    // from (1, 0), that is two cells of row 0 and three of row 1, five in total.
    EXPECT_EQ(b.mTutorialTemplateUses[0].templ, 3);
    ASSERT_EQ(b.mTutorialClickZones.size(), 1u);
    // Click zones are kept in board pixels, 1 * 64 for cell (1, 1), whereas arrows keep cell
    // numbers.
    EXPECT_EQ(b.mTutorialClickZones[0].rect.x, 64);
    EXPECT_EQ(b.mTutorialClickZones[0].rect.y, 64);
    EXPECT_EQ(b.mTutorialClickZones[0].rect.width, 64);
    ASSERT_EQ(b.mTutorialArrows.size(), 2u);
    EXPECT_EQ(b.mTutorialArrows[0].dir, "left");
    EXPECT_EQ(b.mTutorialArrows[1].dir, "bottom");
    EXPECT_EQ(b.mTutorialArrows[1].x, 2);
    EXPECT_TRUE(log.contains("tutorial-1_down x=2 y=1"));
    EXPECT_TRUE(log.contains("CZ"));
  });
}

}  // namespace

namespace {

// Factory tiles become kind 0 whether or not the level has factories. Only with them does the cell
// lose its colour and the manager get a factory.
TEST(LevelMap, FlowerFactoriesGoToTheButterflyManager) {
  for (bool factories : {true, false}) {
    testsupport::inChild([factories] {
      MapBoard m;
      m.Packaged("f.tmx", MakeTmx(3, 2, {{'b', "butterfly_factory"}, {'f', "field01"}},
                                  {{"Fon", {"fbf", "b.f"}}}));
      m.board.mHasFactories = factories;
      if (factories) {
        m.board.mButterflyManager = new TMatch3ButterflyManager;
        m.board.mButterflyManager->Init(5, 2);
      }
      m.board.mWidth = 3, m.board.mHeight = 2;
      // A colour set before loading shows whether the reader clears it: it goes with factories and
      // stays without them.
      m.board.SetColorMap(1, 0, COLOR_RED);
      m.board.LoadTMX("f.tmx");
      EXPECT_EQ(m.board.mCellKindMap[At(1, 0)], 0);
      EXPECT_EQ(m.board.mCellKindMap[At(0, 1)], 0);
      EXPECT_EQ(m.board.GetColorMap(1, 0), factories ? COLOR_NONE : COLOR_RED);
      if (!factories) return;
      TMatch3ButterflyManager& bm = *m.board.mButterflyManager;
      // Row by row, (1, 0) is read before (0, 1), and this order gives the factories their index.
      EXPECT_EQ(bm.GetPosList(), (std::list<Kivo::TPoint<int>>{{1, 0}, {0, 1}}));
      ASSERT_EQ(bm.mFactories.size(), 2u);
      EXPECT_EQ(bm.mFactories[1]->index, 1);
      EXPECT_EQ(bm.mFactories[1]->butterflies, 2);
      // Beds centre on the cell's centre in board pixels, flowers ride them.
      EXPECT_FLOAT_EQ(bm.mFactories[0]->bed->spec.transform.m20, 96.f);
      // Cell (1, 0) has its centre at 1 * 64 + 32 = 96 across and 32 down.
      EXPECT_FLOAT_EQ(bm.mFactories[0]->bed->spec.transform.m21, 32.f);
      EXPECT_FLOAT_EQ(bm.mFactories[1]->bed->spec.transform.m21, 96.f);
      // Two children and not four: the root holds the beds, and each flower hangs under its own
      // bed.
      EXPECT_EQ(bm.mRoot->GetChildCount(), 2u);
      EXPECT_EQ(bm.mFactories[0]->flower->GetParent(), bm.mFactories[0]->bed.get());
    });
  }
}

// On a random level the tiles do not fix diamonds on the board; they are handed to the goal panel
// as cells to preload, in reading order. Drops go to their panel and stay in the drop map as well.
TEST(LevelMap, ARandomLevelPreloadsItsDropsAndDiamondsIntoTheGoalPanels) {
  for (bool random : {true, false}) {
    testsupport::inChild([random] {
      MapBoard m;
      m.Packaged("r.tmx", MakeTmx(3, 2, {{'1', "drops1"}, {'3', "drops3"}, {'d', "diamond"}},
                                  {{"Pieces", {"1.d", "d3."}}}));
      Kivo::TMatch3Interface ui;
      ui.AddPanel(Kivo::COND_DROPS, 3, false);
      ui.AddPanel(Kivo::COND_DIAMOND, 0, false);
      m.board.mInterface = &ui;
      m.board.mGoals = {Kivo::COND_DROPS, Kivo::COND_DIAMOND};
      m.board.mRandomLevel = random;
      m.board.LoadTMX("r.tmx");
      // ui is declared after the board and so is destroyed before it. Dropping the pointer here
      // keeps the board from holding a dangling one; the checks below use ui directly.
      m.board.mInterface = nullptr;
      std::vector<std::vector<int>> drops;
      for (const auto& p : ui.GetDropPanel()->GetPreload()) drops.push_back({p.x, p.y, p.kind});
      std::vector<Kivo::TPoint<int>> diamonds = ui.GetDiamondPanel()->GetPreload();
      if (random) {
        EXPECT_EQ(drops, (std::vector<std::vector<int>>{{0, 0, 1}, {1, 1, 3}}));
        EXPECT_EQ(diamonds, (std::vector<Kivo::TPoint<int>>{{2, 0}, {0, 1}}));
        EXPECT_FALSE(m.board.mDiamondMap[At(2, 0)]);
      } else {
        EXPECT_TRUE(drops.empty());
        EXPECT_TRUE(diamonds.empty());
        EXPECT_TRUE(m.board.mDiamondMap[At(2, 0)]);
      }
      EXPECT_EQ(m.board.mDropKindMap[At(1, 1)], 3);
    });
  }
}

// The cell size of 72 and the shifted origin make sure that neither is taken for granted in the
// sprite positions.
TEST(LevelMap, MapTeleportsGetTheirAnimationsOnTheTeleportLayer) {
  TMatch3Puzzle board(1, 0, 0, false);
  board.mWidth = board.mHeight = 4;
  board.mCellW = board.mCellH = 72;
  board.mOriginX = 100, board.mOriginY = 50;
  for (int i = 0; i < kBoardCells; ++i) board.mCellKindMap[i] = 2;
  board.mCellKindMap[CellIndex(3, 1)] = 1;  // a hole's teleport gets no animation
  board.CreateTeleportPoints();
  // The hole alone makes a teleport from (3, 0) to (3, 2), yet no layer, since only the map's
  // teleports are drawn.
  EXPECT_EQ(board.mTeleportLayer, nullptr);
  sTeleport t;
  t.entryX = 1, t.entryY = 0, t.exitX = 2, t.exitY = 3;
  board.mLevelTeleports = {t};
  board.CreateTeleportPoints();
  ASSERT_NE(board.mTeleportLayer, nullptr);
  EXPECT_TRUE(board.mTeleportLayer->IsVisible());
  const auto sprites = board.mTeleportLayer->GetAllChildren();
  // One sprite for each end of the map's teleport, the entry first.
  ASSERT_EQ(sprites.size(), 2u);
  // The entry stands at 1 * 72 - 8 + 100 = 164 and 54 + 50 = 104, the exit at 2 * 72 - 8 + 100 =
  // 236 and 3 * 72 - 8 + 50 = 258. Both are 8 pixels left of their cell; the entry sits 54 below
  // the cell's top and the exit 8 above it.
  const float expected[2][2] = {{1 * 72 - 8 + 100, 0 * 72 + 54 + 50}, {2 * 72 - 8 + 100, 3 * 72 - 8 + 50}};
  int i = 0;
  for (const auto& sprite : sprites) {
    EXPECT_EQ(sprite->GetLayer(), 3);
    EXPECT_FLOAT_EQ(sprite->spec.transform.m20, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(sprite->spec.transform.m21, expected[i][1]) << i;
    ++i;
  }
}

// Each step layer gives one record, put together from the step table, the window layout, the map's
// own layers and the numbered templates of the rect layout.
TEST(LevelMap, TutorialRecordsOneForEachStepLayer) {
  testsupport::inChild([] {
    testsupport::LogCapture log;
    MapBoard m;
    TMatch3Puzzle& b = m.board;
    b.mLevel = 12;
    b.mLayout = new std::map<std::string, int>{
        {"rect2_x", 10}, {"rect2_y", 20}, {"rect2_w", 30}, {"rect2_h", 40}, {"rect2_cz", 1},
        {"rect2_arrow_type", 3}, {"rect2_arrow_pos_x", 300}, {"rect2_arrow_pos_y", 310},
        {"rect2_type_anim", 1}, {"rect2_anim_pos_x", 400}, {"rect2_anim_pos_y", 410},
        {"rect5_moves_goals_pu", 7}, {"rect5_arrow_type", 9}, {"rect5_type_anim", 2}};
    // These keys carry the step's uid, 31, and not its layer number. The y of 0 is a real position
    // and must not be read as unset.
    b.mTutorialLayout = new std::map<std::string, int>{{"window_pos_31_x", 500}, {"window_pos_31_y", 0}};
    // Has to run before LoadTMX, because the records of step 2 are filled from the templates read
    // here.
    b.ReadTutorialRects();
    EXPECT_TRUE(log.contains("MATCH3 TUTORIAL RECT END"));
    EXPECT_EQ(b.mTutorialRects.size(), 12u);
    // The list is indexed by template number, so slot 5 holds the value of "rect5_moves_goals_pu".
    EXPECT_EQ(b.mTutorialRects[5].second, 7);
    EXPECT_EQ(b.mTutorialRectZones.size(), 1u);
    EXPECT_EQ(b.mTutorialRectArrows.size(), 2u);
    TutorialStep first;
    first.tmxId = 1, first.uid = 31, first.textId = "TUT_ONE", first.pointDestroyX = 2;
    first.pointDestroyY = 3, first.radius = 1.5f, first.buttonOk = true, first.windowPosX = 4;
    TutorialStep second;
    second.tmxId = 2, second.uid = 32, second.windowPosX = 6, second.windowPosY = 7, second.isSwap = true;
    // Put in reverse on purpose for the check: a row belongs to a layer by its tmxId, not by its
    // place in the table.
    b.mTutorialData = {second, first};
    m.Packaged("tut.tmx",
               MakeTmx(3, 2, {{'u', "fb0"}, {'b', "b2"}, {'2', "t2"}, {'5', "t5"}, {'c', "cz"},
                              {'<', "tutorial_left"}, {'>', "tutorial_right"}},
                       {{"Hand1", {"..u", "b.."}},
                        {"Tutorial1", {"...", "..."}},
                        {"Clickzone1", {"c..", "..c"}},
                        {"Arrow1", {"<..", ".>."}},
                        {"Tutorial2", {"2..", "5.."}},
                        {"Arrow2", {"..<", "..."}},
                        {"Tutorial3", {"...", "..."}}}));
    b.LoadTMX("tut.tmx");
    ASSERT_EQ(b.mTutorialRecords.size(), 3u);
    // Step 1: its table row, the layout's window, the map's hand, zones and
    // the later arrow.
    const Kivo::TutorialManager::tutorial_tmx& one = *b.mTutorialRecords[0];
    EXPECT_EQ(one.id, 31);
    EXPECT_EQ(one.layer, 1);
    EXPECT_EQ(one.level, 12);
    EXPECT_EQ(one.textKey, "TUT_ONE");
    EXPECT_EQ(one.pointX, 2);
    EXPECT_EQ(one.pointY, 3);
    EXPECT_FLOAT_EQ(one.radius, 1.5f);
    EXPECT_TRUE(one.button);
    // The layout's 500 wins over the 4 in the step's table row.
    EXPECT_EQ(one.windowX, 500);
    EXPECT_EQ(one.windowY, 0);
    EXPECT_TRUE(one.windowFromLayout);
    EXPECT_EQ(one.handAnim, "swipe_up");
    // 2 * 64 + 32, the "fb0" tile in column 2. The "b2" hand read after it, in column 0, does not
    // take its place.
    EXPECT_FLOAT_EQ(one.handX, 160.f);
    EXPECT_EQ(one.handOnBoard, 1);
    ASSERT_EQ(one.clickZones.size(), 2u);
    EXPECT_EQ(one.clickZones[1].x, 128);
    EXPECT_EQ(one.clickZonesOnBoard, 1);
    // Arrow1 holds a left arrow at (0, 0) and a right one at (1, 1); the one read last stays, in
    // contrast to the hands.
    EXPECT_EQ(one.arrowDir, "right");
    EXPECT_EQ(one.arrowX, 1);
    EXPECT_EQ(one.arrowInCells, 1);
    // Step 2: its own window cells; template 2 overrides the map's arrow and
    // gives a zone and a hand; template 5's unknown arrow type keeps the name
    // and its second animation kind clears the hand's.
    const Kivo::TutorialManager::tutorial_tmx& two = *b.mTutorialRecords[1];
    EXPECT_EQ(two.id, 32);
    EXPECT_EQ(two.windowX, 6);
    EXPECT_EQ(two.windowY, 7);
    EXPECT_FALSE(two.windowFromLayout);
    EXPECT_TRUE(two.swap);
    EXPECT_EQ(two.arrowDir, "top");
    // Neither the map arrow's column 2 nor the 300 of template 2 is left: template 5 comes later
    // and names an arrow type without a position.
    EXPECT_EQ(two.arrowX, 0);
    EXPECT_EQ(two.arrowInCells, 0);
    // Template 2 is in force for all three cells of row 0 and still gives a single zone. It is in
    // layout pixels, hence the flag of 0 below.
    ASSERT_EQ(two.clickZones.size(), 1u);
    EXPECT_EQ(two.clickZones[0].width, 30);
    EXPECT_EQ(two.clickZonesOnBoard, 0);
    EXPECT_EQ(two.handAnim, "");
    EXPECT_FLOAT_EQ(two.handX, 0.f);
    EXPECT_EQ(two.handOnBoard, 0);
    // Step 3 has no table row.
    const Kivo::TutorialManager::tutorial_tmx& three = *b.mTutorialRecords[2];
    // Without a table row the id is 0, points and window are -1 and the radius is 1. The empty
    // arrow also shows that template 5, last in force in step 2, does not carry over into the next
    // layer.
    EXPECT_EQ(three.id, 0);
    EXPECT_EQ(three.pointX, -1);
    EXPECT_EQ(three.windowX, -1);
    EXPECT_EQ(three.windowY, -1);
    EXPECT_FLOAT_EQ(three.radius, 1.0f);
    EXPECT_TRUE(three.arrowDir.empty());
  });
}

}  // namespace
