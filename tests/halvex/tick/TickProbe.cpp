// Natives of the tick test's probe class: what the recording application saw,
// and a way to make the display report quit.
#include <jni.h>

#include "halvex/resource/MResource.h"
#include "host/Director.h"
#include "host/JniHelper.h"
#include "tests/support/fakes/FakeApplication.h"

extern "C" {

JNIEXPORT jstring JNICALL Java_com_halvex_lib_TickProbe_calls(JNIEnv* env, jclass) {
  std::string joined;
  for (const std::string& c : testsupport::FakeApplication::calls) {
    if (!joined.empty()) joined += ",";
    joined += c;
  }
  return env->NewStringUTF(joined.c_str());
}

JNIEXPORT void JNICALL Java_com_halvex_lib_TickProbe_requestQuit(JNIEnv*, jclass) {
  host::Director::getInstance()->end();
}

JNIEXPORT jboolean JNICALL Java_com_halvex_lib_TickProbe_resourceExists(JNIEnv*, jclass,
                                                                        jstring path) {
  std::string p = host::JniHelper::jstring2string(path);
  return MResource::fileExists(p.c_str());
}

}  // extern "C"
