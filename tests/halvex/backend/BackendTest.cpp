// The cloud-function client against the game's REST backend on loopback:
// every call goes through MParseRestRequest over verified TLS, and the
// backend's faults must reach the client as the HTTP layer sees them.
#include <gtest/gtest.h>
#include <json/json.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "halvex/android/Natives.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/network/KSocket.h"
#include "halvex/network/MParseRestRequest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/backend/BackendRig.h"
#include "host/Clock.h"

namespace {

using testsupport::BackendRig;

using testsupport::parseJson;

// For text that has to be JSON: a parse failure fails the running case and shows the text.
Json::Value json(const std::string& text) {
  bool ok = false;
  Json::Value v = parseJson(text, &ok);
  EXPECT_TRUE(ok) << text;
  return v;
}

// An empty indentation puts the whole value on one line, for request bodies and for searching the
// call log.
std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  return Json::writeString(w, v);
}

// What one finished call left in the client.
struct Outcome {
  // Both flags stay false when settle() gave up on a call that was still pending, so cases look at
  // the two of them and not at one.
  bool received = false;
  bool error = false;
  std::string code, reason, data;
  Json::Value answer;  // the body as JSON, null when it does not parse
  bool parsed = false;
};

class Backend : public ::testing::Test {
 protected:
  // One rig serves the cases of this fixture. SetUp resets it before each, so that records and
  // planned faults do not carry over.
  static BackendRig& rig() { return BackendRig::shared(); }
  testsupport::LogCapture log;

  void SetUp() override {
    ASSERT_TRUE(rig().running()) << rig().why();
    ASSERT_TRUE(rig().reset()) << rig().why();
    // These settings belong to the socket class, not to a request. Cases below change the CA file
    // and the time-outs and do not put them back, so they are set here for each case.
    KNetwork::KSocket::setCAFile(rig().caFile());
    KNetwork::KSocket::setTimeouts(10000, 10000);
  }
  void TearDown() override {
    // Request threads end before the queue is drained, since a thread still at work could post to
    // it afterwards. The log is searched last and so includes what those threads wrote.
    EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
    MMainThreadQueue::drain();
    // Whatever a case did, the REST key never reached the log.
    EXPECT_FALSE(log.contains(BackendRig::kRestKey));
  }

  // Sends one call and polls it as its owner would, until it is answered or
  // has failed.
  static void settle(MParseRestRequest& call) {
    // Waits at least 30 s, well over the 10 s socket time-outs, so a stuck call normally ends with
    // the client's own error. If the loop does run out, neither flag is set.
    for (int i = 0; i < 30000 && !call.isResponseReceived() && !call.isError(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Copies the results out, because call() destroys its request on return.
  static Outcome outcomeOf(MParseRestRequest& call) {
    Outcome o;
    o.received = call.isResponseReceived();
    o.error = call.isError();
    o.code = call.getErrorCode();
    o.reason = call.getErrorString();
    o.data = call.getData();
    o.answer = parseJson(o.data, &o.parsed);
    return o;
  }
  // Runs one request from start to end and blocks meanwhile. Keys, address and body must be set
  // before execute() starts it. The defaults are the right keys; the wrong-key case passes its
  // own.
  Outcome call(const std::string& function, const std::string& body,
               const std::string& appId = BackendRig::kAppId,
               const std::string& restKey = BackendRig::kRestKey) {
    MParseRestRequest request;
    request.setupParse(appId, restKey, rig().functionsUrl());
    request.setData(body);
    request.execute(function);
    settle(request);
    return outcomeOf(request);
  }
  Outcome callJson(const std::string& function, const Json::Value& body) {
    return call(function, compact(body));
  }
  // The records of a successful cloud-function answer.
  Json::Value records(const Outcome& o) {
    // A call can fail at two levels: in HTTP, seen in the flags, or in the cloud function, which
    // answers normally with result.error true. Both are checked here. The records are the inner
    // "result" of {"result":{"result":[...],"error":false}}.
    EXPECT_TRUE(o.received && !o.error) << o.code << o.reason << o.data;
    EXPECT_TRUE(o.answer["result"]["error"].isBool() && !o.answer["result"]["error"].asBool())
        << o.data;
    return o.answer["result"]["result"];
  }
  // The class name and data are pasted in as text, so data must already be a JSON array. With
  // shortResult the settings read {"ClassName":"Devices","shortResult":true}.
  Json::Value save(const std::string& className, const std::string& data, bool shortResult = false) {
    std::string settings = "{\"ClassName\":\"" + className + "\"" +
                           (shortResult ? ",\"shortResult\":true" : "") + "}";
    return records(call("saveObjects", "{\"settings\":" + settings + ",\"data\":" + data + "}"));
  }
  Json::Value find(const std::string& settings) {
    return records(call("getObjects", "{\"settings\":" + settings + "}"));
  }
  // A set, so neither the order of the records nor duplicates affect a comparison.
  static std::set<std::string> memberOf(const Json::Value& list, const char* name) {
    std::set<std::string> out;
    for (const Json::Value& r : list) out.insert(r[name].asString());
    return out;
  }
};

// Checks the shape only: a "d" in the form stands for a digit and each other character for itself.
// A month of 99 would pass.
bool isBackendDate(const Json::Value& v) {
  const std::string s = v.asString();
  if (s.size() != 24) return false;
  const char* form = "dddd-dd-ddTdd:dd:dd.dddZ";
  for (size_t i = 0; i < 24; ++i) {
    // The cast matters: isdigit is undefined for a negative char.
    if (form[i] == 'd' ? !isdigit(static_cast<unsigned char>(s[i])) : s[i] != form[i]) return false;
  }
  return true;
}

TEST_F(Backend, SavedRecordsComeBackInTheBackendsForm) {
  Json::Value made = save("Devices", R"([{"AdId":"a1","Coins":5},{"AdId":"a2","Coins":7}])");
  ASSERT_EQ(made.size(), 2u);
  for (const Json::Value& r : made) {
    EXPECT_EQ(r["className"].asString(), "Devices");
    EXPECT_EQ(r["__type"].asString(), "Object");
    EXPECT_EQ(r["objectId"].asString().size(), 10u);
    EXPECT_TRUE(isBackendDate(r["createdAt"])) << r["createdAt"];
    EXPECT_TRUE(isBackendDate(r["updatedAt"])) << r["updatedAt"];
  }
  EXPECT_EQ(made[0]["Coins"].asInt(), 5);

  // A short answer names the record and nothing else.
  Json::Value brief = save("Devices", R"([{"AdId":"a3"}])", true);
  ASSERT_EQ(brief.size(), 1u);
  // JsonCpp gives member names in sorted order, so the list can be compared directly.
  EXPECT_EQ(brief[0].getMemberNames(), (std::vector<std::string>{"className", "objectId"}));
  EXPECT_EQ(brief[0]["className"].asString(), "Devices");
  // Two records from the first save and one from the short one, which shows that a short answer
  // still stores its record.
  EXPECT_EQ(find(R"({"ClassName":"Devices"})").size(), 3u);
}

TEST_F(Backend, ConditionsOfBothListsNarrowTheSearch) {
  save("Updates2", R"([
    {"name":"a","platform":"Android","version":3,"live":true},
    {"name":"b","platform":"all","version":5,"live":false},
    {"name":"c","platform":"iOS","version":7,"live":true},
    {"name":"d","platform":"Android","version":9,"live":true}])");
  // The conditions of both lists must all hold. Platform "Android" or "all" leaves a, b and d; a
  // version above 4 in the predicate then drops a, whose version is 3. greaterThan is strict, so 5
  // does not match b.
  struct Case {
    const char* settings;  // after "ClassName"
    std::set<std::string> names;
  } cases[] = {
      {R"("constraint":[["name","equalTo","b"]])", {"b"}},
      {R"("constraint":[["version","equalTo",7]])", {"c"}},
      {R"("constraint":[["live","equalTo",false]])", {"b"}},
      {R"("constraint":[["platform","containedIn",["Android","all"]]])", {"a", "b", "d"}},
      {R"("constraint":[["version","greaterThan",5]])", {"c", "d"}},
      {R"("constraint":[["version","greaterThan",3],["live","equalTo",true]])", {"c", "d"}},
      {R"("constraint":[["platform","containedIn",["Android","all"]]],
          "predicate":[["version","greaterThan",4]])", {"b", "d"}},
      {R"("predicate":[["name","equalTo","a"]])", {"a"}},
      {R"("constraint":[["name","equalTo","nobody"]])", {}},
  };
  for (const Case& c : cases) {
    // The settings fragment is completed here, which is why the rows start after the class name.
    Json::Value got = find(std::string(R"({"ClassName":"Updates2",)") + c.settings + "}");
    EXPECT_EQ(memberOf(got, "name"), c.names) << c.settings;
  }
  // An unknown class is an empty answer, not a failure.
  EXPECT_EQ(find(R"({"ClassName":"NeverMade"})").size(), 0u);
}

TEST_F(Backend, SelectAndLimitShapeTheAnswer) {
  save("Devices", R"([{"AdId":"a1","Coins":1},{"AdId":"a2","Coins":2},{"AdId":"a3","Coins":3}])");
  Json::Value picked = find(R"({"ClassName":"Devices","select":["AdId"]})");
  ASSERT_EQ(picked.size(), 3u);
  for (const Json::Value& r : picked) {
    EXPECT_TRUE(r.isMember("AdId"));
    EXPECT_FALSE(r.isMember("Coins"));
    // The id comes along although "select" does not name it.
    EXPECT_TRUE(r.isMember("objectId"));
  }
  EXPECT_EQ(find(R"({"ClassName":"Devices","limit":2})").size(), 2u);
  // A limit of 0 means no records, not an absent limit.
  EXPECT_EQ(find(R"({"ClassName":"Devices","limit":0})").size(), 0u);
  // More than the backend hands out is its most, not a failure.
  EXPECT_EQ(find(R"({"ClassName":"Devices","limit":5000})").size(), 3u);
}

TEST_F(Backend, SavingAnIdChangesOnlyTheMembersNamedAndNullClearsOne) {
  Json::Value made = save("Progress", R"([{"AdId":"a1","Coins":5,"Stars":9}])");
  // The backend chooses the id. Sending it back turns the next save from a new record into a
  // change of this one.
  std::string id = made[0]["objectId"].asString();
  Json::Value changed =
      save("Progress", R"([{"objectId":")" + id + R"(","Coins":null,"Stars":10}])");
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]["objectId"].asString(), id);
  Json::Value now = find(R"({"ClassName":"Progress"})");
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]["AdId"].asString(), "a1");
  // A null removes the member instead of storing a null, while AdId, which the save did not name,
  // keeps its value.
  EXPECT_FALSE(now[0].isMember("Coins"));
  EXPECT_EQ(now[0]["Stars"].asInt(), 10);

  // An id the backend never gave out is a failed call, and nothing is made.
  Outcome o = call("saveObjects",
                   R"({"settings":{"ClassName":"Progress"},"data":[{"objectId":"nosuchid00"}]})");
  // Checked inside the answer, because the failure is the function's and not an HTTP status. The
  // count after it shows that the unknown id did not create a second record.
  EXPECT_TRUE(o.answer["result"]["error"].asBool()) << o.data;
  EXPECT_EQ(find(R"({"ClassName":"Progress"})").size(), 1u);
}

TEST_F(Backend, DeletesRemoveTheNamedRecords) {
  Json::Value made = save("Devices", R"([{"AdId":"a1"},{"AdId":"a2"},{"AdId":"a3"}])");
  Json::Value body = json(R"({"settings":{"ClassName":"Devices"},"data":[]})");
  // append() returns the new element, so its id can be set in the same statement. The first and
  // third records are named, which leaves a2.
  body["data"].append(Json::Value(Json::objectValue))["objectId"] = made[0]["objectId"];
  body["data"].append(Json::Value(Json::objectValue))["objectId"] = made[2]["objectId"];
  // One already gone is no failure.
  body["data"].append(Json::Value(Json::objectValue))["objectId"] = "gonealready";
  // A successful delete answers with an empty list, even with an id among the three that no longer
  // exists.
  EXPECT_EQ(records(callJson("deleteObjects2", body)).size(), 0u);
  EXPECT_EQ(memberOf(find(R"({"ClassName":"Devices"})"), "AdId"), std::set<std::string>{"a2"});

  // The game empties its support grants once applied, and nothing else of
  // the server's own.
  Json::Value grant = rig().seed("Support", json(R"([{"user":"dev1","Coins":50}])"));
  ASSERT_EQ(grant.size(), 1u) << rig().why();
  Json::Value support = json(R"({"settings":{"ClassName":"Support"},"data":[]})");
  support["data"].append(Json::Value(Json::objectValue))["objectId"] = grant[0]["objectId"];
  records(callJson("deleteObjects2", support));
  EXPECT_EQ(find(R"({"ClassName":"Support"})").size(), 0u);

  Json::Value update = rig().seed("Updates", json(R"([{"filename":"a.zip"}])"));
  Json::Value updates = json(R"({"settings":{"ClassName":"Updates"},"data":[]})");
  updates["data"].append(Json::Value(Json::objectValue))["objectId"] = update[0]["objectId"];
  // The same call that emptied Support is refused for Updates, and the seeded record must still be
  // there afterwards.
  EXPECT_TRUE(callJson("deleteObjects2", updates).answer["result"]["error"].asBool());
  EXPECT_EQ(find(R"({"ClassName":"Updates"})").size(), 1u);
}

TEST_F(Backend, ServerTimeIsTheBackendsClock) {
  // With the clock frozen the answer can be compared as exact text, which also shows that the time
  // is a whole number of seconds.
  ASSERT_TRUE(rig().freezeClock(1700000000)) << rig().why();
  Outcome t = call("getServerTime", "{}");
  ASSERT_TRUE(t.received && !t.error) << t.code << t.reason;
  EXPECT_EQ(t.data, "{\"result\":1700000000}");
  Outcome found = call("getObjects", R"({"settings":{"ClassName":"Devices"}})");
  // A search carries the time as well, taken from the same clock.
  EXPECT_EQ(found.answer["result"]["time"].asInt64(), 1700000000);

  ASSERT_TRUE(rig().realClock());
  long long before = static_cast<long long>(std::time(nullptr));
  Json::Value real = call("getServerTime", "{}").answer["result"];
  EXPECT_GE(real.asInt64(), before);
  // The lower bound was read before the call. The 60 s above it leave room for a slow machine.
  EXPECT_LE(real.asInt64(), before + 60);
}

TEST_F(Backend, WrongKeysAreHttpErrorsAndTheLogSaysWhichMatched) {
  struct Case {
    const char* appId;
    const char* restKey;
  } cases[] = {{"wrong-app-id", BackendRig::kRestKey}, {BackendRig::kAppId, "wrong-rest-key"}};
  // One key is wrong at a time, so that the log entries below can tell which one matched.
  for (const Case& c : cases) {
    Outcome o = call("getServerTime", "{}", c.appId, c.restKey);
    EXPECT_TRUE(o.error) << c.appId << " " << c.restKey;
    EXPECT_EQ(o.code, "403");
    // The leading space is what is left of the status line after the code. The client hands it on
    // untrimmed.
    EXPECT_EQ(o.reason, " Forbidden");
  }
  call("getServerTime", "{\"n\":1}");
  // The backend's record of its calls, not the fixture's captured client log, which this name
  // hides. Entries come in call order: the two refused ones, then the good one with its body.
  Json::Value log = rig().calls();
  ASSERT_EQ(log.size(), 3u) << rig().why();
  EXPECT_EQ(log[0]["keys"]["appId"].asBool(), false);
  EXPECT_EQ(log[0]["keys"]["restKey"].asBool(), true);
  EXPECT_EQ(log[1]["keys"]["appId"].asBool(), true);
  EXPECT_EQ(log[1]["keys"]["restKey"].asBool(), false);
  EXPECT_EQ(log[2]["function"].asString(), "getServerTime");
  EXPECT_EQ(log[2]["body"]["n"].asInt(), 1);
  // The keys themselves are never kept.
  EXPECT_EQ(compact(log).find(BackendRig::kRestKey), std::string::npos);
}

TEST_F(Backend, KeysGoOnlyOverTlsOrToThisMachine) {
  struct Case {
    const char* appId;
    const char* restKey;
    std::string url;
    bool sent;
  } cases[] = {
      {BackendRig::kAppId, BackendRig::kRestKey, rig().functionsUrl(), true},
      {"", BackendRig::kRestKey, rig().functionsUrl(), false},
      {BackendRig::kAppId, "", rig().functionsUrl(), false},
      {BackendRig::kAppId, BackendRig::kRestKey, "http://backend.example/1/functions/", false},
      {BackendRig::kAppId, BackendRig::kRestKey, "ftp://127.0.0.1/1/functions/", false},
      // Plain HTTP stays open to this machine, where nobody reads the wire.
      {BackendRig::kAppId, BackendRig::kRestKey, "http://127.0.0.1:1/1/functions/", true},
  };
  // The rows that must be sent are only checked for not being refused by the client itself. The
  // last one aims at port 1, where an error from the network would be no surprise and says nothing
  // about the rule.
  for (const Case& c : cases) {
    MParseRestRequest request;
    request.setupParse(c.appId, c.restKey, c.url);
    request.setData("{}");
    request.execute("getServerTime");
    settle(request);
    Outcome o = outcomeOf(request);
    SCOPED_TRACE(std::string(c.appId) + " " + c.restKey + " " + c.url);
    if (c.sent) {
      EXPECT_NE(o.reason, "the keys go over TLS only");
      EXPECT_NE(o.reason, "no application id or REST key");
    } else {
      EXPECT_TRUE(o.error);
      EXPECT_FALSE(o.received);
      // "0" stands for no HTTP status at all: the client refused before there was an answer.
      EXPECT_EQ(o.code, "0");
      EXPECT_NE(o.reason, "");
    }
  }
  // Only the first case reached the backend.
  EXPECT_EQ(rig().calls().size(), 1u) << rig().why();
}

TEST_F(Backend, ServerClassesAndMalformedDocumentsAnswerError) {
  // Classes a client may not write to. Each is tried with a record worth having, and the search
  // after it shows that nothing was stored although reading is allowed.
  for (const char* cls :
       {"Support", "Updates", "UpdatesA", "UpdatesB", "UpdatesVer", "action", "offers",
        "offerImages"}) {
    Outcome o = call("saveObjects", std::string(R"({"settings":{"ClassName":")") + cls +
                                        R"("},"data":[{"user":"me","Coins":1000}]})");
    ASSERT_TRUE(o.received && !o.error) << cls << " " << o.code;
    EXPECT_TRUE(o.answer["result"]["error"].asBool()) << cls << " " << o.data;
    EXPECT_EQ(find(std::string(R"({"ClassName":")") + cls + "\"}").size(), 0u) << cls;
  }
  // Each row breaks one rule, such as missing settings, a class name that is no string, an unknown
  // operator, a condition without its value, or an operand, limit or select of the wrong type.
  // Data must be an array whose ids are strings, and a delete needs an id.
  const char* malformed[][2] = {
      {"getObjects", "{}"},
      {"getObjects", R"({"settings":{"ClassName":7}})"},
      {"getObjects", R"({"settings":{"ClassName":"Devices","constraint":[["AdId","like","a"]]}})"},
      {"getObjects", R"({"settings":{"ClassName":"Devices","constraint":[["AdId","equalTo"]]}})"},
      {"getObjects",
       R"({"settings":{"ClassName":"Devices","predicate":[["v","containedIn","all"]]}})"},
      {"getObjects", R"({"settings":{"ClassName":"Devices","constraint":[["v","greaterThan","3"]]}})"},
      {"getObjects", R"({"settings":{"ClassName":"Devices","limit":"ten"}})"},
      {"getObjects", R"({"settings":{"ClassName":"Devices","select":"AdId"}})"},
      {"getObjects", R"({"settings":{"ClassName":"Devices; DROP TABLE x"}})"},
      {"saveObjects", R"({"settings":{"ClassName":"Devices"},"data":{"AdId":"a"}})"},
      {"saveObjects", R"({"settings":{"ClassName":"Devices"},"data":[{"objectId":5}]})"},
      {"deleteObjects2", R"({"settings":{"ClassName":"Devices"},"data":[{"AdId":"a"}]})"},
      {"saveObjects", "this is not JSON"},
  };
  for (const auto& m : malformed) {
    Outcome o = call(m[0], m[1]);
    // Even a body that is not JSON is answered at the HTTP level, with the error inside the
    // document. A client looking only at the status would miss it.
    EXPECT_TRUE(o.received && !o.error) << m[1] << " " << o.code;
    EXPECT_TRUE(o.answer["result"]["error"].asBool()) << m[1] << " " << o.data;
  }
}

TEST_F(Backend, FaultsReachTheHttpLayerIntact) {
  // A reason phrase passes through as the server wrote it, quotes and all.
  ASSERT_TRUE(rig().fault("getServerTime",
                          json(R"({"kind":"status","status":503,"reason":"Busy \"now\""})")))
      << rig().why();
  Outcome busy = call("getServerTime", "{}");
  EXPECT_TRUE(busy.error);
  EXPECT_EQ(busy.code, "503");
  // The raw string holds JSON escapes, so the phrase planned and expected is Busy "now" with plain
  // quotes, again with the space in front.
  EXPECT_EQ(busy.reason, " Busy \"now\"");

  // A closed connection is no reply at all.
  ASSERT_TRUE(rig().fault("getServerTime", json(R"({"kind":"close"})")));
  Outcome closed = call("getServerTime", "{}");
  EXPECT_TRUE(closed.error);
  EXPECT_FALSE(closed.received);
  // No status line arrived, so the code is "0" as for a call that was never sent.
  EXPECT_EQ(closed.code, "0");
  EXPECT_EQ(closed.data, "");

  // A body that does not parse is still a reply.
  ASSERT_TRUE(rig().fault("getObjects", json(R"({"kind":"unparsable"})")));
  Outcome garbled = call("getObjects", R"({"settings":{"ClassName":"Devices"}})");
  // The HTTP layer does not judge the body, so the caller has to find out that it cannot be
  // parsed.
  EXPECT_TRUE(garbled.received);
  EXPECT_FALSE(garbled.error);
  EXPECT_FALSE(garbled.parsed) << garbled.data;

  // Each 200 form of a failure, and the faults' count runs out.
  ASSERT_TRUE(rig().freezeClock(1700000000));
  // A failure can arrive with status 200 in four shapes: error as true, as an object, as a string,
  // or nested in an otherwise complete result. A reader that tests only one of them takes the
  // others for success.
  struct Form {
    const char* form;
    const char* answer;
  } forms[] = {
      {"true", R"({"error":true})"},
      {"object", R"({"error":{"code":"141","description":"the cloud function failed"}})"},
      {"timeout", R"({"error":"timeout"})"},
      {"result", R"({"result":{"result":[],"time":1700000000,"error":true}})"},
  };
  for (const Form& f : forms) {
    Json::Value fault;
    fault["kind"] = "error";
    fault["form"] = f.form;
    // Planned for two calls. The inner loop uses up both before the next form is planned, and
    // after the last form a normal search must succeed again.
    ASSERT_TRUE(rig().fault("getObjects", fault, 2)) << rig().why();
    for (int i = 0; i < 2; ++i) {
      Outcome o = call("getObjects", R"({"settings":{"ClassName":"Devices"}})");
      EXPECT_TRUE(o.received && !o.error) << f.form;
      EXPECT_EQ(o.data, f.answer) << f.form;
    }
  }
  EXPECT_FALSE(records(call("getObjects", R"({"settings":{"ClassName":"Devices"}})")).isNull());
  // A planned fault meets only its own function.
  ASSERT_TRUE(rig().fault("saveObjects", json(R"({"kind":"close"})")));
  // The clock is still frozen, so the exact text can be expected. The fault planned for
  // saveObjects must not be spent on this call.
  EXPECT_EQ(call("getServerTime", "{}").data, "{\"result\":1700000000}");
}

TEST_F(Backend, DelayedAndHeldCallsWaitForTheBackend) {
  ASSERT_TRUE(rig().fault("getServerTime", json(R"({"kind":"delay","ms":300})")));
  // Started after the fault is planned, so the measured time covers only the call. Only the lower
  // bound is tested, as a slow machine may add any amount.
  auto start = std::chrono::steady_clock::now();
  Outcome late = call("getServerTime", "{}");
  EXPECT_TRUE(late.received);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

  ASSERT_TRUE(rig().fault("getServerTime", json(R"({"kind":"hold"})")));
  // Built by hand because call() would block until the held request ended.
  MParseRestRequest held;
  held.setupParse(BackendRig::kAppId, BackendRig::kRestKey, rig().functionsUrl());
  held.setData("{}");
  held.execute("getServerTime");
  // Waits up to 10 s or more until the backend itself reports the call. Without this, finding no
  // answer yet would prove nothing, as the request might not have arrived.
  for (int i = 0; i < 10000 && rig().held() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(rig().held(), 1);
  EXPECT_FALSE(held.isResponseReceived());
  EXPECT_FALSE(held.isError());
  // Returns how many calls were let go.
  EXPECT_EQ(rig().release("getServerTime"), 1);
  settle(held);
  EXPECT_TRUE(held.isResponseReceived());
  EXPECT_TRUE(json(held.getData())["result"].isIntegral()) << held.getData();
}

TEST_F(Backend, AHeldCallEndsAtTheClientsTimeOut) {
  // Long enough for a loaded machine's handshake, short beside a hold.
  KNetwork::KSocket::setTimeouts(10000, 3000);
  ASSERT_TRUE(rig().fault("getObjects", json(R"({"kind":"hold"})")));
  // The hold is never released during the call, so only the client's second time-out can end it.
  // At 3 s it comes long before settle() would give up.
  Outcome o = call("getObjects", R"({"settings":{"ClassName":"Devices"}})");
  EXPECT_TRUE(o.error);
  EXPECT_FALSE(o.received);
  EXPECT_EQ(o.code, "0");
  EXPECT_EQ(o.reason, "timed out");
}

TEST_F(Backend, ASeededHeadlessFrameWaitsForTheRequestsOfEarlierFrames) {
  ASSERT_TRUE(rig().fault("getServerTime", json(R"({"kind":"delay","ms":500})")));
  // Read before the fork, so the child needs nothing from the rig but its address.
  std::string url = rig().functionsUrl();
  // The frame tick keeps its application for the process.
  testsupport::inChild([&] {
    // The manual clock and the seed must be in place before the first tick, which makes the
    // application.
    host::Clock::setManual(true);
    setenv("HALVEX_SEED", "7", 1);
    MyTick();  // the first tick makes the application
    MParseRestRequest call;
    call.setupParse(BackendRig::kAppId, BackendRig::kRestKey, url);
    call.setData("{}");
    call.execute("getServerTime");
    // There is deliberately no settle() here. The answer takes 500 ms, so it can only be present
    // after this single tick if the tick waited for it.
    MyTick();
    // The answer came within the frame, whatever the machine's speed.
    EXPECT_TRUE(call.isResponseReceived());
    EXPECT_FALSE(call.isError()) << call.getErrorCode() << call.getErrorString();
  });
}

TEST_F(Backend, ASeededFileDownloadsOverVerifiedTls) {
  std::string bytes;
  // 7919 is odd, so the low byte runs through all 256 values, zeros included: 0, 239, 222 and so
  // on. A transfer that stopped at a zero or changed line ends would show.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
  Json::Value record = json(R"({"filename":"pack.zip","md5":"x","file":{"__file":{"name":"pack.zip"}}})");
  // Base64 by hand keeps the rig's own encoder out of the comparison.
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Packs three bytes into 24 bits and cuts them into four digits of 6 bits. 70000 is 3 * 23333
    // + 1, so the last group holds one byte, 0xA1: its digits are 40 and 16, giving "oQ==".
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    b64 += digits[(n >> 18) & 63];
    b64 += digits[(n >> 12) & 63];
    b64 += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    b64 += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  record["file"]["__file"]["base64"] = b64;
  Json::Value list(Json::arrayValue);
  list.append(record);
  // Seeded through the rig, since clients cannot save to this class.
  ASSERT_EQ(rig().seed("Updates", list).size(), 1u) << rig().why();

  Json::Value found = find(R"({"ClassName":"Updates","constraint":[["filename","equalTo","pack.zip"]]})");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["file"]["__type"].asString(), "File");
  std::string url = found[0]["file"]["url"].asString();
  // rfind from position 0 tests for a prefix. The port is left open because it belongs to the
  // running rig.
  EXPECT_EQ(url.rfind("https://127.0.0.1:", 0), 0u) << url;
  // Only contained, not equal, so the backend may add to the stored name.
  EXPECT_NE(found[0]["file"]["name"].asString().find("pack.zip"), std::string::npos);

  KHttpRequest get;
  get.initialize();
  // Uses the plain HTTP client rather than the REST one, as the game's keys play no part in a file
  // download.
  ASSERT_TRUE(get.sendRequest(KHttpRequest::eRequestGet, KHttp::widen(url)));
  for (int i = 0; i < 30000 && !get.isResponseReceived() && !get.isFailed(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(get.isResponseReceived()) << get.getErrorString();
  EXPECT_EQ(get.getData(), bytes);

  // Only the test CA vouches for the server.
  KNetwork::KSocket::setCAFile("");
  KHttpRequest untrusted;
  untrusted.initialize();
  // The result is not checked, so a failure may show at once or only while polling. The polling
  // below ends at 30 s in either case.
  untrusted.sendRequest(KHttpRequest::eRequestGet, KHttp::widen(url));
  for (int i = 0; i < 30000 && !untrusted.isResponseReceived() && !untrusted.isFailed(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(untrusted.isFailed());
  // A failed certificate check must come before the body, so not one byte of the file may have
  // been handed over.
  EXPECT_EQ(untrusted.getData(), "");
}

// In a process of its own, so that nothing has set up TLS before: a CA file
// the host names is trusted from the first request on.
TEST(BackendHost, TheCaFileTheHostNamesIsTrusted) {
  // The test plays two parts. Without this variable it is the parent: it starts the rig and runs
  // its own executable again for this one test. With it set, it is the fresh process that makes
  // the request.
  const char* url = std::getenv("HALVEX_TEST_FUNCTIONS_URL");
  if (!url) {
    BackendRig& rig = BackendRig::shared();
    ASSERT_TRUE(rig.running()) << rig.why();
    // The process id is spelled out because /proc/self would name the readlink process.
    std::string self = testsupport::output("readlink /proc/" + std::to_string(getpid()) + "/exe");
    // Drops the trailing newline. If there is nothing else, npos + 1 is 0 and the whole string
    // goes.
    self.erase(self.find_last_not_of('\n') + 1);
    testsupport::TempDir scratch;
    const std::string log = scratch.file("child.log");
    // A time limit, so a child that never ends fails the test instead of
    // holding the suite until ctest's own limit.
    std::string command = "HALVEX_CA_FILE=" + testsupport::shellQuote(rig.caFile()) +
                          " HALVEX_TEST_FUNCTIONS_URL=" + testsupport::shellQuote(rig.functionsUrl()) +
                          " timeout 60 " + testsupport::shellQuote(self) +
                          " --gtest_filter=BackendHost.TheCaFileTheHostNamesIsTrusted >" +
                          testsupport::shellQuote(log) + " 2>&1";
    // gtest exits with 0 only when the child's test passed, and timeout has a status of its own
    // for a child it had to stop, so this one number covers both.
    EXPECT_EQ(testsupport::run(command), 0) << testsupport::readFile(log);
    return;
  }
  testsupport::LogCapture quiet;
  // No call to setCAFile here: the only source for the CA is HALVEX_CA_FILE from the environment.
  MParseRestRequest call;
  call.setupParse(BackendRig::kAppId, BackendRig::kRestKey, url);
  call.setData("{}");
  call.execute("getServerTime");
  for (int i = 0; i < 30000 && !call.isResponseReceived() && !call.isError(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(call.isResponseReceived());
  EXPECT_FALSE(call.isError()) << call.getErrorString();
  EXPECT_TRUE(json(call.getData())["result"].isIntegral()) << call.getData();
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
}

// Gone or a zombie: a process reparented to init may wait a while to be
// reaped.
bool alive(pid_t pid) {
  // The state letter follows the name in parentheses, and the name may itself contain one. In "42
  // (a) b) S 1" the last ")" is the right one, and the state stands two places after it. A process
  // that is gone leaves no text to search, which counts as not alive.
  std::string stat = testsupport::readFile("/proc/" + std::to_string(pid) + "/stat");
  size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

// True when something accepts a connection on the loopback port. A refusal is the expected answer
// once a server has gone.
bool listening(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

TEST(BackendLifetime, AKilledTestProgramLeavesNoServerBehind) {
  // A child stands for a test program: it starts a rig of its own, says
  // where it is, and is killed without any chance to stop it.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  if (child == 0) {
    // Each side closes the end of the pipe it does not use.
    close(out[0]);
    auto* rig = new BackendRig;  // never deleted: the kill ends the child
    // Process id, port and directory on one line, separated by spaces, so the directory must not
    // contain any. A rig that did not start reports -1, which the parent checks for.
    std::string line = std::to_string(rig->running() ? rig->pid() : -1) + " " +
                       std::to_string(rig->port()) + " " + rig->filesDir() + "\n";
    if (write(out[1], line.data(), line.size()) < 0) _exit(2);
    pause();
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies early gives end of file, and
  // the read below fails instead of waiting for ever.
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  int rigPid = -1, port = 0;
  char files[4096] = "";
  // The width of 4095 leaves room in the buffer for the terminating null.
  ASSERT_EQ(std::fscanf(f, "%d %d %4095s", &rigPid, &port, files), 3);
  std::fclose(f);
  ASSERT_GT(rigPid, 0);
  // The files directory lies directly inside the work directory: "/x/work/files" gives "/x/work".
  std::string work = std::string(files).substr(0, std::string(files).rfind('/'));
  ASSERT_TRUE(testsupport::fileExists(work));
  // SIGKILL cannot be caught, so no destructor or exit handler of the child runs. What cleans up
  // has to be the rig noticing that its owner is gone.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // The rig is not our child: it has gone once /proc no longer shows it
  // running. The bound only guards against a hang.
  for (int i = 0; i < 1200 && alive(rigPid); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Three traces must have gone: the process, its work directory and the open port.
  EXPECT_FALSE(alive(rigPid));
  EXPECT_FALSE(testsupport::fileExists(work)) << work;
  EXPECT_FALSE(listening(port));
}

TEST(BackendLifetime, AClusterGoesWithTheRunThatMadeIt) {
  // A child stands for ctest: it makes a cluster that watches it, and dies.
  testsupport::TempDir dir;
  chmod(dir.path().c_str(), 0755);  // the cluster's own user works inside
  std::string cluster = dir.file("cluster");
  std::string py = testsupport::python();
  std::string script = testsupport::sourceDir() + "/tests/backend/backend.py";
  // Two forks: this child plays the caller that the cluster watches, and its own child becomes the
  // start command.
  pid_t child = fork();
  if (child == 0) {
    // The cluster watches its caller, so the child runs it itself.
    pid_t tool = fork();
    if (tool == 0) {
      execl(py.c_str(), py.c_str(), script.c_str(), "cluster-start", cluster.c_str(),
            "--watch-parent", (char*)nullptr);
      // Reached only when execl failed. 127 is the shell's status for a command that could not be
      // run.
      _exit(127);
    }
    int status = 0;
    waitpid(tool, &status, 0);
    // The start command returns once it has done its work. If it failed, the child ends here;
    // otherwise it stays alive below, so that the cluster keeps a caller to watch until the kill.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) _exit(3);
    pause();
    _exit(0);
  }
  std::string pidFile = cluster + "/pgdata/postmaster.pid";
  // Waits up to about two minutes for the cluster's description, then reads the process id. If the
  // start failed, the check after the loop reports it.
  for (int i = 0; i < 2400 && !testsupport::fileExists(cluster + "/cluster.json"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(testsupport::fileExists(pidFile));
  // PostgreSQL writes its process id on the first line of this file, and atoi stops at the line's
  // end. A missing or empty file gives 0, which must not reach kill-like checks as a real process.
  pid_t postmaster = std::atoi(testsupport::readFile(pidFile).c_str());
  ASSERT_GT(postmaster, 0);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Waits for both, as the server process and its directory need not disappear at the same moment.
  // The limit is about a minute.
  for (int i = 0; i < 1200 && (alive(postmaster) || testsupport::fileExists(cluster)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(alive(postmaster));
  EXPECT_FALSE(testsupport::fileExists(cluster));
}

}  // namespace
