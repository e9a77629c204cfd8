// The bridge tests' Java activity (java/com/halvex/test/BridgeTestActivity):
// made the bridge's activity, told what to answer, and asked what it was
// called with.
#pragma once

#include <jni.h>

#include <string>

#include "halvex/android/Bridge.h"
#include "tests/support/jvm/TestJvm.h"

namespace testactivity {

constexpr const char* kClass = "com/halvex/test/BridgeTestActivity";

inline void setStaticBool(const char* field, bool value) {
  JNIEnv* env = testjvm::env();
  jclass cls = testjvm::findClass(kClass);
  if (!env || !cls) return;
  jfieldID f = env->GetStaticFieldID(cls, field, "Z");
  if (f) env->SetStaticBooleanField(cls, f, value ? JNI_TRUE : JNI_FALSE);
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
}

inline int callStaticInt(const char* method) {
  JNIEnv* env = testjvm::env();
  jclass cls = testjvm::findClass(kClass);
  if (!env || !cls) return -1;
  int r = -1;
  jmethodID m = env->GetStaticMethodID(cls, method, "()I");
  if (m) r = env->CallStaticIntMethod(cls, m);
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
  return r;
}

inline void callStaticVoid(const char* method) {
  JNIEnv* env = testjvm::env();
  jclass cls = testjvm::findClass(kClass);
  if (!env || !cls) return;
  jmethodID m = env->GetStaticMethodID(cls, method, "()V");
  if (m) env->CallStaticVoidMethod(cls, m);
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
}

// What the activity recorded since the last call, one call a line.
inline std::string takeLog() {
  std::string log = testjvm::getStaticString(kClass, "log");
  testjvm::setStaticString(kClass, "log", "");
  return log;
}

// How many objects the activity received or handed out are still held.
inline int liveTracked() { return callStaticInt("liveTracked"); }
inline void clearTracked() { callStaticVoid("clearTracked"); }

// Files OpenAndroidFile serves: lines "name|file|start|length".
inline void serve(const std::string& table) { testjvm::setStaticString(kClass, "assets", table); }

// A new activity object as the bridge's activity (a global reference), with
// the default answers.
inline bool install() {
  JNIEnv* env = testjvm::env();
  jclass cls = testjvm::findClass(kClass);
  if (!env || !cls) return false;
  jmethodID init = env->GetMethodID(cls, "<init>", "()V");
  jobject object = init ? env->NewObject(cls, init) : nullptr;
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
  if (!object) return false;
  BridgeSetActivity(env, object);
  env->DeleteLocalRef(object);
  setStaticBool("throwing", false);
  setStaticBool("phone", false);
  setStaticBool("fireTV", false);
  setStaticBool("internet", true);
  testjvm::setStaticString(kClass, "obbPath", "");
  serve("");
  takeLog();
  clearTracked();
  return true;
}

inline void uninstall() { BridgeSetActivity(testjvm::env(), nullptr); }

}  // namespace testactivity
