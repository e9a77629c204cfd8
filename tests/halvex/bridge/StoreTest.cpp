// The store facade and the activity natives that answer it, against the
// bridge's test activity: what the Java side is asked, what the handler
// hears, and that answers from Java threads wait for the frame.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "halvex/android/MIAPInterface.h"
#include "halvex/android/Natives.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/display/MDisplay.h"
#include "host/JniHelper.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/support/TestSupport.h"

namespace {

// Each answer is flattened to "status|data", so a whole exchange compares as one vector of
// strings, order included. An answer with both parts empty is heard as "|", which keeps it
// distinct from no answer at all.
struct RecordingHandler : MIAPHandler {
  std::vector<std::string> heard;
  void onRequestFinished(const std::string& status, const std::string& data) override {
    heard.push_back(status + "|" + data);
  }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    // Calls left in the queue by earlier code run here; otherwise they would reach this case's
    // handler and upset the exact pending() count.
    MMainThreadQueue::drain();
    store = MIAPInterface::getInstance();
  }
  void TearDown() override {
    // The queue is emptied while the store, the handler and the activity are all still in place,
    // because queued answers end in calls on the store and the handler.
    MMainThreadQueue::drain();
    MIAPInterface::cleanup();
    testactivity::uninstall();
  }
  MIAPInterface* store = nullptr;
  RecordingHandler handler;
  testsupport::LogCapture log;
};

// An id moves from unknown to awaited to described. Only the first step asks the activity: the
// second lookup still finds nothing, yet logs nothing. takeLog empties the log as it reads, so
// each expectation covers just the calls since the one before.
TEST_F(StoreTest, DetailsAreAskedForOnce) {
  EXPECT_EQ(store->getProductDetails("gold1"), nullptr);
  EXPECT_EQ(testactivity::takeLog(), "RefreshStore|[gold1]");
  EXPECT_EQ(store->getProductDetails("gold1"), nullptr);
  EXPECT_EQ(testactivity::takeLog(), "");

  store->_setProductDetailsData(R"({"id": "gold1", "title": "Gold", "price": 0.99})");
  const MIAPProduct* p = store->getProductDetails("gold1");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->price, "0.99");
  EXPECT_EQ(testactivity::takeLog(), "");

  // Forgotten ids are asked for again.
  store->cleanProductDetails();
  // The awaited mark goes along with the description. If it stayed, this lookup would return null
  // without a new RefreshStore and the id could never be described again.
  EXPECT_EQ(store->getProductDetails("gold1"), nullptr);
  EXPECT_EQ(testactivity::takeLog(), "RefreshStore|[gold1]");
}

// A description is filed under the id it carries. The second case has none, so it is looked up
// under the default text itself. Missing texts get a "... is not defined" default, but priceUSD
// stays empty, and a price that is not a number becomes "0".
TEST_F(StoreTest, DescriptionsFillTheirDefaults) {
  struct Case {
    const char* json;
    const char* id;
    // The price is text made from a JSON number with six significant digits at most: 0.99 stays
    // "0.99", while 1000000 comes out as "1e+06".
    std::vector<std::string> fields;  // price, title, description, locale, USD
  } cases[] = {
      {R"({"id": "a", "price": 1000000, "title": "T", "description": "D", "priceLocale": "de_DE",
           "priceUSD": "1.5"})",
       "a",
       {"1e+06", "T", "D", "de_DE", "1.5"}},
      {R"({/* a comment */ "price": 0.99})",
       "productID is not defined",
       {"0.99", "title is not defined", "description is not defined", "priceLocale is not defined",
        ""}},
      // Members of the wrong type count as missing.
      {R"({"id": "b", "price": "cheap", "title": 5, "priceUSD": []})",
       "b",
       {"0", "title is not defined", "description is not defined", "priceLocale is not defined",
        ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    store->_setProductDetailsData(c.json);
    const MIAPProduct* p = store->getProductDetails(c.id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->productId, c.id);
    EXPECT_EQ(
        (std::vector<std::string>{p->price, p->title, p->description, p->priceLocale, p->priceUSD}),
        c.fields);
  }
  // Text that is not a JSON object leaves everything as it was.
  store->_setProductDetailsData("{ broken");
  store->_setProductDetailsData(R"(["id", "c"])");
  // The brackets balance and the object names id "c", so this text is well formed. What keeps it
  // out is its depth: 1001 arrays inside one object.
  store->_setProductDetailsData(R"({"id": "c", "x": )" + std::string(1001, '[') +
                                std::string(1001, ']') + "}");
  EXPECT_EQ(store->getProductDetails("c"), nullptr);
}

// Callers may keep the pointer across a new description of the same id. The address must not
// change, and the new price must be readable through the old pointer.
TEST_F(StoreTest, ANewDescriptionUpdatesTheProductInPlace) {
  store->_setProductDetailsData(R"({"id": "gold1", "price": 0.99})");
  const MIAPProduct* held = store->getProductDetails("gold1");
  ASSERT_NE(held, nullptr);
  store->_setProductDetailsData(R"({"id": "gold1", "price": 1.99})");
  EXPECT_EQ(store->getProductDetails("gold1"), held);
  EXPECT_EQ(held->price, "1.99");
}

TEST_F(StoreTest, PurchasesNeedAHandlerAndAKnownId) {
  EXPECT_FALSE(store->canMakePurchases());
  // This lookup makes gold1 awaited. Its RefreshStore line is then thrown away, so the next
  // expectation sees only what requestPurchase does.
  store->getProductDetails("gold1");
  testactivity::takeLog();
  store->requestPurchase("gold1");
  EXPECT_EQ(testactivity::takeLog(), "");  // no handler: nothing starts

  store->setIAPHandler(&handler);
  EXPECT_TRUE(store->canMakePurchases());
  // Awaited but not yet described is enough.
  store->requestPurchase("gold1");
  EXPECT_EQ(testactivity::takeLog(), "PurchaseProcess|gold1");
  EXPECT_TRUE(handler.heard.empty());

  // An id that was never looked up does not get as far as the activity. The handler hears the
  // failure during the call itself, with empty data, and no drain is needed.
  store->requestPurchase("never-asked");
  EXPECT_EQ(testactivity::takeLog(), "");
  EXPECT_EQ(handler.heard, std::vector<std::string>{"IAP_FAILED|"});
  EXPECT_TRUE(log.contains("ERROR! requestPurchase productID not found details!"));

  // Called directly on the store, the answer reaches the handler at once. Only the natives put the
  // queue in between.
  store->_setRequestPurchaseData("IAP_CANCEL", "gold1");
  EXPECT_EQ(handler.heard.back(), "IAP_CANCEL|gold1");
}

// The callbacks are plain function pointers and cannot capture the fixture, so both write to this
// global. Sharing one vector also shows the order between the two sources. The case using it
// clears it first.
std::vector<std::string> gMessages;
void onFacebook(const char* text) { gMessages.push_back(std::string("fb:") + text); }
void onSwrve(const char* text) { gMessages.push_back(std::string("swrve:") + text); }

// The natives may be called on any Java thread; what they carry reaches the
// game on the next frame, in the order it came.
TEST_F(StoreTest, NativeAnswersArriveAtTheNextFrameInOrder) {
  store->setIAPHandler(&handler);
  gMessages.clear();
  // The getters return references to the callback slots, so assigning through them installs the
  // functions. The slots outlive the case and are set back to null at its end.
  MDisplay::getZURFaceBookCallBack() = onFacebook;
  MDisplay::getZURSwrveCallBack() = onSwrve;
  // This character takes four bytes in UTF-8, but JNI's modified UTF-8 writes it as two surrogates
  // of three bytes each. The title compares equal only if both directions convert properly.
  const std::string grin = "\xF0\x9F\x98\x80";

  std::thread java([&] {
    JNIEnv* env = testjvm::env();
    // A failed ASSERT returns from this lambda only, not from the test. The queue would then stay
    // empty and the pending() check below would fail as well.
    ASSERT_NE(env, nullptr);
    testjvm::LocalFrame frame;
    auto s = [env](const std::string& utf8) { return host::JniHelper::newStringUTF8(env, utf8); };
    Java_com_halvex_lib_HalvexActivity_nativeSetProductDetailsData(
        env, nullptr, s(R"({"id": "gold1", "title": "Gold )" + grin + R"(", "price": 0.99})"));
    Java_com_halvex_lib_HalvexActivity_nativeFacebookMessage(env, nullptr, s("login ok"));
    Java_com_halvex_lib_HalvexActivity_nativeSetRequestPurchaseData(env, nullptr, s("IAP_FINISH"),
                                                                    s("gold1"));
    Java_com_halvex_lib_HalvexActivity_nativeSwrveMessage(env, nullptr, s("campaign"));
    // Null strings must be accepted: they arrive as empty ones, which the handler records as "|".
    Java_com_halvex_lib_HalvexActivity_nativeSetRequestPurchaseData(env, nullptr, nullptr, nullptr);
  });
  java.join();
  // Besides showing that nothing has arrived yet, this lookup asks the activity for gold1. The
  // takeLog a few lines down discards that request.
  EXPECT_EQ(store->getProductDetails("gold1"), nullptr);
  EXPECT_TRUE(handler.heard.empty());
  EXPECT_TRUE(gMessages.empty());
  // One entry for each of the five native calls; join() has made sure that the thread is done
  // adding.
  EXPECT_EQ(MMainThreadQueue::pending(), 5u);
  testactivity::takeLog();

  MMainThreadQueue::drain();
  const MIAPProduct* p = store->getProductDetails("gold1");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->title, "Gold " + grin);
  EXPECT_EQ(handler.heard, (std::vector<std::string>{"IAP_FINISH|gold1", "|"}));
  EXPECT_EQ(gMessages, (std::vector<std::string>{"fb:login ok", "swrve:campaign"}));
  EXPECT_EQ(MMainThreadQueue::pending(), 0u);
  MDisplay::getZURFaceBookCallBack() = nullptr;
  MDisplay::getZURSwrveCallBack() = nullptr;
}

}  // namespace
