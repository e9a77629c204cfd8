// The desktop account's people as the sample backend holds them (our
// content script's records): the queries the social side makes of them
// through the query queue, a mailbox created and deleted, and a failed
// call in each of the backend's error forms reaching the listener.
#include "tests/profile/backend/QueueFixture.h"

namespace queuetest {
namespace {

class SeedRecords : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    const std::string file = dir.file("records.json");
    ASSERT_EQ(testsupport::run(testsupport::python() + " " +
                               testsupport::shellQuote(testsupport::sourceDir() +
                                                       "/content/scripts/make_social_content.py") +
                               " --records " + testsupport::shellQuote(file)),
              0);
    records = parse(testsupport::readFile(file));
    for (const std::string& name : records.getMemberNames())
      ASSERT_FALSE(rig().seed(name, records[name]).isNull()) << name << ": " << rig().why();
  }

  // One call through the queue; its answer once it came.
  Json::Value ask(const Json::Value& query) {
    Recorder listener;
    EXPECT_GE(QueryManager::GetInstance()->Push_query(query, &listener, listener.callback()), 0);
    EXPECT_TRUE(frames([&] { return !listener.answers.empty(); }));
    return listener.answers.empty() ? Json::Value() : parse(listener.answers[0].second);
  }
  static Json::Value in(const std::string& className, const std::string& field,
                        const Json::Value& ids) {
    Json::Value q = getObjects(className);
    Json::Value c(Json::arrayValue);
    c.append(field);
    c.append("containedIn");
    c.append(ids);
    q["settings"]["constraint"].append(c);
    return q;
  }

  testsupport::TempDir dir;
  Json::Value records;
};

TEST_F(SeedRecords, FriendsMailboxesCreatedAndDeleted) {
  // The friends' progress over every friend's id: only those who play have one.
  Json::Value friends(Json::arrayValue);
  for (const char* id : {"100000000000102", "100000000000103", "100000000000104",
                         "100000000000105", "100000000000106", "100000000000107"})
    friends.append(id);
  Json::Value progress = ask(in("Progress", "Facebook_ID", friends));
  EXPECT_EQ(progress["result"]["result"].size(), 4u) << progress;
  EXPECT_EQ(progress["result"]["result"][0]["Progress"].size(), 12u) << progress;

  // The mailboxes of the player (two copies) and one friend, by their ids.
  Json::Value two(Json::arrayValue);
  two.append("100000000000101");
  two.append("100000000000102");
  two.append("100000000000199");  // no mailbox
  Json::Value mail = ask(in("Notifications", "fb_id", two));
  ASSERT_EQ(mail["result"]["result"].size(), 3u) << mail;
  EXPECT_EQ(mail["result"]["result"][0]["list"]["100000000000103"][0].asString(), "al");
  EXPECT_EQ(mail["result"]["result"][1]["fb_id"].asString(), "100000000000101");

  // A new mailbox is made when the record has no objectId; it is then found,
  // and deleted.
  Json::Value save;
  save["Method"] = "saveObjects";
  save["settings"]["ClassName"] = "Notifications";
  save["data"][0]["fb_id"] = "100000000000105";
  save["data"][0]["list"]["100000000000101"][0] = "sl";
  Json::Value saved = ask(save);
  ASSERT_EQ(saved["result"]["result"].size(), 1u) << saved;
  const std::string id = saved["result"]["result"][0]["objectId"].asString();
  ASSERT_FALSE(id.empty()) << saved;
  Json::Value three = two;
  three.append("100000000000105");
  EXPECT_EQ(ask(in("Notifications", "fb_id", three))["result"]["result"].size(), 4u);
  Json::Value remove;
  remove["Method"] = "deleteObjects2";
  remove["settings"]["ClassName"] = "Notifications";
  remove["data"][0]["objectId"] = id;
  EXPECT_FALSE(ask(remove)["result"]["error"].asBool());
  EXPECT_EQ(ask(in("Notifications", "fb_id", three))["result"]["result"].size(), 3u);

  // The news and its picture record are there for the news client.
  EXPECT_EQ(ask(getObjects("Message_dev"))["result"]["result"].size(), 1u);
  EXPECT_EQ(ask(getObjects("Images"))["result"]["result"][0]["name"].asString(), "mill.png");
}

TEST_F(SeedRecords, EachErrorFormReachesTheListener) {
  struct Case {
    const char* form;
    const char* function;
  } cases[] = {{"true", "getObjects"}, {"object", "saveObjects"}, {"timeout", "deleteObjects2"}};
  for (const Case& c : cases) {
    Json::Value fault;
    fault["kind"] = "error";
    fault["form"] = c.form;
    ASSERT_TRUE(rig().fault(c.function, fault)) << rig().why();
    Json::Value q;
    q["Method"] = c.function;
    q["settings"]["ClassName"] = "Notifications";
    if (std::string(c.function) != "getObjects") q["data"][0]["objectId"] = "x";
    Json::Value answer = ask(q);
    EXPECT_TRUE(answer.isMember("error")) << c.form << ": " << answer;
    EXPECT_FALSE(answer["error"].isBool() && !answer["error"].asBool()) << c.form << ": " << answer;
  }
}

}  // namespace
}  // namespace queuetest
