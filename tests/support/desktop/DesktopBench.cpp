/*
 * Drives a Java activity over JNI, one frame at a time. start() binds the natives, builds the
 * activity from parsed run options and hands it to the bridge. frame() and end() ask the bridge
 * for it again, returning false when there is none, and drain the main-thread queue after the Java
 * call so that what it queued runs before they return. Java exceptions met on the way become test
 * failures.
 */
#include "tests/support/desktop/DesktopBench.h"

#include <gtest/gtest.h>
#include <jni.h>

#include "halvex/android/Bridge.h"
#include "halvex/android/Natives.h"
#include "halvex/core/MMainThreadQueue.h"
#include "host/Clock.h"
#include "tests/support/jvm/TestJvm.h"

namespace testsupport {

namespace {

constexpr const char* kActivity = "com/halvex/lib/HalvexActivity";

bool bindNatives(JNIEnv* env, jclass cls) {
  static const JNINativeMethod natives[] = {
      {const_cast<char*>("nativeSetProductDetailsData"),
       const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(Java_com_halvex_lib_HalvexActivity_nativeSetProductDetailsData)},
      {const_cast<char*>("nativeSetRequestPurchaseData"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(Java_com_halvex_lib_HalvexActivity_nativeSetRequestPurchaseData)},
      {const_cast<char*>("nativeFacebookMessage"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(Java_com_halvex_lib_HalvexActivity_nativeFacebookMessage)},
  };
  // The count must match the table above. A name or signature the Java class does not declare
  // makes the registration fail, and start() with it.
  return env->RegisterNatives(cls, natives, 3) == 0;
}

}  // namespace

DesktopBench::~DesktopBench() {
  // Queued work runs while the activity and the manual clock are still in place.
  MMainThreadQueue::drain();
  if (clocks_) {
    host::Clock::setWallEpoch(0);
    host::Clock::setManual(false);
  }
  if (JNIEnv* env = testjvm::env()) BridgeSetActivity(env, nullptr);
}

bool DesktopBench::makeContent() {
  return runContentScript("make_social_content.py", assets.path()) == 0;
}

bool DesktopBench::start(const std::vector<std::string>& extra) {
  JNIEnv* env = testjvm::env();
  if (!env) return false;
  testjvm::LocalFrame local;
  jclass cls = testjvm::findClass(kActivity);
  jclass options = testjvm::findClass("com/halvex/host/RunOptions");
  jclass string = env->FindClass("java/lang/String");
  // Binding comes before the activity is built, so its constructor can already call the natives.
  if (!cls || !options || !string || !bindNatives(env, cls)) return false;
  std::vector<std::string> args = {"--assets", assets.path(), "--app-data", appData.path()};
  args.insert(args.end(), extra.begin(), extra.end());
  jobjectArray argv = env->NewObjectArray(jsize(args.size()), string, nullptr);
  for (size_t i = 0; i < args.size(); ++i)
    env->SetObjectArrayElement(argv, jsize(i), env->NewStringUTF(args[i].c_str()));
  jmethodID parse = env->GetStaticMethodID(options, "parse",
                                           "([Ljava/lang/String;)Lcom/halvex/host/RunOptions;");
  jobject opts = parse ? env->CallStaticObjectMethod(options, parse, argv) : nullptr;
  // No other JNI call may be made while an exception is pending, so a parse failure is taken here,
  // before the constructor lookup.
  if (env->ExceptionCheck()) {
    ADD_FAILURE() << testjvm::takeException(env);
    return false;
  }
  jmethodID init = env->GetMethodID(cls, "<init>", "(Lcom/halvex/host/RunOptions;)V");
  jobject activity = opts && init ? env->NewObject(cls, init, opts) : nullptr;
  if (!activity) {
    ADD_FAILURE() << testjvm::takeException(env);
    return false;
  }
  BridgeSetActivity(env, activity);
  // Numbering restarts with each activity, so its first frame is number 1 again.
  frames_ = 0;
  return true;
}

void DesktopBench::clocksOnFrames(time_t epoch) {
  clocks_ = true;
  host::Clock::setManual(true);
  host::Clock::setWallEpoch(epoch);
}

bool DesktopBench::frame() {
  // The first frame runs at the starting time: after frame 61 the clock has moved 60 steps, 1000
  // ms.
  if (clocks_ && frames_ > 0) host::Clock::advance(1000.0 / 60.0);
  JNIEnv* env = testjvm::env();
  testjvm::LocalFrame local;
  jobject activity = BridgeNewActivityRef(env);
  if (!activity) return false;
  jmethodID step = env->GetMethodID(env->GetObjectClass(activity), "servicesFrame", "(J)Z");
  bool delivered = step && env->CallBooleanMethod(activity, step, jlong(++frames_));
  std::string thrown = testjvm::takeException(env);
  if (!thrown.empty()) ADD_FAILURE() << thrown;
  // Runs even after a throw, so work queued before it is not left for a later frame.
  MMainThreadQueue::drain();
  return delivered;
}

bool DesktopBench::end() {
  JNIEnv* env = testjvm::env();
  testjvm::LocalFrame local;
  jobject activity = BridgeNewActivityRef(env);
  if (!activity) return false;
  jmethodID end = env->GetMethodID(env->GetObjectClass(activity), "endServices", "()Z");
  bool ended = end && env->CallBooleanMethod(activity, end);
  std::string thrown = testjvm::takeException(env);
  if (!thrown.empty()) ADD_FAILURE() << thrown;
  MMainThreadQueue::drain();
  return ended;
}

std::string DesktopBench::log() const { return readFile(appData.file("desktop_services.log")); }

}  // namespace testsupport
