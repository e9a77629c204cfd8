// The bench of the social and economy tests: files over TLS from its own
// folder only, clocks that move together by hand and with the frames, and
// the desktop providers and the backend answering in one frame loop on the
// test's thread.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/profile/backend/QueryManager.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/display/MDisplay.h"
#include "halvex/network/KHttpAnswer.h"
#include "halvex/network/KHttpRequest.h"
#include "tests/support/desktop/ServiceBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

// Waits (bounded) until the request was answered or failed.
bool answered(KHttpRequest& r) {
  // Each round sleeps at least a millisecond, so the wait lasts thirty seconds or more before it
  // gives up. A failed request ends it too, so callers must still look at how the request ended.
  for (int i = 0; i < 30000; ++i) {
    if (r.isResponseReceived() || r.isFailed()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(ServiceBench, FilesComeOverTlsFromItsOwnFolderOnly) {
  testsupport::ServiceBench bench;
  testsupport::FileServer* files = bench.files();
  ASSERT_NE(files, nullptr) << bench.why();
  // The explicit length carries the string past its zero byte; built from the bare literal it
  // would end after "avatar bytes ", and a transfer that stops at a zero would go unnoticed.
  const std::string picture("\x89PNG\r\n\x1a\n avatar bytes \0 and more", 30);
  ASSERT_TRUE(files->put("avatars/p1.png", picture));
  ASSERT_TRUE(files->put("devNews/n1.png", "news"));
  // Beside the served folder: never given out.
  ASSERT_TRUE(testsupport::writeFile(bench.appData() + "player.prf", "secret"));

  // With `ok` false the body is not compared: the request must then fail, or end in a 404.
  struct Case {
    std::string name;
    bool ok;
    std::string body;
  };
  // Names that climb out appear plain, percent-encoded and behind a real folder. The doubled slash
  // and the empty name stay inside the folder but must be refused as well.
  const std::vector<Case> cases = {
      {"avatars/p1.png", true, picture},
      {"devNews/n1.png", true, "news"},
      {"avatars/none.png", false, ""},
      {"../certs/good.key", false, ""},
      {"%2e%2e/certs/good.key", false, ""},
      {"avatars/../../certs/ca.pem", false, ""},
      {"avatars//p1.png", false, ""},
      {"", false, ""},
  };
  std::vector<std::string> asked;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KHttpRequest r;
    r.initialize();
    ASSERT_TRUE(r.sendRequest(KHttpRequest::eRequestGet, KHttp::widen(files->url(c.name))));
    ASSERT_TRUE(answered(r));
    // An HTTP error still counts as a received response, so success needs both halves of this
    // test.
    EXPECT_EQ(r.isResponseReceived() && !r.isError(), c.ok) << r.getErrorCode();
    if (c.ok) {
      EXPECT_EQ(r.getData(), c.body);
    } else if (r.isResponseReceived()) {
      EXPECT_EQ(r.getErrorCode(), "404");
    }
  }
  // What was asked, decoded, in order (the client may tidy ".." away first).
  const std::vector<std::string> fetched = files->fetched();
  // The count is a lower bound because refused names may or may not reach the server in the form
  // given. Only the three well-formed names, asked first, have a fixed place in the list.
  ASSERT_GE(fetched.size(), 3u);
  EXPECT_EQ(fetched[0], "avatars/p1.png");
  EXPECT_EQ(fetched[1], "devNews/n1.png");
  EXPECT_EQ(fetched[2], "avatars/none.png");
}

TEST(ServiceBench, ClocksMoveTogetherByHandAndWithTheFrames) {
  testsupport::ServiceBench bench;
  testsupport::BenchClocks& clocks = bench.clocks;
  // The two Unix clocks start 500 seconds apart, so a step that moved only one of them would show
  // in their difference at the end.
  clocks.setWall(1800000000);
  clocks.setServer(1800000500);
  EXPECT_EQ(clocks.wall(), 1800000000);
  EXPECT_EQ(clocks.server(), 1800000500);
  EXPECT_EQ(clocks.frames(), 0);

  // The millisecond clock has no set start, so everything is measured from this reading.
  const uint32_t ms = clocks.milliseconds();
  clocks.advanceMs(2000);
  EXPECT_EQ(clocks.milliseconds(), ms + 2000);
  EXPECT_EQ(clocks.wall(), 1800000002);
  EXPECT_EQ(clocks.server(), 1800000502);

  // The first frame is frame 1 at the time set; each later one a sixtieth
  // of a second on.
  for (int i = 0; i < 121; ++i) ASSERT_TRUE(bench.frame());
  // 121 frames make 120 steps, because the first frame adds no time: 120 / 60 s = 2000 ms. The
  // range below accepts 1999 as well, for a sixtieth of a second is no whole number of
  // milliseconds.
  EXPECT_EQ(clocks.frames(), 121);
  const uint32_t stepped = clocks.milliseconds() - (ms + 2000);
  EXPECT_GE(stepped, 1999u);
  EXPECT_LE(stepped, 2000u);
  // From 1800000002, two seconds of frames lead to 1800000004; a step that falls just short of the
  // full second still reads 1800000003.
  EXPECT_GE(clocks.wall(), 1800000003);
  EXPECT_LE(clocks.wall(), 1800000004);
  EXPECT_EQ(clocks.server() - clocks.wall(), 500);
}

// The Facebook callback is a plain function pointer and can't carry state, so its answers land in
// this global. It outlives a test and has to be cleared before use.
std::vector<std::pair<std::string, std::thread::id>> gFacebook;
void OnFacebook(const char* text) { gFacebook.emplace_back(text, std::this_thread::get_id()); }

struct Listener : IQueryCallbackListener {
  // Each answer is kept with the thread that delivered it, which lets the test prove that
  // callbacks run on its own thread.
  std::vector<std::pair<std::string, std::thread::id>> answers;
  void Answer(int, std::string text) {
    answers.emplace_back(std::move(text), std::this_thread::get_id());
  }
};

TEST(ServiceBench, ProvidersAndBackendAnswerInOneFrameLoopOnTheTestThread) {
  TESTJVM_REQUIRE();
  testsupport::ServiceBench bench;
  ASSERT_TRUE(bench.startProviders()) << bench.why();
  testsupport::BackendRig* rig = bench.backend();
  ASSERT_NE(rig, nullptr) << bench.why();
  bench.clocks.setServer(1800000000);
  Json::Value record;
  record["Facebook_ID"] = "bench-friend";
  record["CarriageLevel"] = 2;
  Json::Value list(Json::arrayValue);
  list.append(record);
  // Exactly this one record matches the query below, which is why one result is expected there.
  ASSERT_FALSE(rig->seed("Progress", list).isNull()) << rig->why();

  // The game's folder sits in the providers' folder, as on the desktop.
  const std::string game = Kivo::KivoStringToString(Kivo::GetAppDataFolder());
  EXPECT_EQ(game, bench.appData());
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(game.rfind(bench.providersFolder() + "/", 0), 0u) << game;

  gFacebook.clear();
  // The accessor hands out the callback slot itself. It is filled before the login so that the
  // answer finds a receiver.
  MDisplay::getZURFaceBookCallBack() = &OnFacebook;
  Listener listener;
  MFacebookInterface::login({"public_profile"}, false);
  Json::Value q;
  q["Method"] = "getObjects";
  q["settings"]["ClassName"] = "Progress";
  // One constraint is [field, operator, operand]: ["Facebook_ID", "containedIn",
  // ["bench-friend"]]. The query takes a list of them, hence the append further down.
  Json::Value c(Json::arrayValue);
  c.append("Facebook_ID");
  c.append("containedIn");
  c.append(Json::Value(Json::arrayValue));
  c[2].append("bench-friend");
  q["settings"]["constraint"].append(c);
  ASSERT_GE(QueryManager::GetInstance()->Push_query(q, &listener,
                                                    AsQueryCallback(&Listener::Answer)),
            0);
  // Login and query are both outstanding here, and one loop has to bring both answers; waiting for
  // them in turn would not show that they share it.
  EXPECT_TRUE(bench.frameUntil([&] { return !gFacebook.empty() && !listener.answers.empty(); }));
  // Put back before the first ASSERT below, since a failing ASSERT leaves the test at once and
  // would keep the callback installed for later tests.
  MDisplay::getZURFaceBookCallBack() = nullptr;

  const std::thread::id self = std::this_thread::get_id();
  ASSERT_EQ(gFacebook.size(), 1u);
  const Json::Value login = testsupport::parseJson(gFacebook[0].first);
  EXPECT_EQ(login[0], "Login");
  EXPECT_EQ(login[1]["loginAnswer"], true);
  EXPECT_EQ(gFacebook[0].second, self);
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_EQ(listener.answers[0].second, self);
  const Json::Value answer = testsupport::parseJson(listener.answers[0].first);
  // The size is asserted before element 0 is read; on an empty list the next check would only
  // compare against null.
  ASSERT_EQ(answer["result"]["result"].size(), 1u) << listener.answers[0].first;
  EXPECT_EQ(answer["result"]["result"][0]["CarriageLevel"], 2);
  // The backend's clock stands where the bench put the server clock.
  EXPECT_EQ(answer["result"]["time"].asInt64(), 1800000000);
  EXPECT_NE(bench.providers().log().find("FacebookLogin"), std::string::npos)
      << bench.providers().log();
}

}  // namespace
