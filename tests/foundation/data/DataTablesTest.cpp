/*
 * Compares what DataManager reads from its XML and JSON tables with values worked out by hand. One
 * test reads the project's sample content; the others write small tables of their own, picked to
 * show defaults, duplicates, gaps and broken files. The work happens inside onDevice, which takes
 * a device, an asset folder and a data folder and runs the test's code with them. Some tables are
 * loaded again within a test, which shows what a second read replaces, appends or keeps. Level
 * records are also parsed directly, without a manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/tmx/TmxMap.h"
#include "halvex/resource/MResource.h"
#include "tests/foundation/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using datatest::kRetinaPhone88;
using datatest::onDevice;
using datatest::TestApp;
using datatest::writeTree;
using Kivo::DataManager;
using Strings = std::vector<std::string>;

// A temporary folder per test, with the packaged assets and the writable data side by side.
class DataTablesTest : public ::testing::Test {
 protected:
  std::string assets() const { return dir_.file("assets"); }
  std::string data() const { return dir_.file("data"); }
  // Takes the map by value because it adds properties.json to it. A test that passes an empty map
  // therefore still has that file but no tables.
  void tables(std::map<std::string, std::string> files) {
    files["properties.json"] = datatest::kPropertiesJson;
    writeTree(assets(), files);
  }
  testsupport::TempDir dir_;
};

TEST_F(DataTablesTest, SampleContentGivesTheFileValues) {
  // Set before the tables are read. Only some of the positions are given, so the buildings check
  // can also see what a missing one gives.
  datatest::layoutPanels()[L"TBuildManager"] = {
      {"pos_glow_1_x", 11}, {"pos_glow_2_y", 22}, {"pos_glow_3_x", 33}, {"pos_halo_y", 44}};
  // As the build lays the content out: the package's asset folder and the
  // expansion archive behind it.
  const std::string content = HALVEX_CONTENT_DIR;
  onDevice(kRetinaPhone88, content + "/assets", data(), [&](TestApp& app) {
    ASSERT_EQ(MResource::addArchive(Kivo::StringToKivoString(content + "/main.obb").c_str(),
                                    nullptr, 0, nullptr),
              0);
    // Texts 0 to 2 are the ones getHelpStrings must return at the end of this test.
    for (int i = 0; i < 3; ++i)
      app.texts.SetString(L"GAME_HELP_" + std::to_wstring(i), L"tip " + std::to_wstring(i));
    DataManager* d = DataManager::getInstance();

    EXPECT_EQ(d->GetFirstRateIt(), 8);
    EXPECT_EQ(d->GetRateEventsCount(), 12);
    EXPECT_EQ(d->GetTimeTips(), 6);
    EXPECT_EQ(d->GetShowLvlButtonStore(), 16);
    EXPECT_EQ(d->getShowLvlWheelOfFortune(), 22);
    EXPECT_EQ(d->getTimePauseActionEvents(), 30);
    EXPECT_EQ(d->getTimeCheckDelay(), 600);
    EXPECT_EQ(d->getLocalActionStartLevel(), 21);
    EXPECT_EQ(d->getLocalActionTimer(), 43200);
    EXPECT_EQ(d->getLocalActionInterval(), 15);
    EXPECT_EQ(d->getLocalActionBankStartLevel(), 25);
    EXPECT_EQ(d->mGameMemorySize, 12);
    EXPECT_EQ(d->getFBLoginCost(), 60);
    EXPECT_EQ(d->getFBWaitTime(), 30);
    // The placeholder in the link is returned unfilled.
    EXPECT_EQ(d->getFBLink(), "http://127.0.0.1:8099/community/%s");
    EXPECT_EQ(d->getFBObjects(false).lives, "910000000000001");
    EXPECT_EQ(d->getFBObjects(false).moves, "910000000000002");
    EXPECT_EQ(d->getFBObjects(false).gifts, "910000000000003");
    EXPECT_EQ(d->getFBObjects(true).lives, "920000000000001");
    EXPECT_EQ(d->getFBObjects(true).moves, "920000000000001");
    EXPECT_EQ(d->getFBObjects(true).gifts, "920000000000003");
    EXPECT_EQ(d->mNotificationsDev, 2);
    EXPECT_EQ(d->mNotificationsMax, 4);
    EXPECT_EQ(d->getBankPurchaseTimeout(), 31);
    EXPECT_EQ(d->getGeolocationTimeout(), 61);
    EXPECT_EQ(d->getOpeningStoreParams(), std::make_pair(16, true));
    EXPECT_EQ(d->mFacebookConnectLevels, (std::vector<int>{9, 23}));
    EXPECT_EQ(d->mFirstPlaceStartLevel, 3);
    EXPECT_EQ(d->GetTimeForRestoreLife(), 1800);
    EXPECT_EQ(d->GetMessengerPigeonTimer(), 11);
    EXPECT_EQ(d->GetBankTimeOut(), 16);
    ASSERT_EQ(d->mProgressProfileKeys.size(), 29u);
    EXPECT_EQ(d->mProgressProfileKeys.front(), "Progress");
    ASSERT_EQ(d->mDeviceProfileKeys.size(), 16u);
    EXPECT_EQ(d->mDeviceProfileKeys.front(), "Coins");

    EXPECT_EQ(d->GetServerUrl(), "https://127.0.0.1:8443/1/functions/");
    EXPECT_EQ(d->GetRestAPI(), "local-rest-key");
    EXPECT_EQ(d->GetAppID(), "local-app-id");
    // Six hours counted in seconds, 21600; when the setting is missing, the default is 43200.
    EXPECT_EQ(d->GetGameUpdateInterval(), 6 * 3600);
    // The flag chooses between the two addresses and keys: false reads the normal ones, true the
    // development ones.
    EXPECT_EQ(d->GetStatsURL(false), "http://127.0.0.1:8098/stats");
    EXPECT_EQ(d->GetStatsURL(true), "http://127.0.0.1:8097/stats");
    EXPECT_EQ(d->GetApiKey(false), "local-stats-key");
    EXPECT_EQ(d->GetApiKey(true), "local-dev-stats-key");

    PuzzleData* p = d->getPuzzleData();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->shiftX, 379);
    EXPECT_EQ(p->altShiftY, 36);
    ASSERT_EQ(p->pieces.size(), 21u);
    EXPECT_EQ(p->pieces[0].color, "blue");
    EXPECT_EQ(p->pieces[8].special, "bomb");
    ASSERT_EQ(p->levels.size(), 17u);
    // Levels are looked up by their number, not by position; 99 further down is not there and
    // gives null.
    Level* one = p->getLevel(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->moves, 20);
    EXPECT_EQ(one->winScore, 1000);
    // Looked up as "bonus_score)": the file's "bonus_score" never counts.
    EXPECT_EQ(one->bonusScore, 100);
    EXPECT_EQ(one->file, "level_1.tmx");  // the map reader looks under levels/
    EXPECT_EQ(one->piecesArray, (Strings{"0", "1", "5", "3"}));
    ASSERT_EQ(one->tutorialSteps.size(), 1u);
    EXPECT_EQ(one->tutorialSteps[0]->textId, "TUTORIAL_SWAP");
    EXPECT_FLOAT_EQ(one->tutorialSteps[0]->radius, 1.25f);
    EXPECT_TRUE(one->tutorialSteps[0]->isSwap);
    // The index counts from 0 while the attributes count from 1, so entry 0 holds the list written
    // as pieces1.
    EXPECT_EQ(one->piecesByNumber[0], (Strings{"5", "5", "0"}));
    EXPECT_EQ(one->scores, (std::map<int, int>{{1, 100}, {2, 250}}));
    Level* three = p->getLevel(3);
    ASSERT_EQ(three->bots.size(), 2u);
    EXPECT_FALSE(three->bots[0]->randomPlace);
    EXPECT_EQ(three->bots[1]->color, -1);  // a flower has no colour
    EXPECT_TRUE(three->random);
    EXPECT_EQ(three->winConditions, (Strings{"bot", "score"}));
    Level* four = p->getLevel(4);
    EXPECT_EQ(four->dropsMaxNum, 2);
    ASSERT_EQ(four->drops.size(), 2u);
    EXPECT_EQ(four->drops[0]->moves, 3);
    EXPECT_TRUE(four->drops[0]->wait);
    EXPECT_EQ(four->drops[1]->moves, 5);
    EXPECT_FALSE(four->drops[1]->wait);
    EXPECT_EQ(four->specialCast, (Strings{"1", "3"}));
    EXPECT_EQ(p->getLevel(99), nullptr);

    EXPECT_EQ(d->getMaxMapLevel(), 24);
    // Stage 2 holds levels 7 to 12, so 13 opens stage 3. Chapter 1 ends at 12 as well, so 13 is
    // also the first level of chapter 2.
    EXPECT_EQ(d->getStageByLevel(13), 3);
    EXPECT_EQ(d->getChapterByLevel(13), 2);
    EXPECT_EQ(d->getChapterByLevel(12), 1);
    EXPECT_EQ(d->getLevelListInStage(2), (std::list<int>{7, 8, 9, 10, 11, 12}));

    ASSERT_EQ(d->getCastles().size(), 1u);
    Kivo::sCastle* castle = d->getCastleByID(1);
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->name, "castle1");
    ASSERT_EQ(castle->prizes.size(), 4u);
    // The image path is worked out from the prize's type, and for some types its name.
    EXPECT_EQ(castle->prizes[0].image, "images/bank/gold_1");
    EXPECT_EQ(castle->prizes[1].image, "images/open_castle/gems");
    EXPECT_EQ(castle->prizes[2].image, "images/open_castle/pack");
    EXPECT_EQ(castle->prizes[3].image, "images/commons/icons/arrow_1");
    EXPECT_EQ(castle->goodBotCount, 2);
    EXPECT_FLOAT_EQ(castle->glowScale, 1.25f);
    EXPECT_EQ(d->getCastlePrizesNum(1, "gold"), 500);
    // Goes from level to stage to castle: level 7 lies in stage 2, and that stage's castle has id
    // 1. Level 3 leads to no castle, and 0 says so.
    EXPECT_EQ(d->getCastleIdByLevel(7), 1);
    EXPECT_EQ(d->getCastleIdByLevel(3), 0);
    EXPECT_EQ(d->getCastleByStage(2)->badBotCount, 2);
    EXPECT_EQ(d->getCastleByStage(2)->prizes[1].boosterTime, 3725);

    std::vector<Kivo::Chest*> chests = d->getChests();
    ASSERT_EQ(chests.size(), 6u);
    Kivo::Chest* bakery = chests[2];
    Kivo::Chest* well = chests[5];
    EXPECT_TRUE(bakery->mirror);
    EXPECT_EQ(bakery->skin, "normal");
    EXPECT_EQ(well->skin, "winter");
    // The panel's names count from 1 and the arrays from 0: pos_glow_1_x lands in glowX[0] and
    // pos_glow_2_y in glowY[1].
    EXPECT_EQ(well->glowX[0], 11);
    EXPECT_EQ(well->glowY[1], 22);
    EXPECT_EQ(well->glowX[2], 33);
    EXPECT_EQ(well->haloY, 44);
    // The panel above has no pos_glow_1_y, and a position that is not given reads as 0.
    EXPECT_EQ(well->glowY[0], 0);
    EXPECT_EQ(d->GetBuildingsNames(),
              (Strings{"chest1", "chest2", "bakery", "chest3", "chest4", "well"}));
    EXPECT_EQ(d->GetCarriagesName(2), "wagon");
    // An unknown id gives the word "none", not an empty string.
    EXPECT_EQ(d->GetCarriagesName(9), "none");

    EXPECT_EQ(d->getAchievements().size(), 6u);
    EXPECT_EQ(d->getAchievements()[2]->achievementId, "local.achievement.wagon");
    EXPECT_EQ(d->getCarriageLevels(), (std::map<int, int>{{10, 1}, {25, 2}}));

    std::vector<Bundle*> bundles = d->getBundles();
    ASSERT_EQ(bundles.size(), 6u);
    EXPECT_EQ(bundles[2]->bundleId, "coins.pack.3");
    EXPECT_EQ(bundles[2]->cost, L"$4.99");
    EXPECT_DOUBLE_EQ(bundles[2]->percent, 14.5);
    EXPECT_TRUE(bundles[2]->popular);
    EXPECT_TRUE(bundles[5]->best);
    EXPECT_EQ(d->getLivesPrice(), 12);
    EXPECT_EQ(d->getHammerPrice(), 15);
    EXPECT_EQ(d->getHammerBuyCount(), 3);
    EXPECT_EQ(d->getWheelOfFortunePrice(), 5);
    // The prices are keyed by bundle id and held as floats, hence the comparison within float
    // rounding.
    EXPECT_FLOAT_EQ(d->getPricesForSwrve()["coins.pack.5"], 19.99f);

    // auto makes a copy of the map here, so indexing it with a missing name would add an entry to
    // the copy and leave the manager's map alone.
    auto boosters = d->getBoosters();
    ASSERT_EQ(boosters.size(), 5u);
    EXPECT_EQ(boosters["hammer"]->isItem, 1);
    EXPECT_EQ(boosters["gems"]->time, 3600);

    EXPECT_EQ(d->getDailyRewardLevel(), 5);
    EXPECT_EQ(d->getDailyRewards(), (std::list<int>{10, 20, 30, 40, 60, 80, 120}));
    EXPECT_EQ(d->GetBonusData(2).type, "hammer");
    // No bonus has id 9. An id above the greatest one gets the last bonus, here 3.
    EXPECT_EQ(d->GetBonusData(9).id, 3);
    EXPECT_EQ(d->getHelpStrings(), (std::vector<std::wstring>{L"tip 0", L"tip 1", L"tip 2"}));

    // Every level's map opens from the levels folder, in whichever encoding
    // it was written.
    for (const auto& entry : p->levels) {
      SCOPED_TRACE(entry.second->file);
      Kivo::Buffer buffer;
      ASSERT_TRUE(Kivo::Buffer::ReadBufferFromFile(
          Kivo::StringToKivoString("levels/" + entry.second->file), buffer));
      Tmx::Map map;
      // The length is passed along because the buffer's bytes need not end in a zero.
      map.ParseText(
          std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen()));
      ASSERT_FALSE(map.hasError) << map.errorText;
      // The first layer lays out the cells: most positions hold a tile.
      ASSERT_GE(map.layers.size(), 1u);
      const Tmx::Layer& board = *map.layers[0];
      ASSERT_EQ(board.tiles.size(), static_cast<size_t>(map.width * map.height));
      int cells = 0;
      // An empty position has a negative tilesetId, so the comparison adds 1 for a filled cell and
      // 0 otherwise. On a board of 9 by 9 the limit is 81 / 2 = 40, and 41 filled cells would
      // pass.
      for (const Tmx::MapTile& t : board.tiles) cells += t.tilesetId >= 0;
      EXPECT_GT(cells, map.width * map.height / 2);
    }
  });
}

TEST_F(DataTablesTest, MissingElementsTakeTheDefaults) {
  // The elements are there but mostly bare, which is a different path from a table that is missing
  // altogether; the end of the test looks at those.
  tables({
      {"properties/settings.xml",
       R"(<Settings><RateEvents count="0"/><ProfileKeys><k value="a"/></ProfileKeys></Settings>)"},
      {"properties/server_settings.xml",
       R"(<Settings><Android><StatsURL value="s"/><DevStatsURL value="d"/></Android></Settings>)"},
      {"properties/match3_puzzle.xml",
       R"(<root><pieces><p/><p name="x"/></pieces><levels><level name="5"/><level/><level name="0"/></levels></root>)"},
      // Several top-level elements, as older tables were written.
      {"properties/bank.xml",
       R"(<bank><bundle/></bank><items><item name="lives" price="3"/><item price="4"/></items>)"},
      {"properties/buildings.xml",
       R"(<buildings><b name="x"/></buildings><carriages><c id="4" name="coach"/></carriages>)"},
  });
  onDevice(kRetinaPhone88, assets(), data(), [](TestApp&) {
    DataManager* d = DataManager::getInstance();
    // The getters are called while this table is being filled, so the loop below only compares.
    // The row for rate events differs from the rest: its file says 0, and a written 0 must not be
    // taken for a missing value.
    struct {
      const char* name;
      int got, expected;
    } ints[] = {
        {"first rate-it", d->GetFirstRateIt(), 7},
        {"rate events, 0 kept", d->GetRateEventsCount(), 0},
        {"tips", d->GetTimeTips(), 5},
        {"store button", d->GetShowLvlButtonStore(), 18},
        {"wheel", d->getShowLvlWheelOfFortune(), 24},
        {"local action timer", d->getLocalActionTimer(), 86400},
        {"local action bank", d->getLocalActionBankStartLevel(), 20},
        {"memory", d->mGameMemorySize, 10},
        {"login cost", d->getFBLoginCost(), 59},
        {"wait", d->getFBWaitTime(), 29},
        {"notifications dev", d->mNotificationsDev, 1},
        {"notifications max", d->mNotificationsMax, 3},
        {"purchase timeout", d->getBankPurchaseTimeout(), 30},
        {"geolocation", d->getGeolocationTimeout(), 60},
        {"store timeout", d->getOpeningStoreParams().first, 15},
        {"first place", d->mFirstPlaceStartLevel, 1},
        {"restore life", d->GetTimeForRestoreLife(), 1500},
        {"pigeon", d->GetMessengerPigeonTimer(), 10},
        {"bank timeout", d->GetBankTimeOut(), 15},
        {"update interval", d->GetGameUpdateInterval(), 43200},
    };
    for (const auto& i : ints) EXPECT_EQ(i.got, i.expected) << i.name;
    EXPECT_FALSE(d->getOpeningStoreParams().second);
    EXPECT_EQ(d->getFBLink(), "");
    // Both connect levels have defaults of their own, so the list is never empty after a read.
    EXPECT_EQ(d->mFacebookConnectLevels, (std::vector<int>{8, 22}));
    // A key without forDevice belongs to the progress list, which is why the device list stays
    // empty.
    EXPECT_EQ(d->mProgressProfileKeys, Strings{"a"});
    EXPECT_TRUE(d->mDeviceProfileKeys.empty());
    EXPECT_EQ(d->GetStatsURL(true), "d");
    EXPECT_EQ(d->GetStatsURL(false), "s");
    EXPECT_EQ(d->GetServerUrl(), "");

    PuzzleData* p = d->getPuzzleData();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cellW, 64);
    EXPECT_EQ(p->cellH, 64);
    // The piece without a name is dropped.
    ASSERT_EQ(p->pieces.size(), 1u);
    // The default colour is the text "1", since colours are strings here.
    EXPECT_EQ(p->pieces[0].color, "1");
    // Of the three levels only the one named 5 stays; a missing name and the name 0 are both
    // refused.
    ASSERT_EQ(p->levels.size(), 1u);
    const Level* l = p->getLevel(5);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->moves, 9999999);
    EXPECT_EQ(l->timer, 120);
    EXPECT_EQ(l->winScore, 10);
    EXPECT_EQ(l->bonusScore, 100);
    EXPECT_EQ(l->dropsMaxNum, 0);
    EXPECT_TRUE(l->piecesArray.empty());
    EXPECT_TRUE(l->winConditions.empty());
    EXPECT_TRUE(l->bots.empty());
    EXPECT_FALSE(l->random);

    // The bundle element is empty, so each field below shows a default. Unlike pieces and levels,
    // a bundle without an id is kept.
    ASSERT_EQ(d->getBundles().size(), 1u);
    const Bundle& b = *d->getBundles()[0];
    EXPECT_EQ(b.bundleId, "com.halvex.game.iap.1");
    EXPECT_EQ(b.cost, L"?");
    EXPECT_EQ(b.usdCost, L"0.99");
    EXPECT_EQ(b.amount, 35);
    EXPECT_EQ(b.type, 1);
    EXPECT_DOUBLE_EQ(b.percent, 0);
    // The price of 4 belongs to an item without a name and goes nowhere. The hammer is not listed,
    // so it costs 0 while its count stays 1.
    EXPECT_EQ(d->getLivesPrice(), 3);
    EXPECT_EQ(d->getHammerPrice(), 0);
    EXPECT_EQ(d->getHammerBuyCount(), 1);
    ASSERT_EQ(d->getChests().size(), 1u);
    EXPECT_EQ(d->getChests()[0]->skin, "normal");
    EXPECT_EQ(d->GetCarriagesName(4), "coach");

    // Tables that are not there at all.
    EXPECT_EQ(d->getMaxMapLevel(), -1);
    EXPECT_EQ(d->getChapterByLevel(3), 1);
    EXPECT_EQ(d->getStageByLevel(3), 0);
    EXPECT_EQ(d->getChapterById(1), nullptr);
    EXPECT_TRUE(d->getCastles().empty());
    EXPECT_EQ(d->getCastleIdByLevel(1), 0);
    EXPECT_TRUE(d->getAchievements().empty());
    EXPECT_TRUE(d->getCarriageLevels().empty());
    EXPECT_TRUE(d->getBoosters().empty());
    EXPECT_TRUE(d->getDailyRewards().empty());
    EXPECT_EQ(d->getDailyRewardLevel(), 0);
    // A missing bonus comes back as an empty record with id 0, so there is no pointer to test.
    EXPECT_EQ(d->GetBonusData(1).id, 0);
    EXPECT_TRUE(d->getHelpStrings().empty());
  });
}

TEST_F(DataTablesTest, MapCastleAndAwardRules) {
  std::string levels1;
  // Nine levels for stage 1, named 1 to 9.
  for (int i = 1; i <= 9; ++i) levels1 += "<l name=\"" + std::to_string(i) + "\"/>";
  tables({
      {"properties/map_new.xml",
       "<root><chapters><c name=\"2\"><levels><s name=\"7\"><l name=\"10\"/><l "
       "name=\"11\"/></s></levels></c>"
       "<c name=\"1\"><levels><s name=\"1\">" +
           levels1 +
           "</s></levels></c>"
           "<c name=\"3\"><levels><s name=\"8\"><l "
           "name=\"5\"/></s></levels></c></chapters></root>"},
      {"properties/castles.xml", R"(<castles>
        <group name="4"><intro/><castle id="5" stage="7">
          <prizes><p type="gold" num="30"/><p type="powerup" name="pack"/><p type="chest" name="x"/><p/><p type="gold" num="70"/></prizes>
          <good_bots factory="1"><bot type="a"/><bot/></good_bots></castle>
          <castle id="6"/><other id="7" stage="9"/></group>
        <group name="5"><other id="8"/></group></castles>)"},
      {"properties/awards.xml", R"(<root><awards>
        <a game_version="1.2.0" condition_count="1"><rewards><r type="carriages" count="10"/></rewards></a>
        <a game_version="1.1.9" condition_count="2"><rewards><r type="carriages" count="20"/></rewards></a>
        <a game_version="0.5" condition_count="3"><rewards><r type="carriages" count="30"/></rewards></a>
        <a condition_count="4"><rewards><r type="carriages" count="40"/><r type="coins" count="9"/></rewards></a>
        <a game_version="1.2.5" condition_count="5"><rewards><r type="carriages" count="50"/></rewards></a>
        <a game_version="1.3" condition_count="6"><rewards><r type="carriages" count="60"/></rewards></a>
        <a game_version="2.0" condition_count="7"><rewards><r type="carriages" count="70"/></rewards></a>
        </awards></root>)"},
  });
  onDevice(kRetinaPhone88, assets(), data(), [](TestApp&) {
    DataManager* d = DataManager::getInstance();
    // This is the number of level entries and not the greatest name: 2 + 9 + 1 = 12, although no
    // level is called higher than 11.
    EXPECT_EQ(d->getMaxMapLevel(), 12);
    // Level 5 stands in two places, stage 1 of chapter 1 and stage 8 of chapter 3. The stage
    // lookup answers with the first and the chapter lookup with the other. Level 99 is nowhere and
    // gets stage 0 and chapter 1.
    struct {
      int level, stage, chapter;
    } cases[] = {{10, 7, 2}, {1, 1, 1}, {5, 1, 3}, {99, 0, 1}};
    for (const auto& c : cases) {
      EXPECT_EQ(d->getStageByLevel(c.level), c.stage) << c.level;
      EXPECT_EQ(d->getChapterByLevel(c.level), c.chapter) << c.level;
    }
    ASSERT_EQ(d->getChapters().size(), 3u);
    // The file lists the chapters as 2, 1, 3, so they are put in order of their ids after reading.
    EXPECT_EQ(d->getChapters()[0]->id, 1);

    // Every sibling from the first castle on, whatever its name.
    std::vector<Kivo::sCastle*> castles = d->getCastles();
    // Castles 5, 6 and 7 are read. The intro element stands before the first castle and is passed
    // over, and the group named 5 has no castle to start from, so its id 8 never appears.
    ASSERT_EQ(castles.size(), 3u);
    EXPECT_EQ(castles[2]->id, 7);
    EXPECT_EQ(castles[0]->group, 4);
    const Kivo::sCastle& five = *castles[0];
    // Five prizes are written, and the one without a type is dropped.
    ASSERT_EQ(five.prizes.size(), 4u);
    EXPECT_EQ(five.prizes[1].image, "images/open_castle/pack");
    // A kind without an icon of its own keeps the one before it.
    EXPECT_EQ(five.prizes[2].image, "images/open_castle/pack");
    // The image kept from the prize before lasts only until a type with an icon comes along.
    EXPECT_EQ(five.prizes[3].image, "images/bank/gold_1");
    // There are two gold prizes, 30 and 70, and the first one counts; they are not added up.
    EXPECT_EQ(d->getCastlePrizesNum(5, "gold"), 30);
    EXPECT_EQ(d->getCastlePrizesNum(5, "moves"), 0);
    // The second bot has no type and is not counted.
    EXPECT_EQ(five.goodBotCount, 1);
    EXPECT_TRUE(five.goodBotsFactory);
    // Level 10 lies in stage 7, which is the stage of castle 5.
    EXPECT_EQ(d->getCastleIdByLevel(10), 5);
    EXPECT_EQ(d->getCastleByStage(9)->id, 7);

    // The key is the award's condition_count and the value its carriage count. Awards for 1.2.0
    // and older or without a version stay, those for 1.2.5 and later go; 1.1.9 staying shows that
    // versions are compared number by number. The coins reward of the fourth award adds nothing.
    EXPECT_EQ(d->getCarriageLevels(), (std::map<int, int>{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
  });
}

TEST_F(DataTablesTest, LevelRecords) {
  // parseLevel needs only an XML node, so this test runs without a device or a manager.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<levels>
    <level name="1" random="true" change_colors="1" forced_colors="2" pieces_array="a,,b,"
           win_condition="x" win_condition2="y" win_condition3="">
      <TutorialSteps pieces="p" pieces4="q,r"><s text_id="HELLO_CLICK_MORE_CLICK"/><s text_id="PLAIN" radius="2.5"/></TutorialSteps>
      <cheats pieces="c" pieces1="z"/>
      <bots><bot name="f" type="flower" color="3"/><bot name="g" x="2"/><bot type="nameless"/></bots>
      <drops wait="1" moves="3"><d/><d wait="1" moves="7"/><d wait="2"/></drops>
      <scores><s name="2" score="5"/><s name="2" score="6"/></scores>
      <resources><r type="1"/></resources>
      <powerups><p name="hammer"/><p/></powerups>
    </level></levels>)"));
  // parseLevel hands over a new object, which the caller has to delete; the unique_ptr does that.
  std::unique_ptr<Level> l(Kivo::parseLevel(doc.child("levels").child("level")));
  EXPECT_FALSE(l->random);  // only the number 1
  EXPECT_TRUE(l->changeColors);
  // The file says 2, and like the word "true" above it does not count as yes.
  EXPECT_FALSE(l->forcedColors);
  // "a,,b," keeps the empty piece between the commas but adds none after the last one.
  EXPECT_EQ(l->piecesArray, (Strings{"a", "", "b"}));
  // The third condition is written but empty, and is left out.
  EXPECT_EQ(l->winConditions, (Strings{"x", "y"}));
  ASSERT_EQ(l->tutorialSteps.size(), 2u);
  // The id is cut at its first "_CLICK", so "HELLO_CLICK_MORE_CLICK" becomes "HELLO"; "PLAIN" has
  // nothing to cut.
  EXPECT_EQ(l->tutorialSteps[0]->textId, "HELLO");
  EXPECT_EQ(l->tutorialSteps[1]->textId, "PLAIN");
  EXPECT_FLOAT_EQ(l->tutorialSteps[1]->radius, 2.5f);
  // The cheats replace every list the tutorial wrote, key 3 included.
  EXPECT_EQ(l->pieces, Strings{"c"});
  EXPECT_EQ(l->piecesByNumber[0], Strings{"z"});
  EXPECT_TRUE(l->piecesByNumber[3].empty());
  // All nine numbered lists exist after parsing, the empty ones too, so reading entry 3 above did
  // not add one.
  EXPECT_EQ(l->piecesByNumber.size(), 9u);
  // The bot without a name is dropped.
  ASSERT_EQ(l->bots.size(), 2u);
  // The file gives the flower colour 3, but its type overrules that.
  EXPECT_EQ(l->bots[0]->color, -1);
  // This bot has an x but no y. Without both it is placed at random, though the x it gave is kept.
  EXPECT_TRUE(l->bots[1]->randomPlace);
  EXPECT_EQ(l->bots[1]->x, 2);
  EXPECT_EQ(l->dropsMaxNum, 1);
  ASSERT_EQ(l->drops.size(), 3u);
  // The first drop gives no values itself and takes moves 3 and wait 1 from the enclosing drops
  // element; the second overrides them with its own.
  EXPECT_EQ(l->drops[0]->moves, 3);
  EXPECT_TRUE(l->drops[0]->wait);
  EXPECT_EQ(l->drops[1]->moves, 7);
  // Its own wait of 2 is not 1, so the 1 of the enclosing element does not apply.
  EXPECT_FALSE(l->drops[2]->wait);
  // Both entries are for the same number, and the later score replaces the earlier one.
  EXPECT_EQ(l->scores, (std::map<int, int>{{2, 6}}));
  ASSERT_EQ(l->resources.size(), 1u);
  // The amount is not written, and 100 is what a resource then gets.
  EXPECT_EQ(l->resources[0]->amount, 100);
  EXPECT_EQ(l->powerups, Strings{"hammer"});
}

TEST_F(DataTablesTest, WithoutASettingsFileTheDefaultsHold) {
  // Writes no settings at all, so the values below must be in place without any file.
  tables({});
  onDevice(kRetinaPhone88, assets(), data(), [](TestApp&) {
    testsupport::LogCapture log;
    DataManager* d = DataManager::getInstance();
    // Called outright so that the load, and with it the log line, happens while the capture is
    // running.
    d->loadSettings();
    EXPECT_TRUE(log.contains("settings.xml load error: "));
    struct {
      const char* name;
      int got, expected;
    } ints[] = {
        {"notifications dev", d->mNotificationsDev, 1},
        {"notifications max", d->mNotificationsMax, 3},
        {"first place", d->mFirstPlaceStartLevel, 1},
        {"memory", d->mGameMemorySize, 10},
        {"first rate-it", d->GetFirstRateIt(), 7},
        {"store button", d->GetShowLvlButtonStore(), 18},
        {"wheel", d->getShowLvlWheelOfFortune(), 24},
        {"check delay", d->getTimeCheckDelay(), 0},
        {"local action start", d->getLocalActionStartLevel(), 20},
        {"local action interval", d->getLocalActionInterval(), 20},
        {"local action timer", d->getLocalActionTimer(), 86400},
        {"local action bank", d->getLocalActionBankStartLevel(), 20},
        {"purchase timeout", d->getBankPurchaseTimeout(), 30},
    };
    for (const auto& i : ints) EXPECT_EQ(i.got, i.expected) << i.name;
  });
}

TEST_F(DataTablesTest, SettingsReadAgain) {
  tables(
      {{"properties/settings.xml",
        R"(<Settings><FacebookConnectWindow lvl1="4" lvl2="6"/><MaxValueForTimerToRestoreLife timer="0"/>
              <ProfileKeys><k value="a"/><k value="b" forDevice="1"/></ProfileKeys></Settings>)"}});
  onDevice(kRetinaPhone88, assets(), data(), [&](TestApp&) {
    testsupport::LogCapture log;
    DataManager* d = DataManager::getInstance();
    // The manager has already read the file once, so this is the second read.
    d->loadSettings();
    // The connect levels are appended on every read; the key lists are not.
    EXPECT_EQ(d->mFacebookConnectLevels, (std::vector<int>{4, 6, 4, 6}));
    EXPECT_EQ(d->mProgressProfileKeys, Strings{"a"});
    EXPECT_EQ(d->mDeviceProfileKeys, Strings{"b"});
    // A 0 restore-life timer reads the file again on each call.
    EXPECT_EQ(d->GetTimeForRestoreLife(), 0);
    // GetTimeForRestoreLife takes 0 to mean that nothing has been read yet. Its call above was
    // therefore a third read, which appended 4 and 6 once more.
    EXPECT_EQ(d->mFacebookConnectLevels.size(), 6u);

    // A broken file keeps what was read before.
    writeTree(assets(), {{"properties/settings.xml", "<Settings><FirstRateIt level_rate=\"3\""}});
    d->loadSettings();
    // 7 is the default, since the first file did not set this value. The broken file says 3, and
    // none of it is taken over even though the attribute stands before the break.
    EXPECT_EQ(d->GetFirstRateIt(), 7);
    EXPECT_TRUE(log.contains("settings.xml load error: "));
    EXPECT_TRUE(log.contains(", using old data"));
  });
}

TEST_F(DataTablesTest, BonusesDailyRewardsAndHelpTexts) {
  // The daily reward file opens with a comment, which plain JSON does not allow, so the reader has
  // to accept one.
  tables(
      {{"properties/bonus.xml",
        R"(<root><b id="1" type="one"/><b id="2" type="two"/><b id="5" type="five"/><b id="5" type="again"/></root>)"},
       {"properties/daily_reward.json", "/* days */ {\"level\": 4, \"rewards\": [1, 2, 3]}"},
       {"properties/boosters.xml",
        R"(<root><boosters><boost type="a" price="1"/><other type="b"/><item type="c"/><boost type="a" price="2"/></boosters></root>)"}});
  onDevice(kRetinaPhone88, assets(), data(), [](TestApp& app) {
    DataManager* d = DataManager::getInstance();
    // Id 5 is written twice, and the first, "five", is the one found. 9 lies above the greatest id
    // and gets the same entry, while 3 falls in a gap and 0 below the first, and both give an
    // empty record.
    struct {
      int id;
      const char* type;
    } cases[] = {{2, "two"}, {9, "five"}, {5, "five"}, {3, ""}, {0, ""}};
    for (const auto& c : cases) EXPECT_EQ(d->GetBonusData(c.id).type, c.type) << c.id;

    EXPECT_EQ(d->getDailyRewards().size(), 3u);
    d->loadDailyRewardData();
    // Read again, the list holds the file's days once.
    EXPECT_EQ(d->getDailyRewards(), (std::list<int>{1, 2, 3}));
    EXPECT_EQ(d->getDailyRewardLevel(), 4);

    auto boosters = d->getBoosters();
    // Elements called boost and item are read and the one called other is not, so "b" is missing.
    // The repeated "a" takes the later price, 2.
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_EQ(boosters["a"]->price, 2);
    // The element's name decides this flag: an item element sets it.
    EXPECT_EQ(boosters["c"]->isItem, 1);

    app.texts.SetString(L"GAME_HELP_1", L"one");
    EXPECT_TRUE(d->getHelpStrings().empty());  // no number 0, no texts
    app.texts.SetString(L"GAME_HELP_0", L"zero");
    app.texts.SetString(L"GAME_HELP_3", L"three");
    // Counting stops at the first number without a text. 2 is missing, so 3 is not reached
    // although it has one.
    EXPECT_EQ(d->getHelpStrings(), (std::vector<std::wstring>{L"zero", L"one"}));
  });
}

TEST_F(DataTablesTest, DeviceFoldersAndRelevantPaths) {
  tables({});
  using datatest::Device;
  // Expected folders per device, in the order they are kept. 1024/ stands first in each row, so it
  // is the set every device here can use.
  struct {
    const Device& device;
    std::vector<std::wstring> folders;
  } cases[] = {
      {datatest::kRetinaPhone88, {L"1024/", L"960/", L"1136/"}},
      {datatest::kRetinaPhone40, {L"1024/", L"960/", L"960x720/"}},
      {datatest::kPhoneNoRetina, {L"1024/"}},
      {datatest::kTablet57, {L"1024/", L"1138x768/"}},
      {datatest::kTabletOther, {L"1024/"}},
      {datatest::kTabletRetina, {L"1024/", L"2048/"}},
  };
  for (const auto& c : cases) {
    onDevice(c.device, assets(), data(), [&](TestApp&) {
      DataManager* d = DataManager::getInstance();
      // The lists are not filled when the manager is made; PathIsRelevant and GetRootPath work
      // from them, so this has to come first.
      d->loadPathCheckLists();
      EXPECT_EQ(d->mDeviceFolders, c.folders);
      EXPECT_EQ(d->mResolutionPrefixes.size(), 17u);
      // A path that starts with no resolution folder concerns every device.
      EXPECT_TRUE(d->PathIsRelevant(L"properties/bank.xml"));
      EXPECT_TRUE(d->PathIsRelevant(L"1024/a.png"));
      EXPECT_EQ(d->PathIsRelevant(L"2048/a.png"), c.device.fireTV);
      // 960/ occurs only in the rows with three folders, so the size of the list stands in for it.
      EXPECT_EQ(d->PathIsRelevant(L"960/a.png"), c.folders.size() == 3);
    });
  }
  onDevice(datatest::kRetinaPhone88, assets(), data(), [&](TestApp&) {
    DataManager* d = DataManager::getInstance();
    d->loadPathCheckLists();
    // Only a resolution folder at the very start is removed, and only one: "1136/1024/a.png" keeps
    // its 1024/. It need not be one of this device's folders, as 1024x640/ shows.
    struct {
      const wchar_t* path;
      const wchar_t* root;
    } roots[] = {{L"1024x640/a.png", L"a.png"},
                 {L"1024/b/c.png", L"b/c.png"},
                 {L"images/1024/a.png", L"images/1024/a.png"},
                 {L"1136/1024/a.png", L"1024/a.png"},
                 {L"plain.xml", L"plain.xml"}};
    for (const auto& r : roots) {
      // GetRootPath changes the string it is given, so it works on a copy of the constant.
      std::wstring path = r.path;
      d->GetRootPath(path);
      EXPECT_EQ(path, r.root);
    }
  });
}

}  // namespace

namespace {

// A backend started beside the desktop game names its address in the
// environment; only a loopback https address replaces the settings' one.
TEST_F(DataTablesTest, OnlyALoopbackHttpsAddressBesideReplacesTheServerUrl) {
  tables({{"properties/server_settings.xml",
           R"(<Settings><Android><server_url value="https://127.0.0.1:8443/1/functions/"/>)"
           R"(</Android></Settings>)"}});
  const std::string settings = "https://127.0.0.1:8443/1/functions/";
  // Only the first address is taken; it differs from the settings in its port. The others fail on
  // one point each: the scheme, a user part before the real host, an @ in the path, a longer host
  // name, a host that is not loopback, a port of six digits, an empty port, and no path after the
  // port.
  const struct {
    const char* beside;
    std::string url;
  } cases[] = {
      {"https://127.0.0.1:40123/1/functions/", "https://127.0.0.1:40123/1/functions/"},
      {"http://127.0.0.1:40123/1/functions/", settings},
      {"https://127.0.0.1:1@example.org/1/functions/", settings},
      {"https://127.0.0.1:1/x@example.org/", settings},
      {"https://127.0.0.1.example.org/1/functions/", settings},
      {"https://10.0.0.1:40123/1/functions/", settings},
      {"https://127.0.0.1:123456/1/functions/", settings},
      {"https://127.0.0.1:/1/functions/", settings},
      {"https://127.0.0.1:40123", settings},
  };
  onDevice(kRetinaPhone88, assets(), data(), [&](TestApp&) {
    DataManager* d = DataManager::getInstance();
    for (const auto& c : cases) {
      setenv("HALVEX_SERVER_URL", c.beside, 1);
      // The server settings are kept once read. Unloading them makes the next GetServerUrl read
      // the file and the environment again, without which each case would see the first one's
      // answer.
      d->unloadServerSettings();
      EXPECT_EQ(d->GetServerUrl(), c.url) << c.beside;
    }
    // Removed so that tests running later in this process do not see it; the last check shows that
    // the settings' address returns.
    unsetenv("HALVEX_SERVER_URL");
    d->unloadServerSettings();
    EXPECT_EQ(d->GetServerUrl(), settings);
  });
}

}  // namespace
