// Every level of the sample level table, built by the board's Init from the
// game's own tables and the maps the content ships or its scripts make,
// opens playable: the generator found a board, no line stands ready, a swap
// is open and the level is not lost by the turn loop's first look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/match3/board/BoardRandom.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

const int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 24, 25};

class SampleLevelsTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    const std::string assets = testsupport::sourceDir() + "/content/assets/";
    for (const char* table : {"match3_puzzle.xml", "botpiece.xml", "bots.xml"})
      ASSERT_TRUE(testsupport::writeFile(dir_.file(std::string("properties/") + table),
                                         testsupport::readFile(assets + "properties/" + table)));
    for (const auto& map : std::filesystem::directory_iterator(assets + "levels"))
      ASSERT_TRUE(testsupport::writeFile(dir_.file("levels/" + map.path().filename().string()),
                                         testsupport::readFile(map.path().string())));
    ASSERT_EQ(testsupport::runContentScript("make_feature_levels.py", dir_.path()), 0);
    Kivo::DataManager::getInstance()->unloadPuzzleData();
  }
};

TEST_F(SampleLevelsTest, EveryLevelOfTheTableOpensWithAMove) {
  for (int level : kLevels) {
    SCOPED_TRACE(level);
    testsupport::LogCapture log;
    TBoardRandom::SetFixedSeed(7);
    TMatch3Puzzle& b = StartLevel(level);
    TBoardRandom::ClearFixedSeed();
    EXPECT_FALSE(log.contains("GENERATION NOT FOUND"));
    EXPECT_FALSE(log.contains("no piece type enabled"));
    EXPECT_GE(b.mWidth * b.mHeight, 25);
    EXPECT_FALSE(b.LookForMatchesFast());
    EXPECT_TRUE(b.LookForPossiblesFast(false, false, false));
    // A few seconds of the opening: the turn loop's first look at the board
    // finds the move too, so no reshuffle fails and nothing is lost.
    Steps(240);
    EXPECT_FALSE(b.mLost);
    EXPECT_FALSE(b.mShuffleFailed);
    EXPECT_FALSE(log.contains("no arrangement"));
    PopBoard();
  }
}

}  // namespace
