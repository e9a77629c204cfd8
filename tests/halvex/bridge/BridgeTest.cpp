// The Tools_ bridge against a real JVM and a test activity that has some of
// the methods, lacks others and can throw from all it has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "halvex/android/Bridge.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// These four UTF-8 bytes are one code point but two Java chars. JNI's modified UTF-8 spells the
// same character as two three-byte surrogates, so plain UTF-8 passed off as modified UTF-8 would
// not round-trip. The OpenUrl case also has its code points logged, 61 1f600 fc, which shows that
// Java received one whole character.
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in Java

std::string str(bool b) { return b ? "true" : "false"; }
// %g drops trailing zeros, and the expected strings in the table count on that: 6.25f becomes
// "6.25" and the 0.0f fallback becomes "0", not "0.000000".
std::string str(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", f);
  return buf;
}

// A call of a void bridge function, as a call with no result.
std::function<std::string()> voidCall(std::function<void()> call) {
  // The inner function is captured by value because the returned one is stored in a Case and runs
  // long after this parameter is gone.
  return [call] {
    call();
    return std::string();
  };
}

// One row serves several tests. With the methods answering, a call must give result and log
// logged; with them throwing it must give fallback but still log logged; with no activity it must
// give fallback and log nothing. For a method the activity lacks, result equals fallback and
// logged is empty.
struct Case {
  const char* name;
  std::function<std::string()> call;  // the result as text ("" for void)
  std::string result;                 // with the test activity's answers
  std::string logged;                 // what the activity recorded ("" when not called)
  std::string fallback;               // without the method
};

// Every bridge function once. Methods the activity lacks log nothing and
// give their fallback even when it is there.
std::vector<Case> allCalls() {
  // Building the table calls nothing in the bridge: each row only holds a function, which runs
  // when a test invokes call(). The rows therefore see whatever state the test has set up by then.
  return {
      {"SetProgressBar", voidCall(Tools_SetProgressBar), "", "SetProgressBar", ""},
      {"SetContentView", voidCall(Tools_SetContentView), "", "SetContentView", ""},
      {"GetObbFullPathName", [] { return Tools_GetObbFullPathName(); }, "/obb/main.obb",
       "GetObbFullPathName", ""},
      {"FlipBackBuffer", voidCall(Tools_FlipBackBuffer), "", "FlipBackBuffer", ""},
      {"GetUserAgent", [] { return ToolsGetUserAgent(); }, "Agent/1.0 " + kGrin, "GetUserAgent",
       ""},
      {"GetScreenMagnitude", [] { return str(Tools_GetScreenMagnitude()); }, "6.25",
       "GetScreenMagnitude", "0"},
      {"GetAndroidId", [] { return Tools_GetAndroidId(); }, "android-id-42", "GetAndroidId", ""},
      {"IsInternet", [] { return str(Tools_IsInternet()); }, "true", "IsInternet", "false"},
      {"IsPhoneDevice", [] { return str(Tools_IsPhoneDevice()); }, "true", "IsPhoneDevice",
       "false"},
      {"IsFireTV", [] { return str(Tools_IsFireTV()); }, "true", "IsFireTV", "false"},
      {"GetDeviceName", [] { return Tools_GetDeviceName(); }, "Test Device", "GetDeviceName", ""},
      {"GetAppVersion (other signature)", [] { return Tools_GetAppVersion(); }, "", "", ""},
      {"GetBundleString", [] { return Tools_GetBundleString("FacebookAppID" + kGrin); },
       "bundle:FacebookAppID" + kGrin, "GetBundleString|FacebookAppID" + kGrin, ""},
      {"GetDevMode (missing)", [] { return str(Tools_GetDevMode()); }, "false", "", "false"},
      {"OpenUrl", voidCall([] { Tools_OpenUrl("a" + kGrin + "\xC3\xBC"); }), "",
       "OpenUrl|a" + kGrin + "\xC3\xBC|61 1f600 fc", ""},
      {"IsGoogleAccountLogged", [] { return str(Tools_IsGoogleAccountLogged()); }, "true",
       "IsGoogleAccountLogged", "false"},
      {"LoginToGoogle (missing)", voidCall(Tools_LoginToGoogle), "", "", ""},
      {"LocalNotifSend", voidCall([] { Tools_LocalNotifSend("Lives full", "lives", 12.5); }), "",
       "LocalNotifSend|Lives full|lives|12.5", ""},
      {"LocalNotifCancel", voidCall([] { Tools_LocalNotifCancel("lives"); }), "",
       "LocalNotifCancel|lives", ""},
      {"LocalNotifCancelAll", voidCall(Tools_LocalNotifCancelAll), "", "LocalNotifCancelAll", ""},
      {"GameCenterAuthenticate (missing)", voidCall(Tools_GameCenterAuthenticate), "", "", ""},
      {"GameCenterIsPlayerAuthenticated",
       [] { return str(Tools_GameCenterIsPlayerAuthenticated()); }, "true",
       "GameCenterIsPlayerAuthenticated", "false"},
      {"GameCenterLoadAchievements (missing)", voidCall(Tools_GameCenterLoadAchievements), "", "",
       ""},
      {"GameCenterReportAchievement",
       voidCall([] { Tools_GameCenterReportAchievement("ach1", 0.75f); }), "",
       "GameCenterReportAchievement|ach1|0.75", ""},
      {"GameCenterSetPoint", voidCall([] { Tools_GameCenterSetPoint("board", -1234); }), "",
       "GameCenterSetPoint|board|-1234", ""},
      {"GameCenterShowLeaderboards", voidCall([] { Tools_GameCenterShowLeaderboards("board"); }),
       "", "GameCenterShowLeaderboards|board", ""},
      {"FacebookLogin", voidCall([] {
         // Three permissions show that the order and the number of elements survive the trip into
         // a Java array. The next row sends an empty list, which must arrive as an empty array,
         // logged as [].
         Tools_FacebookLogin({"public_profile", "email", "user_friends"}, true);
       }),
       "", "FacebookLogin|[public_profile,email,user_friends]|true", ""},
      {"FacebookLogin (no permissions)", voidCall([] { Tools_FacebookLogin({}, false); }), "",
       "FacebookLogin|[]|false", ""},
      {"FacebookLogout (missing)", voidCall(Tools_FacebookLogout), "", "", ""},
      {"FacebookGetAccountInfo (missing)", voidCall([] { Tools_FacebookGetAccountInfo("id"); }), "",
       "", ""},
      {"FacebookGetFriends", voidCall([] { Tools_FacebookGetFriends("id,name"); }), "",
       "FacebookGetFriends|id,name", ""},
      {"FacebookGetInvitablesFriends",
       voidCall([] { Tools_FacebookGetInvitablesFriends("/me/invitable_friends?fields=a,b"); }), "",
       "FacebookGetInvitablesFriends|/me/invitable_friends?fields=a,b", ""},
      {"FacebookGetAllRequests (missing)", voidCall([] { Tools_FacebookGetAllRequests("x"); }), "",
       "", ""},
      {"FacebookDeleteRequest (missing)", voidCall([] { Tools_FacebookDeleteRequest("r1"); }), "",
       "", ""},
      {"FacebookSendRequest", voidCall([] { Tools_FacebookSendRequest("hi"); }), "",
       "FacebookSendRequest|hi", ""},
      {"FacebookPublishWithGraph (missing)", voidCall([] { Tools_FacebookPublishWithGraph("p"); }),
       "", "", ""},
      {"RefreshStore", voidCall([] {
         // The row is named after the Java method that ends up in the log, which here differs from
         // the name of the bridge function.
         Tools_StoreKitListRequest({"gold1", "gold2"});
       }),
       "", "RefreshStore|[gold1,gold2]", ""},
      {"PurchaseProcess", voidCall([] { Tools_StoreKitProUpgrade("gold1"); }), "",
       "PurchaseProcess|gold1", ""},
      {"SwrveSendEvent", voidCall([] { Tools_SwrveSendEvent("start"); }), "",
       "SwrveSendEvent|start", ""},
      {"SwrveSendEventPayload", voidCall([] {
         // The empty string in the middle must stay an element of its own, or the values would no
         // longer line up with their keys. It shows in the log as two commas in a row: [1,,...].
         Tools_SwrveSendEventPayload("level", {"a", "b", "c"}, {"1", "", kGrin});
       }),
       "", "SwrveSendEventPayload|level|[a,b,c]|[1,," + kGrin + "]", ""},
      {"SwrveUserUpdate", voidCall([] { Tools_SwrveUserUpdate("k", "v"); }), "",
       "SwrveUserUpdate|k|v", ""},
      {"SwrvePurchaseItem", voidCall([] { Tools_SwrvePurchaseItem("item", "gold", 5, 2); }), "",
       "SwrvePurchaseItem|item|gold|5|2", ""},
      {"SwrveCurrencyGiven", voidCall([] { Tools_SwrveCurrencyGiven("gold", 100); }), "",
       "SwrveCurrencyGiven|gold|100", ""},
      {"SwrveGetResources", [] { return Tools_SwrveGetResources("res", "key"); }, "res/key",
       "SwrveGetResources|res|key", ""},
      {"SwrveSetBundleReward", voidCall([] { Tools_SwrveSetBundleReward("b", 3, "i", 4, 1.5f); }),
       "", "SwrveSetBundleReward|b|3|i|4|1.5", ""},
      {"SwrveClearBundleReward", voidCall([] { Tools_SwrveClearBundleReward("b"); }), "",
       "SwrveClearBundleReward|b", ""},
      {"AdjPurchaseEvent", voidCall([] { Tools_AdjPurchaseEvent("tok", 0.99f, "USD"); }), "",
       "AdjPurchaseEvent|tok|0.99|USD", ""},
      {"UpsightSendEventPayload", voidCall([] {
         // Each argument has a different value, so two strings or the two arrays passed in the
         // wrong order would change the logged line.
         Tools_UpsightSendEventPayload("n", "1", "2", "3", "4", "5", {"k1", "k2"}, {"v1", "v2"});
       }),
       "", "UpsightSendEventPayload|n|1|2|3|4|5|[k1,k2]|[v1,v2]", ""},
      {"UpsightRevenue", voidCall([] { Tools_UpsightRevenue(7); }), "", "UpsightRevenue|7", ""},
      {"Init", voidCall(Tools_Init), "", "SetProgressBar\nSetContentView", ""},
  };
}

// An exception is pending per thread, so this speaks only for the calling thread. It looks without
// clearing, and a missing env counts as no exception.
bool pendingException() {
  JNIEnv* env = testjvm::env();
  return env && env->ExceptionCheck();
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    // The answers set here differ from the fallbacks, false and the empty string, so a matching
    // result proves that the value came from Java.
    testactivity::setStaticBool("phone", true);
    testactivity::setStaticBool("fireTV", true);
    testjvm::setStaticString(testactivity::kClass, "obbPath", "/obb/main.obb");
  }
  // This also runs after a test that has already uninstalled the activity itself, so uninstalling
  // twice has to be harmless.
  void TearDown() override { testactivity::uninstall(); }
};

TEST_F(BridgeTest, PresentMethodsAreCalledWithTheirArguments) {
  for (const Case& c : allCalls()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.result);
    EXPECT_FALSE(pendingException());
    // Taking the log has to empty it as well: each row is compared with its own lines only, and
    // leftovers would fail the next row.
    EXPECT_EQ(testactivity::takeLog(), c.logged);
  }
}

TEST_F(BridgeTest, ThrowingMethodsGiveTheirFallbacks) {
  // The log must still match while the methods throw. That tells a fallback given after a throw
  // from one given because the method was never reached.
  testactivity::setStaticBool("throwing", true);
  for (const Case& c : allCalls()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.fallback);
    EXPECT_FALSE(pendingException());
    // Tools_Init goes on to the content view after the progress bar threw.
    EXPECT_EQ(testactivity::takeLog(), c.logged);
  }
}

TEST_F(BridgeTest, WithoutAnActivityEverythingFallsBack) {
  testactivity::uninstall();
  for (const Case& c : allCalls()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.fallback);
  }
  // One look after the loop is enough, since no row may reach Java and anything logged by any of
  // them would still be there.
  EXPECT_EQ(testactivity::takeLog(), "");
  int fd = -1, start = -1, length = -1;
  jobject file = nullptr;
  EXPECT_FALSE(Tools_OpenAssetFile("a.bin", fd, start, length, file));
  EXPECT_EQ(file, nullptr);
}

TEST_F(BridgeTest, AnExceptionLeftByOthersDoesNotStopTheCall) {
  JNIEnv* env = testjvm::env();
  jclass cls = env->FindClass("java/lang/IllegalStateException");
  ASSERT_NE(cls, nullptr);
  // The exception stays pending on this thread when the bridge is entered. DeleteLocalRef is among
  // the few JNI functions allowed in that state. The call below must still return the real answer,
  // and nothing may be pending after it.
  env->ThrowNew(cls, "left over");
  env->DeleteLocalRef(cls);
  EXPECT_EQ(Tools_GetAndroidId(), "android-id-42");
  EXPECT_FALSE(pendingException());
}

// Nothing the bridge made for a call stays referenced afterwards: arguments,
// arrays and their elements, results and thrown exceptions are collectable.
TEST_F(BridgeTest, CallsLeaveNoReferencesBehind) {
  // Both passes are needed because a throw leaves the normal path early, where a reference could
  // be left undeleted, and adds the exception object itself. Clearing first keeps the earlier pass
  // out of the count.
  for (bool throwing : {false, true}) {
    SCOPED_TRACE(throwing ? "throwing" : "answering");
    testactivity::setStaticBool("throwing", throwing);
    testactivity::clearTracked();
    for (const Case& c : allCalls()) c.call();
    EXPECT_EQ(testactivity::liveTracked(), 0);
  }
}

class AssetFileTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    path = dir.file("package.bin");
    // Each byte is the hex digit of its own offset, so the text read back tells where reading
    // began: start 3 and length 5 must give "34567".
    testsupport::writeFile(path, "0123456789abcdef");
    // Each line reads name, path, start and length, split by bars.
    testactivity::serve("data.bin|" + path + "|3|5\nthrow.bin|" + path + "|0|1\n");
  }
  testsupport::TempDir dir;
  std::string path;
};

TEST_F(AssetFileTest, OpenGivesOwnDescriptorAndAHandleThatOutlivesTheFrame) {
  int fd = -1, start = -1, length = -1;
  jobject file = nullptr;
  {
    // As if called from inside a native method: its local frame ends here.
    testjvm::LocalFrame frame;
    ASSERT_TRUE(Tools_OpenAssetFile("data.bin", fd, start, length, file));
  }
  EXPECT_EQ(start, 3);
  EXPECT_EQ(length, 5);
  JNIEnv* env = testjvm::env();
  ASSERT_NE(file, nullptr);
  // A local reference would have died with the frame above, so the handle has to be a global one,
  // which lives until Tools_CloseAssetFile releases it.
  EXPECT_EQ(env->GetObjectRefType(file), JNIGlobalRefType);
  jclass cls = env->GetObjectClass(file);
  EXPECT_EQ(env->GetLongField(file, env->GetFieldID(cls, "nLength", "J")), 5);
  env->DeleteLocalRef(cls);

  char buf[5] = {};
  // The descriptor is for the whole package, not just the asset, so the caller has to apply start
  // itself. pread takes the offset directly and does not depend on the file position.
  ASSERT_EQ(pread(fd, buf, 5, start), 5);
  EXPECT_EQ(std::string(buf, 5), "34567");
  // The descriptor is ours: closing it leaves the Java side's open.
  EXPECT_EQ(close(fd), 0);
  EXPECT_EQ(testactivity::liveTracked(), 2);  // the handle and its descriptor
  Tools_CloseAssetFile(file);
  EXPECT_EQ(testactivity::liveTracked(), 0);
  EXPECT_FALSE(pendingException());
}

TEST_F(AssetFileTest, MissingOrThrowingGivesFalse) {
  for (const char* name : {"missing.bin", "throw.bin"}) {
    SCOPED_TRACE(name);
    int fd = -1;
    int start = 0, length = 0;
    jobject file = nullptr;
    EXPECT_FALSE(Tools_OpenAssetFile(name, fd, start, length, file));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(fd, -1);
    EXPECT_FALSE(pendingException());
    // The logged name shows that both requests did reach Java, so false comes from the answer
    // there and not from a missing activity.
    EXPECT_EQ(testactivity::takeLog(), std::string("OpenAndroidFile|") + name);
  }
  EXPECT_EQ(testactivity::liveTracked(), 0);
}

// The start and the length are reported as int: Java longs outside that
// range are refused, with no descriptor and no handle handed out.
TEST_F(AssetFileTest, OffsetsOutsideTheIntRangeAreRefused) {
  // Some values would look valid if they were merely cut to 32 bits: 4294967301 is 2^32 + 5 and
  // would become 5, and -9223372036854775808 would become 0. The range has to be checked on the
  // long. 2147483647 is the largest value accepted.
  struct Case {
    const char* start;
    const char* length;
    bool ok;
  } cases[] = {
      {"0", "-1", false},        {"0", "2147483648", false}, {"0", "4294967301", false},
      {"-1", "5", false},        {"2147483648", "5", false}, {"-9223372036854775808", "1", false},
      {"0", "2147483647", true}, {"2147483647", "0", true},  {"3", "5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.length);
    testactivity::serve("x.bin|" + path + "|" + c.start + "|" + c.length + "\n");
    // -7 occurs in no row, so finding it afterwards proves that a refused call left both outputs
    // untouched.
    int fd = -1, start = -7, length = -7;
    jobject file = nullptr;
    // This has to stop the test on a mismatch, because the branches below rely on ok to decide
    // whether there is a descriptor to close.
    ASSERT_EQ(Tools_OpenAssetFile("x.bin", fd, start, length, file), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::to_string(start), c.start);
      EXPECT_EQ(std::to_string(length), c.length);
      close(fd);
      Tools_CloseAssetFile(file);
    } else {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(file, nullptr);
      EXPECT_EQ(start, -7);
      EXPECT_EQ(length, -7);
    }
  }
  // Refused opens count here too: the Java objects made before the range check must be released,
  // though the caller got no handle.
  EXPECT_EQ(testactivity::liveTracked(), 0);
}

TEST_F(AssetFileTest, CallsFromAnotherThread) {
  std::string agent, bundle;
  bool fireTV = false, opened = false;
  std::string bytes;
  // The worker is a plain native thread that this test never attaches to the JVM. It only stores
  // results in the locals above, and they are checked after join, when it can no longer write
  // them.
  std::thread worker([&] {
    agent = ToolsGetUserAgent();
    bundle = Tools_GetBundleString("k");
    fireTV = Tools_IsFireTV();
    Tools_FacebookLogin({"x", "y"}, true);
    int fd = -1, start = 0, length = 0;
    jobject file = nullptr;
    opened = Tools_OpenAssetFile("data.bin", fd, start, length, file);
    if (opened) {
      char buf[5];
      if (pread(fd, buf, 5, start) == 5) bytes.assign(buf, 5);
      close(fd);
      Tools_CloseAssetFile(file);
    }
  });
  worker.join();
  EXPECT_EQ(agent, "Agent/1.0 " + kGrin);
  EXPECT_EQ(bundle, "bundle:k");
  EXPECT_TRUE(fireTV);
  EXPECT_TRUE(opened);
  EXPECT_EQ(bytes, "34567");
  // The calls come from one thread, so their log order is fixed and can be compared as a single
  // string.
  EXPECT_EQ(testactivity::takeLog(),
            "GetUserAgent\nGetBundleString|k\nIsFireTV\nFacebookLogin|[x,y]|true\n"
            "OpenAndroidFile|data.bin");
  EXPECT_EQ(testactivity::liveTracked(), 0);
}

}  // namespace
