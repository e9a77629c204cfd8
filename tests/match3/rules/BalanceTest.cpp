// The balance table read from real files in a package folder: present,
// missing, broken, with a length given twice and without its base points.
#include <gtest/gtest.h>

#include <string>

#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Balance.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// Each case gets its own temporary folder: its text is written there, the shared FileUtils asset
// root is pointed at it, and a fresh board loads its balance. The checks then go through the
// board's getters and its balance table, so both the parsing and the lookups are covered.
const char kFull[] = R"(<root main="8">
  <amplifiers><a name="3" value="1.0"/><a name="4" value="1.5"/><a name="5" value="2.5"/></amplifiers>
  <specials><s name="butterfly" value="4"/><s name="resource" value="0.5"/></specials>
  <timers><t name="losewindow" time="12"/></timers>
</root>)";

struct BalanceCase {
  const char* name;
  const char* file;  // null: no file
  // A file that fails to parse must leave nothing behind: the broken case says 9 but still expects
  // the default 6.
  int main;
  // No case lists length 2, so it expects 1.0. Length 7 is past every listed length and takes the
  // largest value cut to a whole number, so 3.5 gives 3.0.
  float len2, len4, len7;
  float butterfly;
  int losewindow;
};

TEST(BalanceTest, TheTableReadsItsFileOrFallsBackToItsDefaults) {
  const BalanceCase cases[] = {
      // The largest multiplier is kept truncated: a line of 7 gets 2.0, not 2.5.
      {"a full file", kFull, 8, 1.0f, 1.5f, 2.0f, 4.0f, 12},
      {"no file", nullptr, 6, 1.0f, 1.0f, 1.0f, 1.0f, 1},
      {"a file that does not parse", "<root main=\"9\"><amplifiers>", 6, 1.0f, 1.0f, 1.0f, 1.0f, 1},
      {"a length given twice: the first counts",
       R"(<root main="5"><amplifiers><a name="4" value="3.5"/><a name="4" value="1.2"/></amplifiers></root>)",
       5, 1.0f, 3.5f, 3.0f, 1.0f, 1},
      {"no base points, other children names",
       R"(<root><specials><x name="butterfly" value="7"/></specials><timers><y name="losewindow" time="3"/></timers></root>)",
       6, 1.0f, 1.0f, 1.0f, 7.0f, 3},
  };
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    // Made for the case without a file too, so there only the file itself is absent.
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("properties")));
    if (c.file) {
      ASSERT_TRUE(testsupport::writeFile(dir.file(TMatch3Balance::kFile), c.file));
    }
    // Must come before LoadBalance, which looks for the file under this root.
    host::FileUtils::getInstance()->setAssetRoot(dir.path() + "/");

    TMatch3Puzzle board(1, 0, 0, false);
    board.LoadBalance();
    // Fatal on failure, because the checks below call through this pointer.
    ASSERT_EQ(board.mBalance, &board.mOwnBalance);
    EXPECT_EQ(board.mBasePoints, c.main);
    EXPECT_FLOAT_EQ(board.GetScoreAmplifier(2), c.len2);
    EXPECT_FLOAT_EQ(board.GetScoreAmplifier(4), c.len4);
    EXPECT_FLOAT_EQ(board.GetScoreAmplifier(7), c.len7);
    EXPECT_FLOAT_EQ(board.mBalance->GetSpecial("butterfly"), c.butterfly);
    // An unlisted name answers 1, not 0, even when the file loaded.
    EXPECT_FLOAT_EQ(board.mBalance->GetSpecial("no such name"), 1.0f);
    EXPECT_EQ(board.GetBalanceTimer("losewindow"), c.losewindow);
    EXPECT_EQ(board.GetBalanceTimer("no such timer"), 1);
  }
  // The instance outlives this test, so the root must not keep naming a temporary folder.
  host::FileUtils::getInstance()->setAssetRoot("");
}

}  // namespace
