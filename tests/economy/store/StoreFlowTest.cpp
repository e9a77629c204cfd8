// A purchase from the press to the credit over the desktop store in the
// test JVM: local prices, the saved purchase on disk before the store is
// asked, and the answer from a Java thread credited on the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "tests/economy/store/StoreTestSupport.h"
#include "tests/support/jvm/TestJvm.h"

namespace storetest {
namespace {

using Flow = StoreFixture;

std::vector<Kivo::KivoString> Prices(Kivo::StoreKitFlow* flow) {
  std::vector<Kivo::KivoString> out;
  for (int i = 0; i < 6; ++i) out.push_back(flow->GetLocalPriceByIndex(i));
  return out;
}

std::string gSavedBeforeAsked;
testsupport::DesktopBench* gBench = nullptr;

TEST_F(Flow, ABundleIsSavedBeforeTheStoreIsAskedAndCreditedOnceOnTheNextFrame) {
  flow->CleanProducts();
  for (int n = 1; n <= 6; ++n) flow->AddProduct(Bundle(n));
  EXPECT_FALSE(flow->IsRefreshed());
  EXPECT_EQ(Prices(flow), std::vector<Kivo::KivoString>(6, L"nil"));
  Frame();
  flow->GetProductsDetail();
  EXPECT_TRUE(flow->IsRefreshed());
  EXPECT_EQ(Prices(flow), (std::vector<Kivo::KivoString>{L"$0.99", L"2,99 €", L"$4.99", L"9,99 €",
                                                          L"$19.99", L"49,99 €"}));

  // Each save of the profile file notes whether the store was already asked.
  gBench = &bench;
  gSavedBeforeAsked.clear();
  GamePlay::PlayerProfile::SetSaveStepHook([](GamePlay::PlayerProfile::SaveStep step) {
    if (step != GamePlay::PlayerProfile::SaveStep::Written) return;
    const bool asked = gBench->log().find("PurchaseProcess coins.pack.3") != std::string::npos;
    gSavedBeforeAsked += asked ? "after;" : "before;";
  });
  const int coins = profile->GetCoins();
  Buy(3);
  GamePlay::PlayerProfile::SetSaveStepHook(nullptr);
  EXPECT_EQ(gSavedBeforeAsked, "before;");
  EXPECT_EQ(SavedBundleOnDisk(), "coins.pack.3");
  EXPECT_NE(bench.log().find("PurchaseProcess coins.pack.3"), std::string::npos);
  EXPECT_TRUE(log.contains("PurchaseProcces coins.pack.3"));
  EXPECT_TRUE(flow->mInProgress);

  // The store's own answer for this product is a cancel; a finish from a
  // Java thread comes in the same frame and wins.
  AnswerFromJavaThread("IAP_FINISH", "coins.pack.3");
  EXPECT_EQ(profile->GetCoins(), coins) << "nothing credited off the frame";
  Frame();
  EXPECT_FALSE(flow->mInProgress);
  EXPECT_EQ(profile->GetCoins(), coins + BundleCoins(3));
  EXPECT_EQ(triggers.events, std::vector<TriggerEvent>{9});
  EXPECT_EQ(listener.heard, std::vector<std::string>{"success"});
  EXPECT_EQ(hud.refreshed, 1);
  EXPECT_EQ(profile->GetPurchaseBundle(), "");
  EXPECT_EQ(SavedBundleOnDisk(), "");
  EXPECT_EQ(CoinsOnDisk(), coins + BundleCoins(3));
  EXPECT_TRUE(profile->IsPaying());

  // Later frames and a repeated answer change nothing.
  AnswerFromJavaThread("IAP_FINISH", "coins.pack.3");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(profile->GetCoins(), coins + BundleCoins(3));
  EXPECT_EQ(triggers.events.size(), 1u);
  EXPECT_TRUE(log.contains("nothing credited: finished \"coins.pack.3\", saved \"\""));
}

// The answers may race the frame from another thread; each is taken whole
// by one frame and a purchase is credited once.
TEST_F(Flow, AnswersHammeredFromAJavaThreadCreditOnce) {
  Frame();
  const int coins = profile->GetCoins();
  Buy(1);
  std::thread java([] {
    JNIEnv* env = testjvm::env();
    ASSERT_NE(env, nullptr);
    for (int i = 0; i < 2000; ++i) {
      testjvm::LocalFrame frame;
      const char* status = i % 3 == 0 ? "IAP_FINISH" : i % 3 == 1 ? "IAP_FAILED" : "IAP_CANCEL";
      MIAPInterface::getInstance()->_setRequestPurchaseData(status, "coins.pack.1");
    }
  });
  for (int i = 0; i < 500; ++i) flow->Update(1.0f / 60.0f);
  java.join();
  Frame();
  EXPECT_EQ(profile->GetCoins(), coins + BundleCoins(1));
  EXPECT_EQ(triggers.events, std::vector<TriggerEvent>{9});
  ASSERT_FALSE(listener.heard.empty());
  EXPECT_EQ(listener.heard.size(), 1u) << "one-shot listener";
  EXPECT_EQ(SavedBundleOnDisk(), "");
}

}  // namespace
}  // namespace storetest
