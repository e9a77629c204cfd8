/*
 * Checks how an offer or a picture goes from a seeded cloud row to a file under the app data
 * folder, and which names, folders and kinds are turned away. A test seeds rows through rig(),
 * asks through cloud(), lets the work run with settle() or frames(), then compares the files, the
 * log, the questions sent and what OfferSystem was told. Rows and faults must be in place before
 * the request that is to meet them.
 */
#include <algorithm>

#include "game/economy/contract/SaleReceivers.h"
#include "tests/profile/cloud/CloudFixture.h"

namespace cloudtest {
namespace {

using testsupport::fileExists;
using testsupport::readFile;

class OfferFilesTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    // OfferSystem is shared by the whole process, so names told in an earlier test would otherwise
    // show up in this one.
    OfferSystem::GetInstance()->told.clear();
  }

  // The stored name is the same offer.xml for each offer, so a file that lands as summer_1.xml
  // cannot have taken its name from the upload. ASSERT_FALSE needs a void function and leaves only
  // this helper when it fails.
  void publishOffer(const std::string& id, const std::string& bytes) {
    Json::Value r;
    r["offer"] = id;
    r["platform"] = "all";
    r["app_version"] = "1.5.4";
    r["file"] = fileMember("offer.xml", bytes);
    ASSERT_FALSE(rig().seed("offers", list(r)).isNull()) << rig().why();
  }

  // The row's name and the stored file name are separate: banner-1 stored as banner.png must land
  // as banner-1.png, with the base from the name and the extension from the stored file.
  void publishImage(const std::string& name, const std::string& stored, const std::string& bytes) {
    Json::Value r;
    r["name"] = name;
    r["platform"] = "all";
    r["app_version"] = "1.5.4";
    r["language"] = "all";
    r["device"] = "all";
    r["file"] = fileMember(stored, bytes);
    ASSERT_FALSE(rig().seed("offerImages", list(r)).isNull()) << rig().why();
  }

  static std::vector<std::string> told() { return OfferSystem::GetInstance()->told; }
};

TEST_F(OfferFilesTest, OffersAndPicturesLandUnderTheirNames) {
  publishOffer("summer_1", "<offer id=\"summer_1\"/>");
  publishImage("banner-1", "banner.png", "png bytes");
  publishImage("photo_2", "photo.jpg", "jpg bytes");
  cloud()->GetOffer("summer_1");
  cloud()->GetImage("banner-1", "offerImages", "offers/images/");
  cloud()->GetImage("photo_2", "offerImages", "offers/images/");
  ASSERT_TRUE(settle());
  EXPECT_EQ(readFile(appData() + "offers/summer_1.xml"), "<offer id=\"summer_1\"/>");
  EXPECT_EQ(readFile(appData() + "offers/images/banner-1.png"), "png bytes");
  EXPECT_EQ(readFile(appData() + "offers/images/photo_2.jpg"), "jpg bytes");
  std::vector<std::string> got = told();
  // The test does not fix which of the three downloads ends first, so the list is sorted before it
  // is compared.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"image banner-1", "image photo_2", "offer summer_1"}));
  // The picture's question names it, this device and this language.
  std::string asked;
  // The first constraint is a field, an operator and a value, so [0][2] is the name asked for. If
  // no question matches, asked stays empty and both searches below fail.
  for (const Json::Value& q : calls("getObjects"))
    if (q["settings"]["constraint"][0][2].asString() == "banner-1")
      asked = Json::FastWriter().write(q["settings"]);
  EXPECT_NE(asked.find("\"ClassName\":\"offerImages\""), std::string::npos) << asked;
  EXPECT_NE(asked.find("[\"language\",\"containedIn\",[\"en\",\"all\"]]"), std::string::npos)
      << asked;
}

TEST_F(OfferFilesTest, NamesAndKindsOutsideTheSafeSetAreRefused) {
  // Refused before anything is asked.
  struct Asked {
    const char* name;
    const char* folder;
  };
  // Each row spoils one thing: the first five pair a bad name with a good folder, the last three
  // pair the good name with a bad folder. The last folder lacks only its closing slash.
  const Asked asked[] = {{"../x", "offers/images/"}, {"a b", "offers/images/"},
                         {"", "offers/images/"},     {"a/b", "offers/images/"},
                         {"x.png", "offers/images/"}, {"ok", "../"},
                         {"ok", "/tmp/"},            {"ok", "offers/images"}};
  for (const Asked& a : asked) {
    SCOPED_TRACE(std::string(a.name) + " in " + a.folder);
    cloud()->GetImage(a.name, "offerImages", a.folder);
    cloud()->GetOffer(a.name);
  }
  ASSERT_TRUE(settle());
  // Only the good name of the bad folders went out as an offer question.
  std::vector<Json::Value> sent = calls("getObjects");
  // Eight rows ask for an offer too, but five of the names are refused, which leaves "ok" three
  // times. Repeated questions for one offer are not merged, and no picture question may be among
  // them.
  ASSERT_EQ(sent.size(), 3u);
  for (const Json::Value& s : sent) EXPECT_EQ(s["settings"]["ClassName"].asString(), "offers");

  // A picture of a kind other than PNG or JPEG is never written.
  for (const char* stored : {"evil.svg", "evil.exe", "evil.PNG", "evil"}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(rig().reset());
    publishImage("pic", stored, "bytes");
    cloud()->GetImage("pic", "offerImages", "offers/images/");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.contains("CloudData: refused offer image url"));
    // Looks through the whole offers folder, so a picture written under an unexpected name would
    // be noticed too.
    EXPECT_TRUE(filesUnder(appData() + "offers").empty());
  }
  EXPECT_TRUE(told().empty());
}

TEST_F(OfferFilesTest, AStalledPictureTimesOutAndTheNextRuns) {
  publishImage("first", "first.png", "first bytes");
  publishImage("second", "second.png", "second bytes");
  // The hold catches the first download only; the second picture, fetched later, must arrive
  // whole.
  ASSERT_TRUE(rig().fault("files", parse(R"({"kind":"hold"})")));
  cloud()->GetImage("first", "offerImages", "offers/images/");
  CloudData* c = cloud();
  // Waiting until the first download is held makes sure that the second request finds it running
  // and has to queue.
  ASSERT_TRUE(frames([] { return rig().held() == 1; }));
  cloud()->GetImage("second", "offerImages", "offers/images/");
  ASSERT_TRUE(frames([c] { return c->QueuedImages() == 1; }));
  // The time-out is pinned from both sides: at 20 s the updates must leave the picture running, at
  // 21.5 s it must be given up.
  advance(20);
  for (int i = 0; i < 10; ++i) cloud()->Update();
  EXPECT_TRUE(cloud()->ImageRunning()) << "still waiting at 20 s";
  advance(1.5);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(log.contains("CloudData: Offer's image request error: timed out"));
  EXPECT_FALSE(fileExists(appData() + "offers/images/first.png"));
  EXPECT_EQ(readFile(appData() + "offers/images/second.png"), "second bytes");
  EXPECT_EQ(told(), std::vector<std::string>{"image second"});
}

TEST_F(OfferFilesTest, OffersWaitForASaleFileAndLoadOnceItHasFailed) {
  Json::Value sale;
  sale["filename"] = "local_1";
  sale["file"] = fileMember("sale.xml", R"({"end_time": 1})");
  sale["platform"] = "all";
  sale["segment"] = "all";
  sale["app_version"] = "1.5.4";
  ASSERT_FALSE(rig().seed("action", list(sale)).isNull());
  publishOffer("summer_1", "offer bytes");
  ASSERT_TRUE(rig().fault("files", parse(R"({"kind":"hold"})")));
  cloud()->GetAction("local_1", "bank_local", false);
  CloudData* c = cloud();
  ASSERT_TRUE(frames([] { return rig().held() == 1; }));
  cloud()->GetOffer("summer_1");
  // An offer counts as running from here, although its download has to wait for the sale.
  ASSERT_TRUE(frames([c] { return c->OfferRunning(); }));
  // Time spent held back by the sale does not count against the offer.
  advance(15);
  for (int i = 0; i < 10; ++i) cloud()->Update();
  // While the sale is pending the offer is not fetched.
  EXPECT_EQ(cloud()->WorkState(), 2);
  EXPECT_FALSE(fileExists(appData() + "offers/summer_1.xml"));
  // The sale gives up after its time-out; then the offer comes.
  advance(6);
  // The clock has now moved 15 + 6 = 21 s, which ends the stalled sale. The same 21 s would count
  // against the offer if its own time began with the request.
  ASSERT_TRUE(settle());
  EXPECT_EQ(readFile(appData() + "offers/summer_1.xml"), "offer bytes");
  EXPECT_FALSE(fileExists(appData() + "action/bank_local_action.xml"));
}

}  // namespace
}  // namespace cloudtest
