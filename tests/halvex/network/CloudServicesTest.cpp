#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "halvex/core/MMainThreadQueue.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/network/KSocket.h"
#include "halvex/network/MGeoLocation.h"
#include "halvex/network/MParseRestRequest.h"
#include "halvex/network/MStats.h"
#include "halvex/util/MConvert.h"
#include "halvex/util/MStartupJson.h"
#include "tests/halvex/network/PeerSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Halvex::MGeoLocation;
using Halvex::MStats;
using nettest::Peer;

// What the peer kept: each request's exact bytes.
std::vector<std::string> recorded(const Peer& peer) {
  KHttpRequest r;
  r.initialize();
  r.sendRequest(KHttpRequest::eRequestGet, peer.url("/recorded"));
  EXPECT_TRUE(nettest::settle(r));
  Json::Value list;
  EXPECT_TRUE(MStartupJson::parse(r.getData().data(), r.getData().size(), list));
  std::vector<std::string> out;
  for (const Json::Value& v : list) out.push_back(Halvex::MConvert::base64_decode(v.asString()));
  return out;
}

std::string bodyOf(const std::string& request) {
  size_t at = request.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : request.substr(at + 4);
}

std::map<std::string, std::string> formFields(const std::string& body) {
  std::map<std::string, std::string> fields;
  size_t pos = 0;
  while (pos <= body.size()) {
    size_t amp = body.find('&', pos);
    std::string field = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    size_t eq = field.find('=');
    std::string value;
    for (size_t i = eq + 1; i < field.size(); ++i) {
      if (field[i] == '%' && i + 2 < field.size()) {
        value.push_back(static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        value.push_back(field[i]);
      }
    }
    fields[field.substr(0, eq)] = value;
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return fields;
}

class CloudServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(peer.port(), 0);
    KNetwork::KSocket::setTimeouts(10000, 10000);
  }
  void TearDown() override {
    MStats::cleanup();
    MGeoLocation::cleanup();
    MGeoLocation::setServiceURL("");
    EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
    MMainThreadQueue::drain();
  }
  std::string url(const std::string& path) const { return KHttp::narrow(peer.url(path)); }

  Peer peer;
  testsupport::TempDir dir;
};

TEST_F(CloudServices, CloudFunctionCall) {
  MParseRestRequest call;
  EXPECT_FALSE(call.isResponseReceived());
  EXPECT_FALSE(call.isError());
  EXPECT_EQ(call.getErrorCode(), "");
  call.setupParse("app-id-1", "rest-key-2", url("/record/1/functions/"));
  call.setData("{\"name\":\"caf\xC3\xA9\",\"n\":1}");
  call.execute("hello");
  for (int i = 0; i < 30000 && !call.isResponseReceived() && !call.isError(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(call.isResponseReceived());
  EXPECT_FALSE(call.isError());
  EXPECT_EQ(call.getData(), "{\"result\":\"ok\"}");
  auto got = recorded(peer);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0],
            "POST /record/1/functions/hello HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: \r\n"
            "X-vanteo-fix: 1\r\nX-Parse-Application-Id: app-id-1\r\nX-Parse-REST-API-Key: "
            "rest-key-2\r\nContent-Type: application/json\r\nContent-Length: 22\r\n"
            "Accept-Encoding: identity, gzip\r\n\r\n{\"name\":\"caf\xC3\xA9\",\"n\":1}");
}

TEST_F(CloudServices, CloudFunctionErrorsAndGivingUp) {
  MParseRestRequest failing;
  failing.setupParse("a", "k", url("/raw/"));
  failing.execute("notfound");
  for (int i = 0; i < 30000 && !failing.isResponseReceived(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(failing.isError());
  EXPECT_EQ(failing.getErrorCode(), "404");
  EXPECT_EQ(failing.getErrorString(), " Not Found");

  // Nothing listens: an error, not an endless wait.
  MParseRestRequest refused;
  refused.setupParse("a", "k", "http://127.0.0.1:1/");
  refused.execute("f");
  for (int i = 0; i < 30000 && !refused.isError(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(refused.isError());
  EXPECT_FALSE(refused.isResponseReceived());
  EXPECT_EQ(refused.getErrorCode(), "0");

  MParseRestRequest given;
  given.setupParse("a", "k", url("/raw/"));
  given.execute("plain");
  given.terminate();
  ASSERT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  EXPECT_FALSE(given.isResponseReceived());
}

class Stats : public CloudServices {
 protected:
  MStats* start() {
    MStats* s = MStats::getInstance();
    s->initialize(url("/record/stats"), "key&type=x", KHttp::widen(dir.path() + "/"));
    return s;
  }
  // Runs frames until no batch is in flight or waiting to start.
  static void settleStats(MStats* s) {
    for (int i = 0; i < 30000; ++i) {
      MMainThreadQueue::drain();
      if (!s->isInFlight() && MMainThreadQueue::pending() == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "stats never settled";
  }
  std::vector<std::vector<std::string>> batches() {
    std::vector<std::vector<std::string>> out;
    for (const std::string& req : recorded(peer)) {
      auto fields = formFields(bodyOf(req));
      EXPECT_EQ(fields["apikey"], "key&type=x");
      EXPECT_EQ(fields["type"], "batch");
      Json::Value array;
      EXPECT_TRUE(MStartupJson::parse(fields["body"].data(), fields["body"].size(), array));
      std::vector<std::string> ids;
      for (const Json::Value& e : array) ids.push_back(e["id"].asString());
      out.push_back(ids);
    }
    return out;
  }
  static std::vector<std::string> ids(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i < to; ++i) v.push_back(std::to_string(i));
    return v;
  }
};

TEST_F(Stats, EventText) {
  std::string text = MStats::generateJsonRequest({{"level", "3"}, {"", "dropped"}});
  ASSERT_EQ(text.back(), '\n');
  Json::Value v;
  ASSERT_TRUE(MStartupJson::parse(text.data(), text.size(), v));
  EXPECT_EQ(v.getMemberNames(), (std::vector<std::string>{"dateTime", "level"}));
  EXPECT_EQ(v["level"].asString(), "3");
  EXPECT_GT(std::stoll(v["dateTime"].asString()), 1600000000LL);
}

TEST_F(Stats, BatchesOfTenDrainTheQueue) {
  MStats* s = start();
  for (int i = 0; i < 25; ++i) s->report({{"id", std::to_string(i)}});
  s->sync();
  s->sync();  // in flight: nothing more
  settleStats(s);
  EXPECT_EQ(s->queued(), 0u);
  EXPECT_EQ(batches(),
            (std::vector<std::vector<std::string>>{ids(0, 10), ids(10, 20), ids(20, 25)}));
}

TEST_F(Stats, ABatchNotTakenIsKeptInOrder) {
  MStats* s = start();
  for (int i = 0; i < 12; ++i) s->report({{"id", std::to_string(i)}});
  KHttpRequest fail;
  fail.initialize();
  fail.sendRequest(KHttpRequest::eRequestGet, peer.url("/fail-next"));
  ASSERT_TRUE(nettest::settle(fail));
  s->sync();
  settleStats(s);
  // The 500 put the batch back and did not chain the next one.
  EXPECT_EQ(s->queued(), 12u);
  s->sync();
  settleStats(s);
  EXPECT_EQ(s->queued(), 0u);
  EXPECT_EQ(batches(),
            (std::vector<std::vector<std::string>>{ids(0, 10), ids(0, 10), ids(10, 12)}));
}

TEST_F(Stats, NoAnswerClearsInFlightAndKeepsTheBatch) {
  MStats* s = MStats::getInstance();
  s->initialize("http://127.0.0.1:1/stats", "k", KHttp::widen(dir.path() + "/"));
  for (int i = 0; i < 3; ++i) s->report({{"id", std::to_string(i)}});
  s->sync();
  settleStats(s);
  EXPECT_FALSE(s->isInFlight());
  EXPECT_EQ(s->queued(), 3u);
}

TEST_F(Stats, SaveRestartLoad) {
  const std::string file = dir.file("statsCache.prf");
  MStats* s = start();
  s->save();  // empty queue: no file
  EXPECT_FALSE(testsupport::fileExists(file));
  for (int i = 0; i < 150; ++i) s->report({{"id", std::to_string(i)}});
  s->save();
  EXPECT_EQ(s->queued(), 150u);
  std::string saved = testsupport::readFile(file);
  ASSERT_EQ(saved.back(), '\n');
  Json::Value root;
  ASSERT_TRUE(MStartupJson::parse(saved.data(), saved.size(), root));
  ASSERT_EQ(root["requests"].size(), 100u);
  EXPECT_NE(Halvex::MConvert::base64_decode(root["requests"][0].asString()).find("\"id\":\"50\""),
            std::string::npos);

  MStats::cleanup();
  s = start();
  EXPECT_EQ(s->queued(), 100u);
  EXPECT_FALSE(testsupport::fileExists(file));
  s->sync();
  settleStats(s);
  auto sent = batches();
  ASSERT_EQ(sent.size(), 10u);
  EXPECT_EQ(sent.front(), ids(50, 60));
  EXPECT_EQ(sent.back(), ids(140, 150));
}

TEST_F(Stats, OddSaveFiles) {
  const std::string file = dir.file("statsCache.prf");
  struct Case {
    const char* text;
    size_t queued;
    bool kept;
  } cases[] = {{"{\"other\":1}\n", 0, false},
               {"{\"requests\":[1, null, \"eyJhIjoiMSJ9\"]}", 1, false},
               {"[]", 0, false},
               {"not json {", 0, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(testsupport::writeFile(file, c.text));
    MStats::cleanup();
    MStats* s = start();
    EXPECT_EQ(s->queued(), c.queued) << c.text;
    EXPECT_EQ(testsupport::fileExists(file), c.kept) << c.text;
  }
}

TEST(GeoLocation, AnswerMembers) {
  struct Case {
    const char* body;
    const char *country, *region, *city;
    double lat, lon;
  } cases[] = {
      {"{\"country\":\"NZ\",\"region\":\"WGN\",\"city\":\"Wellington\",\"ll\":[-41.5,174.75]}",
       "NZ", "WGN", "Wellington", -41.5, 174.75},
      {"{\"country\":\"FR\"}", "FR", "undefined", "undefined", 0, 0},
      {"{\"ll\":[12.5]}", "undefined", "undefined", "undefined", 0, 0},
      {"{\"ll\":[1, 2, 3]} // comments allowed", "undefined", "undefined", "undefined", 1, 2},
      {"{\"country\":7,\"city\":null,\"region\":[\"x\"],\"ll\":[\"a\",2]}", "undefined",
       "undefined", "undefined", 0, 0},
      {"{\"ll\":{\"0\":1,\"1\":2}}", "undefined", "undefined", "undefined", 0, 0},
      {"[\"NZ\"]", "undefined", "undefined", "undefined", 0, 0},
      {"not json", "undefined", "undefined", "undefined", 0, 0},
      {"", "undefined", "undefined", "undefined", 0, 0},
  };
  for (const Case& c : cases) {
    Halvex::sLocation l;
    MGeoLocation::parseLocation(c.body, l);
    EXPECT_EQ(l.country, c.country) << c.body;
    EXPECT_EQ(l.region, c.region) << c.body;
    EXPECT_EQ(l.city, c.city) << c.body;
    EXPECT_EQ(l.latitude, c.lat) << c.body;
    EXPECT_EQ(l.longitude, c.lon) << c.body;
  }
}

class Geo : public CloudServices {
 protected:
  static Halvex::sLocation* waitForLocation() {
    for (int i = 0; i < 30000; ++i) {
      if (Halvex::sLocation* l = MGeoLocation::getInstance()->getLocation()) return l;
      if (KNetwork::KSocket::runningThreads() == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return MGeoLocation::getInstance()->getLocation();
  }
};

TEST_F(Geo, LookupThroughTheService) {
  MGeoLocation::setServiceURL(url("/raw/geo-ok"));
  Halvex::sLocation* l = waitForLocation();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->country, "NZ");
  EXPECT_EQ(l->city, "Wellington");
  EXPECT_EQ(l->region, "WGN");
  EXPECT_DOUBLE_EQ(l->latitude, -41.29);
  EXPECT_DOUBLE_EQ(l->longitude, 174.78);

  // Asking again forgets the old answer; a wrong-typed one keeps defaults.
  MGeoLocation::setServiceURL(url("/raw/geo-wrong"));
  MGeoLocation::getInstance()->reinit();
  l = waitForLocation();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->country, "undefined");
  EXPECT_EQ(l->latitude, 0);
}

TEST_F(Geo, NoAnswerLeavesTheLocationUnknown) {
  MGeoLocation::setServiceURL(url("/raw/empty"));
  EXPECT_EQ(waitForLocation(), nullptr);
  ASSERT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  EXPECT_EQ(MGeoLocation::getInstance()->getLocation(), nullptr);
}

TEST_F(Geo, ReinitWhileAskingAndCleanupWhileAsking) {
  // Each reinit gives up the request still stalled on the peer.
  KNetwork::KSocket::setTimeouts(10000, 600000);
  MGeoLocation::setServiceURL(url("/stall"));
  for (int i = 0; i < 3; ++i) MGeoLocation::getInstance()->reinit();
  MGeoLocation::cleanup();
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
}

}  // namespace
