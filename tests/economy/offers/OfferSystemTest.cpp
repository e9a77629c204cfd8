// The offer system over the game's own profile and cloud client, under a
// server clock the test sets: reading the offers file, choosing offers by
// event, time window, segment and showing record, restoring and ending the
// timed offer, the cloud check's pause and the loader's downloads from the
// loopback backend.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/economy/offers/OfferSystem.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/data/DataManager.h"
#include "tests/profile/cloud/CloudFixture.h"

namespace {

// The tests set up three inputs, the offers file, the profile's offer records and the clock value
// now_, and then call restart(), which builds a new offer system that reads them. Events raised
// after that choose at most one current timed offer and one pending one-time offer. Anything that
// comes from the backend arrives during settle(), and Update() plays the map's frame, after which
// a loaded offer is ready to show. Inputs must therefore be in place before restart(), apart from
// now_, which may move at any time.
class OfferSystemTest : public cloudtest::CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    economy::Clocks c;
    // The clock reads now_ at the moment of the call, so a test moves time by assigning to it,
    // with no restart.
    c.serverSeconds = [this] { return now_; };
    // Returning false reports that no country is known.
    c.country = [](std::string*) { return false; };
    economy::SetClocks(c);
    // The folder has to exist before writeOffers puts the file in it.
    std::filesystem::create_directories(appData() + "action");
  }
  void TearDown() override {
    // The offer system goes first, while the clock, which points into this fixture, and the base's
    // profile are still there.
    economy::OfferSystem::Shutdown();
    economy::ResetClocks();
    CloudTest::TearDown();
  }

  void writeOffers(const std::string& body) {
    ASSERT_TRUE(testsupport::writeFile(appData() + "action/offers.xml", "<offers>" + body + "</offers>"));
  }
  // A fresh offer system over the file and profile as they are now.
  economy::OfferSystem* restart() {
    // The old instance is shut down first, or GetInstance would hand it back with its earlier
    // choices. Tests must go on with the returned pointer.
    economy::OfferSystem::Shutdown();
    return economy::OfferSystem::GetInstance();
  }
  // A missing offer becomes "-", so the case tables can state "none" as plain text.
  static std::string idOf(const OfferPtr& offer) { return offer ? offer->id : "-"; }

  // The offers file's questions to the backend since the last call.
  int offerQuestions() {
    // Requests under way must finish first, or a question could be missed here and counted in the
    // next call.
    EXPECT_TRUE(settle());
    int n = 0;
    const std::vector<Json::Value> all = calls("getObjects");
    // Calls before seen_ were counted earlier. A constraint is an array with the field's name at
    // index 0 and its value at index 2.
    for (size_t i = seen_; i < all.size(); ++i)
      for (const Json::Value& c : all[i]["settings"]["constraint"])
        if (c.isArray() && c[0].asString() == "filename" && c[2].asString() == "offers") ++n;
    // Moving the mark to the end makes a second call with no new traffic return 0.
    seen_ = all.size();
    return n;
  }

  long long now_ = kStart;
  size_t seen_ = 0;
};

// start 1000, duration 100: each caller's test of the window, at its edges.
TEST_F(OfferSystemTest, EachPlaceTestsTheTimeWindowByItsOwnBounds) {
  Offer o;
  o.start = 1000;
  o.duration = 100;
  struct Case {
    long long now;
    bool choose, restore, keep, countDown;
    unsigned left;
  };
  // The window runs from 1000 to 1100. Choosing includes the start but not the end, restoring
  // excludes both, and keeping includes both. Counting down looks at the end alone, so at 999 it
  // is already true with 101 seconds left, and from 1100 on nothing is left.
  const Case cases[] = {
      {999, false, false, false, true, 101},  {1000, true, false, true, true, 100},
      {1001, true, true, true, true, 99},     {1099, true, true, true, true, 1},
      {1100, false, false, true, false, 0},   {1101, false, false, false, false, 0},
      {5000000000LL, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(o.ChoosableAt(c.now), c.choose);
    EXPECT_EQ(o.RestorableAt(c.now), c.restore);
    EXPECT_EQ(o.KeptAt(c.now), c.keep);
    EXPECT_EQ(o.CountsDownAt(c.now), c.countDown);
    EXPECT_EQ(o.SecondsLeft(c.now), c.left);
  }
  // The end of the longest window does not wrap.
  o.start = 0xFFFFFF00u;
  // The end is 0x100000F00, which does not fit in 32 bits and would wrap to 0xF00, long before the
  // start. The tested moment is 0xF0 seconds into the window, so 0xF10 remain.
  o.duration = 0x1000u;
  EXPECT_TRUE(o.ChoosableAt(0xFFFFFFF0LL));
  EXPECT_EQ(o.SecondsLeft(0xFFFFFFF0LL), 0x1000u - 0xF0u);
}

TEST_F(OfferSystemTest, TheOffersFileIsReadAsWrittenAndABrokenOneKeepsTheOld) {
  // The first offer is dropped because "True" is not exactly "true", while the element's own name
  // does not matter: <x> is read like <o>. The unknown <note/> is passed over.
  writeOffers(R"(
    <o active="True" id="upper" type="timed"><trigger event="CheckOffer"/></o>
    <o active="true" id="t1" type="timed" currency="real" iap_id="com.pack.1" benefit="40" window="">
      <time start="10" duration="20" delay="30"/><time start="11" duration="21"/>
      <item type="hammer" quantity="2"/><item type="gold" quantity="500"/><item type="odd"/>
      <trigger event="CheckOffer"/><trigger event="PlayerExitToMap"/><note/>
    </o>
    <x active="true" id="c1" type="weekly" currency="coins" iap_id="ignored" price="90" window="summer"/>
  )");
  economy::OfferSystem* offers = restart();
  ASSERT_TRUE(offers->Parsed());
  ASSERT_EQ(offers->Offers().size(), 2u);
  const Offer& t = *offers->Offers()[0];
  EXPECT_EQ(t.id, "t1");
  EXPECT_TRUE(t.IsTimed());
  EXPECT_TRUE(t.IsReal());
  EXPECT_EQ(t.iapId, "com.pack.1");
  EXPECT_EQ(t.benefit, 40);
  // An empty window attribute falls back to the standard window.
  EXPECT_EQ(t.window, "standard");
  EXPECT_EQ(t.start, 11u);
  EXPECT_EQ(t.duration, 21u);
  // The second time element replaces the first as a whole: it has no delay, so the 30 from the
  // first does not survive.
  EXPECT_EQ(t.delay, 0u);
  ASSERT_EQ(t.items.size(), 3u);
  EXPECT_EQ(t.items[0].type, "hammer");
  EXPECT_EQ(t.items[1].quantity, 500);
  // An item without a quantity stays in the list with 0.
  EXPECT_EQ(t.items[2].quantity, 0);
  // Of several triggers the last one counts.
  EXPECT_EQ(t.trigger, "PlayerExitToMap");
  const Offer& c = *offers->Offers()[1];
  // A type other than "timed", here "weekly", is treated as not timed.
  EXPECT_FALSE(c.IsTimed());
  EXPECT_FALSE(c.IsReal());
  // The purchase id is kept just for offers in real currency, so this coin offer loses it.
  EXPECT_EQ(c.iapId, "");
  EXPECT_EQ(c.price, 90);
  EXPECT_EQ(c.window, "summer");

  // The file is cut off in the middle of a tag. The data event makes the system read it again, and
  // the failed read must leave the two offers in place.
  ASSERT_TRUE(testsupport::writeFile(appData() + "action/offers.xml", "<offers><o active="));
  offers->Event(OSE_DATA_RECEIVED);
  EXPECT_TRUE(log.contains("offers.xml load error: "));
  EXPECT_EQ(offers->Offers().size(), 2u);
}

TEST_F(OfferSystemTest, AnEventChoosesByWindowSegmentTriggerAndShowingRecord) {
  const long long day = 86400;
  struct Case {
    const char* name;
    std::string offers;
    // Offer ids with the time they were last shown, written to the profile before the offer system
    // starts.
    std::map<std::string, unsigned> shown;
    std::vector<int> events;
    long long now;
    // The ids expected as the current timed offer and the pending one-time offer, "-" for none.
    const char* timed;
    const char* oneTime;
  };
  // The window opens 1000 seconds before kStart and lasts 100000, so a case at kStart is well
  // inside it. The extra text goes inside the offer element and carries the segment.
  auto oneTime = [](const char* id, unsigned delay, const char* trigger, const char* extra = "") {
    return std::string("<o active=\"true\" type=\"onetime\" id=\"") + id + "\"><time start=\"" +
           std::to_string(kStart - 1000) + "\" duration=\"100000\" delay=\"" + std::to_string(delay) +
           "\"/><trigger event=\"" + trigger + "\"/>" + extra + "</o>";
  };
  auto timed = [](const char* id, const char* trigger) {
    return std::string("<o active=\"true\" type=\"timed\" id=\"") + id + "\"><time start=\"" +
           std::to_string(kStart - 1000) + "\" duration=\"100000\"/><trigger event=\"" + trigger +
           "\"/></o>";
  };
  const unsigned start = unsigned(kStart - 1000);
  // The delay must be exceeded, not just reached: with 86400, an offer shown exactly 86400 seconds
  // ago stays hidden and one shown 86401 seconds ago returns. One event makes one choice, timed
  // offers first, so of the events {3, 3, 3} the first takes "t", the second takes "a" and the
  // third finds both places filled and leaves "u" out.
  const Case cases[] = {
      {"never shown", oneTime("a", 0, "PlayerExitToMap"), {}, {3}, kStart, "-", "a"},
      {"another event", oneTime("a", 0, "PlayerExitToMap"), {}, {4, 2, 9}, kStart, "-", "-"},
      {"each event by its name", oneTime("a", 0, "NotEnoughMoneyPowerup"), {}, {9}, kStart, "-", "a"},
      {"focus and data are no offer events", oneTime("a", 0, "CheckOffer"), {}, {0, 1}, kStart, "-", "-"},
      {"delay 0 shown once ever", oneTime("a", 0, "PlayerExitToMap"),
       {{"a", unsigned(kStart - 100 * day)}}, {3}, kStart, "-", "-"},
      {"delay not over", oneTime("a", 86400, "PlayerExitToMap"), {{"a", unsigned(kStart - day)}},
       {3}, kStart, "-", "-"},
      {"delay over", oneTime("a", 86400, "PlayerExitToMap"), {{"a", unsigned(kStart - day - 1)}},
       {3}, kStart, "-", "a"},
      {"outside its segment", oneTime("a", 0, "PlayerExitToMap", "<segment min_level=\"50\"/>"), {},
       {3}, kStart, "-", "-"},
      {"inside its segment", oneTime("a", 0, "PlayerExitToMap", "<segment max_level=\"50\"/>"), {},
       {3}, kStart, "-", "a"},
      {"before its start", oneTime("a", 0, "PlayerExitToMap"), {}, {3}, start - 1, "-", "-"},
      {"at its start", oneTime("a", 0, "PlayerExitToMap"), {}, {3}, start, "-", "a"},
      {"at its end", oneTime("a", 0, "PlayerExitToMap"), {}, {3}, start + 100000, "-", "-"},
      {"not exactly active", "<o active=\"True\" type=\"onetime\" id=\"a\"><time duration=\"4000000000\"/>"
                             "<trigger event=\"PlayerExitToMap\"/></o>", {}, {3}, kStart, "-", "-"},
      {"without a trigger", "<o active=\"true\" id=\"a\"><time duration=\"4000000000\"/></o>", {}, {3},
       kStart, "-", "-"},
      {"a timed offer first", timed("t", "PlayerExitToMap") + oneTime("a", 0, "PlayerExitToMap"), {},
       {3}, kStart, "t", "-"},
      {"a current timed offer blocks timed ones, not one-time ones",
       timed("t", "PlayerExitToMap") + timed("u", "PlayerExitToMap") + oneTime("a", 0, "PlayerExitToMap"),
       {}, {3, 3, 3}, kStart, "t", "a"},
      {"a pending one-time offer blocks one-time ones",
       oneTime("a", 0, "PlayerExitToMap") + oneTime("b", 0, "PlayerExitToMap"), {}, {3, 3}, kStart, "-",
       "a"},
      {"a shown one is passed over", oneTime("a", 0, "PlayerExitToMap") + oneTime("b", 0, "PlayerExitToMap"),
       {{"a", start}}, {3}, kStart, "-", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffers(c.offers);
    // The profile outlives the restart, so what the previous case left in it is cleared, or its
    // timed offer could be restored here.
    profile()->SetCurrentOffer("");
    profile()->ClearOfferStartTime();
    for (const auto& s : c.shown) profile()->SetOfferStartTime(s.first, s.second);
    now_ = c.now;
    // Made after the file, the records and the clock are set, since it starts from them.
    economy::OfferSystem* offers = restart();
    for (int e : c.events) ::OfferSystem::Event(e);
    EXPECT_EQ(idOf(offers->CurrentTimedOffer()), c.timed);
    EXPECT_EQ(idOf(offers->PendingOneTimeOffer()), c.oneTime);
    // The profile remembers the timed offer alone. A chosen one-time offer leaves this entry
    // empty.
    EXPECT_EQ(profile()->GetCurrentOffer(), std::string(c.timed) == "-" ? "" : c.timed);
  }
}

TEST_F(OfferSystemTest, TheTimedOfferIsRestoredEndedAndForgotten) {
  const unsigned start = unsigned(kStart - 100);
  const std::string running = "<o active=\"true\" type=\"timed\" id=\"t\"><time start=\"" +
                              std::to_string(start) + "\" duration=\"1000\"/>"
                              "<trigger event=\"CheckOffer\"/></o>";
  // This list lacks "t". Its one offer has no trigger, so no event can choose it either.
  const std::string other = "<o active=\"true\" type=\"onetime\" id=\"o\"><time start=\"" +
                            std::to_string(start) + "\" duration=\"1000\"/></o>";
  struct Case {
    const char* name;
    long long now;
    bool restored;
  };
  // A restart restores it only strictly inside its window.
  for (const Case& c : {Case{"at its start", start, false}, Case{"inside", start + 1, true},
                        Case{"last second", start + 999, true}, Case{"at its end", start + 1000, false}}) {
    SCOPED_TRACE(c.name);
    writeOffers(running);
    // The stored id is what a restart restores from, so it is set before restart().
    profile()->SetCurrentOffer("t");
    now_ = c.now;
    economy::OfferSystem* offers = restart();
    EXPECT_EQ(idOf(offers->CurrentTimedOffer()), c.restored ? "t" : "-");
    // An offer that cannot be restored is also wiped from the profile, so later starts do not try
    // it again.
    EXPECT_EQ(profile()->GetCurrentOffer(), c.restored ? "t" : "");
    offers->Update();
    EXPECT_EQ(offers->HaveLimitedTimeOffer(), c.restored);
    EXPECT_EQ(::OfferSystem::HaveLimitedTimeOffer(), c.restored);
    EXPECT_EQ(idOf(offers->GetLimitedTimeOffer()), c.restored ? "t" : "-");
    // Without a map it waits to be shown.
    EXPECT_EQ(offers->ShowTimedWindow(), c.restored);
  }

  // The map's frame keeps it to its last second and drops it after.
  writeOffers(running);
  profile()->SetCurrentOffer("t");
  // Restored one second into the window. From here the clock moves without a restart, so the wider
  // bounds for keeping an offer apply.
  now_ = start + 1;
  economy::OfferSystem* offers = restart();
  // This is the window's end, where a restart would refuse the offer but a running system still
  // keeps it. One second later it is dropped.
  now_ = start + 1000;
  offers->Update();
  EXPECT_TRUE(offers->HaveLimitedTimeOffer());
  now_ = start + 1001;
  offers->Update();
  EXPECT_FALSE(offers->HaveLimitedTimeOffer());
  EXPECT_FALSE(offers->ShowTimedWindow());
  EXPECT_EQ(offers->GetLimitedTimeOffer(), nullptr);
  EXPECT_EQ(profile()->GetCurrentOffer(), "");
  // The loader lets go of the ended offer as well.
  EXPECT_EQ(offers->Loader().Loading(), nullptr);

  // A new file without it ends it at once.
  now_ = start + 1;
  profile()->SetCurrentOffer("t");
  offers = restart();
  offers->Update();
  ASSERT_TRUE(offers->HaveLimitedTimeOffer());
  // The data event alone ends the offer, with no Update in between, although the clock is still
  // inside its window.
  writeOffers(other);
  ::OfferSystem::Event(OSE_DATA_RECEIVED);
  EXPECT_FALSE(offers->HaveLimitedTimeOffer());
  EXPECT_EQ(offers->CurrentTimedOffer(), nullptr);
  EXPECT_EQ(profile()->GetCurrentOffer(), "");
}

TEST_F(OfferSystemTest, OneLoaderMakesBothChosenOffersReadyOneAfterTheOther) {
  // Neither offer names a window of its own, so there is nothing to download and no settle() is
  // needed. Without a start the time window begins at 0, and its length covers the test's clock.
  writeOffers(R"(<o active="true" type="onetime" id="a"><time duration="4000000000"/>
                   <trigger event="PlayerExitToMap"/></o>
                 <o active="true" type="timed" id="t"><time duration="4000000000"/>
                   <trigger event="CheckOffer"/></o>)");
  economy::OfferSystem* offers = restart();
  // The map's arrival raises the trigger's event before the map's own check.
  ::OfferSystem::Event(OSE_EXIT_TO_MAP);
  ::OfferSystem::Event(OSE_CHECK_OFFER);
  // The one-time offer was chosen first, but the loader has moved on to the timed one chosen after
  // it.
  EXPECT_EQ(offers->Loader().Loading(), offers->CurrentTimedOffer());
  offers->Update();
  EXPECT_TRUE(offers->HaveLimitedTimeOffer());
  // The first Update made the timed offer ready. This one turns the loader back to the waiting
  // one-time offer and makes that ready too.
  offers->Update();
  EXPECT_EQ(offers->Loader().Loading(), offers->PendingOneTimeOffer());
  EXPECT_TRUE(offers->ShowTimedWindow());
  EXPECT_TRUE(offers->ShowOneTimeWindow()) << "the earlier choice is not left waiting";
}

TEST_F(OfferSystemTest, StartTimesOfOffersNoLongerListedAreDropped) {
  writeOffers("<o active=\"true\" id=\"kept\"/><o active=\"true\" id=\"fresh\"/>");
  profile()->SetOfferStartTime("kept", 100);
  profile()->SetOfferStartTime("gone", 200);
  // The clean-up happens as the system starts: "gone" is not in the file and loses its time.
  // Reading an offer without a record gives 0, as for "fresh".
  restart();
  EXPECT_EQ(profile()->GetOfferStartTime("kept"), 100u);
  EXPECT_EQ(profile()->GetOfferStartTime("gone"), 0u);
  EXPECT_EQ(profile()->GetOfferStartTime("fresh"), 0u);
}

TEST_F(OfferSystemTest, TheCloudIsAskedAtMostOncePerPause) {
  const int pause = Kivo::DataManager::getInstance()->getTimeCheckDelay();
  writeOffers("");
  restart();
  // The start itself asks once, which begins the pause.
  EXPECT_EQ(offerQuestions(), 1);
  ::OfferSystem::Event(OSE_GOT_FOCUS);
  EXPECT_EQ(offerQuestions(), 0);
  // Exactly one pause has passed, which is not yet enough. The extra second further down lets the
  // next question through.
  now_ += pause;
  ::OfferSystem::Event(OSE_GOT_FOCUS);
  EXPECT_EQ(offerQuestions(), 0);
  now_ += 1;
  ::OfferSystem::Event(OSE_GOT_FOCUS);
  EXPECT_EQ(offerQuestions(), 1);
}

TEST_F(OfferSystemTest, TheDownloadedOffersFileIsReadWhenItArrives) {
  Json::Value r;
  r["filename"] = "offers";
  r["file"] = cloudtest::fileMember("offers.xml",
                                    "<offers><o active=\"true\" id=\"from_server\"/></offers>");
  r["version"] = 1;
  r["platform"] = "all";
  r["segment"] = "all";
  r["app_version"] = "1.5.4";
  r["action_active"] = true;
  // The record has to be at the backend before the restart, because starting the system is what
  // asks for it.
  ASSERT_FALSE(rig().seed("action", cloudtest::list(r)).isNull()) << rig().why();
  economy::OfferSystem* offers = restart();
  // Nothing is listed until settle() lets the answer in. No event has to be raised for the new
  // file to be read.
  EXPECT_TRUE(offers->Offers().empty());
  ASSERT_TRUE(settle());
  ASSERT_EQ(offers->Offers().size(), 1u);
  EXPECT_EQ(offers->Offers()[0]->id, "from_server");
}

TEST_F(OfferSystemTest, ACustomWindowIsReadyOnceItsFileAndPicturesHaveCome) {
  auto publishOffer = [](const std::string& id, const std::string& bytes) {
    Json::Value r;
    r["offer"] = id;
    r["platform"] = "all";
    r["app_version"] = "1.5.4";
    r["file"] = cloudtest::fileMember("offer.xml", bytes);
    ASSERT_FALSE(rig().seed("offers", cloudtest::list(r)).isNull()) << rig().why();
  };
  // The bytes are plain text, not a real picture, so being ready depends on the file's arrival and
  // not on decoding it.
  auto publishImage = [](const std::string& name) {
    Json::Value r;
    r["name"] = name;
    r["platform"] = "all";
    r["app_version"] = "1.5.4";
    r["language"] = "all";
    r["device"] = "all";
    r["file"] = cloudtest::fileMember(name + ".png", "png bytes of " + name);
    ASSERT_FALSE(rig().seed("offerImages", cloudtest::list(r)).isNull()) << rig().why();
  };
  // Two of the three textures are downloads. The resource one is not fetched, so the loader lists
  // two pictures.
  publishOffer("summer", R"(<window><textures>
      <texture name="bg" type="download" id="summer_bg"/>
      <texture name="btn" type="resource" res_name="btn.close"/>
      <texture name="art" type="download" id="summer_art"/>
    </textures></window>)");
  publishOffer("broken", "<window><textures>");
  publishOffer("sneaky", R"(<window><textures>
      <texture name="up" type="download" id="../up"/></textures></window>)");
  publishImage("summer_bg");
  publishImage("summer_art");

  // Each offer has a trigger of its own, so a single event picks exactly the one a step is about.
  writeOffers(R"(<o active="true" id="s" window="summer"><time duration="4000000000"/>
                   <trigger event="CheckOffer"/></o>
                 <o active="true" id="b" window="broken"><time duration="4000000000"/>
                   <trigger event="PlayerExitToMap"/></o>
                 <o active="true" id="e" window="../escape"><time duration="4000000000"/>
                   <trigger event="NotEnoughMoneyShop"/></o>
                 <o active="true" id="p" window="sneaky"><time duration="4000000000"/>
                   <trigger event="NotEnoughMoneyLives"/></o>)");
  economy::OfferSystem* offers = restart();
  OfferLoader& loader = offers->Loader();
  ::OfferSystem::Event(OSE_CHECK_OFFER);
  // The window's file is still to come, while the price, for an offer not in real currency, holds
  // nothing up.
  EXPECT_FALSE(loader.isLoaded());
  EXPECT_TRUE(loader.PriceReady());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(loader.FileReady());
  EXPECT_EQ(loader.Images().size(), 2u);
  EXPECT_TRUE(loader.isLoaded());
  offers->Update();
  EXPECT_TRUE(offers->ShowOneTimeWindow());

  // A description that does not parse, and a window name or picture id
  // that is a path (never asked for), leave their offer unready.
  struct Unready {
    EOfferSystemEvent event;
    const char* logged;
  };
  for (const Unready& u : {Unready{OSE_EXIT_TO_MAP, "OfferLoader: loading file "},
                           Unready{OSE_NOT_ENOUGH_MONEY_SHOP, "OfferLoader: window name ../escape refused"},
                           Unready{OSE_NOT_ENOUGH_MONEY_LIVES, "OfferLoader: picture ../up refused"}}) {
    SCOPED_TRACE(u.logged);
    // A pending one-time offer blocks the next choice, so each case starts with a fresh system.
    offers = restart();
    ::OfferSystem::Event(u.event);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.contains(u.logged));
    EXPECT_FALSE(offers->Loader().isLoaded());
    offers->Update();
    EXPECT_FALSE(offers->ShowOneTimeWindow());
  }
  // Neither refused name may leave a file outside the folder meant for it.
  EXPECT_FALSE(std::filesystem::exists(appData() + "escape.xml"));
  EXPECT_FALSE(std::filesystem::exists(appData() + "offers/up.png"));

  // A picture of another window or a stale name changes nothing.
  offers->Loader().Reset();
  // After the reset the loader expects no pictures, so a late arrival is neither added to the list
  // nor taken as completing it.
  offers->Loader().ImageReceived("summer_bg");
  EXPECT_TRUE(offers->Loader().Images().empty());
  EXPECT_FALSE(offers->Loader().ImagesReady());
}

TEST_F(OfferSystemTest, TheSampleOffersAreChosenInsideTheirFortnightOnly) {
  // The sample backend's offers and custom window, as its maker writes them.
  const std::string backend = testsupport::sourceDir() + "/content/backend";
  // The script gets the backend folder, the offers file's path and the window file's path as its
  // arguments, and writes both files with the sample's own functions.
  const std::string script =
      "import sys; sys.path.insert(0, sys.argv[1]); import sample_offers as s\n"
      "open(sys.argv[2], 'w').write(s.offers_file()); open(sys.argv[3], 'w').write(s.window_file())\n"
      "print(s.START)";
  const std::string window = appData() + "summer_pack.xml";
  ASSERT_EQ(testsupport::run(testsupport::python() + " -c " + testsupport::shellQuote(script) + " " +
                             testsupport::shellQuote(backend) + " " +
                             testsupport::shellQuote(appData() + "action/offers.xml") + " " +
                             testsupport::shellQuote(window)),
            0);
  // The first second of the offers' window. It lasts 14 days, 1209600 seconds, so the last second
  // inside is start + 1209599.
  const long long start = 1769817600;
  struct Case {
    long long now;
    const char* timed;
    const char* oneTime;
  };
  // The cases stand 30 days before the start, at the start, in the last second and at the end,
  // which is already outside.
  for (const Case& c : {Case{1767225600, "-", "-"}, Case{start, "summer_timed", "coins_once"},
                        Case{start + 14 * 86400 - 1, "summer_timed", "coins_once"},
                        Case{start + 14 * 86400, "-", "-"}}) {
    SCOPED_TRACE(c.now);
    now_ = c.now;
    profile()->ClearOfferStartTime();
    // Without this, the timed offer chosen in one case could be restored in the next instead of
    // being chosen anew.
    profile()->SetCurrentOffer("");
    economy::OfferSystem* offers = restart();
    ASSERT_EQ(offers->Offers().size(), 3u);
    // Two events, because a single one fills either the timed or the one-time place, not both.
    for (int e : {OSE_CHECK_OFFER, OSE_EXIT_TO_MAP}) ::OfferSystem::Event(e);
    EXPECT_EQ(idOf(offers->CurrentTimedOffer()), c.timed);
    EXPECT_EQ(idOf(offers->PendingOneTimeOffer()), c.oneTime);
  }
  // The system from the loop's last pass is still alive, and Existing() reaches it without
  // starting a new one.
  const Offer& custom = *economy::OfferSystem::Existing()->Offers()[2];
  EXPECT_EQ(custom.window, "summer_pack");
  // A loader on its own reads the picture list straight from the written file, with no offer and
  // no download.
  OfferLoader loader;
  EXPECT_TRUE(loader.ParseImages(window));
  EXPECT_EQ(loader.Images().size(), 1u);
  EXPECT_EQ(loader.Images().count("summer_pack_art"), 1u);
}

}  // namespace
