// Bridge calls from native threads while Java kills and makes the activity
// again, through the library's own init and kill natives, under -Xcheck:jni.
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "halvex/android/Bridge.h"
#include "tests/support/jvm/TestJvm.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityInit(JNIEnv*,
                                                                                   jobject);
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityKill(JNIEnv*,
                                                                                   jobject);
}

namespace {

constexpr const char* kChurnClass = "com/halvex/test/ChurnActivity";

// What each call answers with the activity, and without one.
struct Answers {
  int withActivity = 0;
  int without = 0;
  std::vector<std::string> wrong;
  void count(bool present, bool fallback, const char* what) {
    if (present)
      ++withActivity;
    else if (fallback)
      ++without;
    else
      wrong.push_back(what);
  }
};

// Every kind of call: instance methods with and without arguments, string
// results and arrays, and the static method looked up on the activity's
// class.
void callAll(Answers& a) {
  const std::string name = Tools_GetDeviceName();
  a.count(name == "churn device", name.empty(), "GetDeviceName");
  const bool internet = Tools_IsInternet();
  a.count(internet, !internet, "IsInternet");
  const float magnitude = Tools_GetScreenMagnitude();
  a.count(magnitude == 4.5f, magnitude == 0.0f, "GetScreenMagnitude");
  const bool fireTV = Tools_IsFireTV();
  a.count(fireTV, !fireTV, "IsFireTV");
  const std::string bundle = Tools_GetBundleString("k");
  a.count(bundle == "bundle:k", bundle.empty(), "GetBundleString");
  Tools_SwrveSendEventPayload("event", {"a", "b"}, {"1", "2"});
}

class ActivityChurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    JNIEnv* env = testjvm::env();
    cls_ = testjvm::findClass(kChurnClass);
    ASSERT_NE(cls_, nullptr);
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeHalvexActivityInit"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityInit)},
        {const_cast<char*>("nativeHalvexActivityKill"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityKill)},
    };
    ASSERT_EQ(env->RegisterNatives(cls_, natives, 2), JNI_OK) << testjvm::takeException();
  }
  void TearDown() override {
    if (cls_) testjvm::env()->DeleteLocalRef(cls_);
  }

  // Runs the Java side's churn on this thread; answers how many times it
  // recreated the activity.
  int churn(int times) {
    JNIEnv* env = testjvm::env();
    jmethodID method = env->GetStaticMethodID(cls_, "churn", "(I)I");
    EXPECT_NE(method, nullptr) << testjvm::takeException();
    if (!method) return 0;
    const jint n = env->CallStaticIntMethod(cls_, method, jint(times));
    EXPECT_EQ(testjvm::takeException(), "");
    return n;
  }
  void stopChurn() {
    JNIEnv* env = testjvm::env();
    testjvm::LocalFrame frame;
    jclass cls = testjvm::findClass(kChurnClass);
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "stop", "Z"), JNI_TRUE);
  }

  jclass cls_ = nullptr;
};

TEST_F(ActivityChurnTest, ThreadsCallWhileTheActivityIsRecreated) {
  constexpr int kThreads = 4, kRounds = 500;
  std::atomic<int> ready{0}, running{kThreads};
  std::vector<Answers> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      Answers& a = answers[t];
      callAll(a);
      ++ready;
      // The rounds count from the first call that found an activity, and
      // the churn goes on until every thread has made them all.
      while (a.withActivity == 0) callAll(a);
      for (int round = 0; round < kRounds; ++round) callAll(a);
      if (--running == 0) stopChurn();
    });
  // Every thread is calling before the first activity comes.
  while (ready < kThreads) std::this_thread::yield();
  EXPECT_GE(churn(2000), 2000);
  for (std::thread& t : threads) t.join();

  for (const Answers& a : answers) {
    EXPECT_EQ(a.wrong, std::vector<std::string>{});
    EXPECT_GT(a.without, 0);  // at least the calls before the first activity
    EXPECT_GT(a.withActivity, 0);
  }
  // Afterwards there is no activity: every call falls back.
  Answers after;
  callAll(after);
  EXPECT_EQ(after.withActivity, 0);
  EXPECT_TRUE(after.wrong.empty());
}

TEST_F(ActivityChurnTest, KillTwiceAndInitReplacing) {
  JNIEnv* env = testjvm::env();
  testjvm::LocalFrame frame;
  jmethodID init = env->GetMethodID(cls_, "<init>", "()V");
  jobject first = env->NewObject(cls_, init);
  jobject second = env->NewObject(cls_, init);
  ASSERT_TRUE(first && second);
  Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityInit(env, first);
  jobject held = BridgeNewActivityRef(env);
  EXPECT_TRUE(env->IsSameObject(held, first));
  env->DeleteLocalRef(held);
  // A second init replaces the first.
  Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityInit(env, second);
  held = BridgeNewActivityRef(env);
  EXPECT_TRUE(env->IsSameObject(held, second));
  env->DeleteLocalRef(held);
  EXPECT_EQ(Tools_GetDeviceName(), "churn device");
  Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityKill(env, second);
  EXPECT_EQ(BridgeNewActivityRef(env), nullptr);
  // The second kill finds nothing.
  Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityKill(env, second);
  EXPECT_EQ(BridgeNewActivityRef(env), nullptr);
  EXPECT_EQ(Tools_GetDeviceName(), "");
}

}  // namespace
