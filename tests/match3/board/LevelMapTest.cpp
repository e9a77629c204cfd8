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
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/TestSupport.h"

namespace {

// Layer rows in characters; the legend names each character's tile type.
// '.' is no tile and '?' a tile id the tile set does not hold.
struct MapLayer {
  std::string name;
  std::vector<std::string> rows;
};

std::string MakeTmx(int w, int h, const std::map<char, std::string>& legend,
                    const std::vector<MapLayer>& layers) {
  std::map<char, int> ids;
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\""
      << " width=\"" << w << "\" height=\"" << h << "\" tilewidth=\"64\" tileheight=\"64\">\n"
      << " <tileset firstgid=\"1\" name=\"board\" tilewidth=\"64\" tileheight=\"64\">\n";
  int next = 1;  // local id 0 reads as no tile
  for (const auto& [c, type] : legend) {
    ids[c] = next;
    out << "  <tile id=\"" << next << "\"><properties><property name=\"type\" value=\"" << type
        << "\"/></properties></tile>\n";
    ++next;
  }
  out << " </tileset>\n";
  for (const MapLayer& layer : layers) {
    const int lw = static_cast<int>(layer.rows.empty() ? 0 : layer.rows[0].size());
    out << " <layer name=\"" << layer.name << "\" width=\"" << lw << "\" height=\""
        << layer.rows.size() << "\">\n  <data encoding=\"csv\">\n";
    for (size_t y = 0; y < layer.rows.size(); ++y) {
      for (size_t x = 0; x < layer.rows[y].size(); ++x) {
        const char c = layer.rows[y][x];
        const int gid = c == '.' ? 0 : c == '?' ? 90 : ids.at(c) + 1;
        out << gid << ((y + 1 == layer.rows.size() && x + 1 == layer.rows[y].size()) ? "" : ",");
      }
      out << "\n";
    }
    out << "  </data>\n </layer>\n";
  }
  out << "</map>\n";
  return out.str();
}

// A board that can read maps: a working folder holding "levels/" and an
// app-data folder holding the updates copy.
struct MapBoard {
  MapBoard() : board(1, 0, 0, false) {
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
    const std::string appData = dir.path() + "/data";
    Kivo::SetAppDataFolderSource([appData](bool) {
      return Kivo::AppDataFolderParts{Kivo::StringToKivoString(appData), L"co", L"game"};
    });
    board.mCellW = board.mCellH = 64;
    board.mPieceTypes = {{L"0", L"", 0, COLOR_BLUE, SPECIAL_NONE},
                         {L"1", L"", 1, COLOR_GREEN, SPECIAL_NONE},
                         {L"bomb_0", L"", 2, COLOR_BLUE, SPECIAL_BOMB}};
  }
  ~MapBoard() { Kivo::SetAppDataFolderSource(nullptr); }
  void Packaged(const std::string& name, const std::string& text) {
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("levels")));
    ASSERT_TRUE(testsupport::writeFile(dir.file("levels/" + name), text));
  }
  void Updated(const std::string& name, const std::string& text) {
    const std::string folder = dir.path() + "/data/co/game/Updates/v1.5.4/levels";
    testsupport::run("mkdir -p " + testsupport::shellQuote(folder));
    ASSERT_TRUE(testsupport::writeFile(folder + "/" + name, text));
  }
  testsupport::TempDir dir;
  TMatch3Puzzle board;
};

int At(int x, int y) { return CellIndex(x, y); }

TEST(LevelMap, FonGivesCellKindsAndCovers) {
  testsupport::inChild([] {
    testsupport::LogCapture log;
    MapBoard m;
    m.Packaged("a.tmx", MakeTmx(4, 2, {{'h', "holey"}, {'f', "field01"}, {'1', "field_destr"},
                                      {'2', "field_destr2"}, {'b', "butterfly_factory"}, {'r', "rock"}},
                                {{"Fon", {"hf12", "br.?"}}}));
    m.board.mCellKindMap[At(3, 1)] = 7;  // a missing tile leaves the cell
    m.board.LoadTMX("a.tmx");
    EXPECT_EQ(m.board.mWidth, 4);
    EXPECT_EQ(m.board.mHeight, 2);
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

TEST(LevelMap, PiecesGivePresetsRocksAndEnabledTypes) {
  struct Case {
    bool random;
    int presetColor, presetSpecial, dropKind, typeCount;
    bool rock, diamond;
  };
  // Cells: (0,0) "1", (1,0) "bomb_0", (2,0) "multicolor", (3,0) "nosuch",
  // (0,1) rock, (1,1) mushroom, (2,1) "drops2", (3,1) "diamond".
  const Case cases[] = {{false, 0, 0, 2, 2, false, true}, {true, 0, 0, 2, 0, false, false}};
  for (const Case& c : cases) {
    testsupport::inChild([&c] {
      MapBoard m;
      m.board.mRandomLevel = c.random;
      m.board.mGoals = {Kivo::COND_DROPS, Kivo::COND_DIAMOND};
      m.board.mRockMap[At(2, 0)] = true;  // any piece clears a rock
      m.Packaged("p.tmx", MakeTmx(4, 2, {{'g', "1"}, {'B', "bomb_0"}, {'m', "multicolor"},
                                        {'n', "nosuch"}, {'r', "rock"}, {'u', "mushroom"},
                                        {'d', "drops2"}, {'D', "diamond"}},
                                  {{"Pieces", {"gBmn", "rudD"}}}));
      m.board.LoadTMX("p.tmx");
      const TMatch3Puzzle& b = m.board;
      EXPECT_EQ(b.mPresetColorMap[At(0, 0)], c.random ? 0 : COLOR_GREEN);
      EXPECT_EQ(b.mPresetSpecialMap[At(1, 0)], c.random ? 0 : SPECIAL_BOMB);
      EXPECT_EQ(b.mPresetSpecialMap[At(2, 0)], c.random ? 0 : SPECIAL_MULTICOLOR);
      EXPECT_EQ(b.mPresetColorMap[At(3, 0)], 0);
      EXPECT_FALSE(b.mRockMap[At(2, 0)]);
      EXPECT_TRUE(b.mRockMap[At(0, 1)]);
      EXPECT_TRUE(b.mMushroomMap[At(1, 1)]);
      EXPECT_TRUE(b.mHasMushrooms);
      EXPECT_EQ(b.mDropKindMap[At(2, 1)], c.dropKind);
      EXPECT_EQ(b.mDiamondMap[At(3, 1)], c.diamond);
      EXPECT_EQ(b.mTypeCount, c.typeCount);
      EXPECT_EQ(b.mTypeEnabled[1], !c.random);
      EXPECT_EQ(b.mTypeEnabled[2], !c.random);
      EXPECT_FALSE(b.mTypeEnabled[0]);
    });
  }
}

TEST(LevelMap, ChainCounts) {
  testsupport::inChild([] {
    MapBoard m;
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
    EXPECT_TRUE(b.mSpawnColumnDone[0]);
    EXPECT_FALSE(b.mSpawnColumnDone[1]);
    EXPECT_TRUE(b.mSpawnMap[At(2, 0)]);
    ASSERT_EQ(b.mLevelTeleports.size(), 1u);  // the one-ended slot 2 is left out
    EXPECT_EQ(b.mLevelTeleports[0].entryX, 0);
    EXPECT_EQ(b.mLevelTeleports[0].entryY, 1);
    EXPECT_EQ(b.mLevelTeleports[0].exitY, 2);
    EXPECT_EQ(b.mLevelTeleports[0].number, 0);
    EXPECT_TRUE(log.contains("teleport 2 has only one end"));
    EXPECT_EQ(b.mDropExitLine, (std::list<Kivo::TPoint<int>>{{0, 2}, {2, 2}}));
    EXPECT_EQ(b.mSkullCells, (std::list<Kivo::TPoint<int>>{{1, 0}}));
  });
}

TEST(LevelMap, RefusedNamesBrokenAndOversizedMaps) {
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
      testsupport::writeFile(m.dir.file("m.tmx"), c.text);
      m.Packaged("m.tmx", c.text);
      m.board.mWidth = m.board.mHeight = 5;
      m.board.LoadTMX(c.name);
      EXPECT_EQ(m.board.mWidth, 5) << c.name;
      EXPECT_EQ(m.board.mCellKindMap[At(0, 0)], 0) << c.name;
      EXPECT_TRUE(log.contains(c.log)) << c.name;
    });
  }
}

TEST(LevelMap, UpdatesCopyWinsAndALayerReadsNoMoreThanTheMap) {
  testsupport::inChild([] {
    MapBoard m;
    m.Packaged("u.tmx", MakeTmx(2, 1, {{'h', "holey"}}, {{"Fon", {"hh"}}}));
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
    const int sizes[][3] = {{1, 7, 7}, {2, 7, 6}, {3, 6, 6}, {4, 5, 5}};
    for (const auto& s : sizes) {
      board.LoadTMX("level_" + std::to_string(s[0]) + ".tmx");
      EXPECT_EQ(board.mWidth, s[1]) << s[0];
      EXPECT_EQ(board.mHeight, s[2]) << s[0];
    }
    EXPECT_FALSE(log.contains("File not found"));
  });
}

}  // namespace

namespace {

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
      board.mCellKindMap[CellIndex(1, y)] = 2;
    }
    sTeleport mapped;
    mapped.entryX = 1, mapped.entryY = 0, mapped.exitX = 0, mapped.exitY = board.mHeight - 1;
    board.mLevelTeleports = {mapped};
    board.CreateTeleportPoints();
    ASSERT_EQ(board.mTeleports.size(), c.teleports.size() + 1);
    for (size_t i = 0; i < c.teleports.size(); ++i) {
      EXPECT_EQ(board.mTeleports[i].entryY, c.teleports[i].first);
      EXPECT_EQ(board.mTeleports[i].exitY, c.teleports[i].second);
    }
    EXPECT_EQ(board.mTeleports.back().entryX, 1);
    for (const auto& [in, out] : c.teleports) {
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
    EXPECT_EQ(bottom.number, shared ? 2 : 1);
    // Nothing was written for a cell off the board.
    for (const sTeleport& t : board.mTeleportTable) EXPECT_LE(t.number, 2);
  }
}

}  // namespace

namespace {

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
    EXPECT_EQ(b.mTutorialTemplateUses[0].templ, 3);
    ASSERT_EQ(b.mTutorialClickZones.size(), 1u);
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
