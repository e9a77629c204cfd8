// The host's natives of com.halvex.host.HostRenderer: surface, window events,
// input, clock, screenshots, pause/resume, paths and log. The engine's own
// renderer natives (nativeInit, nativeSizeChanged, MyTick) live in the engine.
#include <android/log.h>
#include <android/log_desktop.h>
#include <jni.h>

#include <cstdlib>
#include <string>

#include "host/Application.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/Input.h"
#include "host/JniHelper.h"
#include "host/Surface.h"

namespace {

// Through the caller's environment: these natives work before the VM is handed to the helper.
std::string str(JNIEnv* env, jstring s) { return host::JniHelper::jstring2string(s, env); }

}  // namespace

// The VM finds these functions by symbol name, so the prefix must match the Java package and
// class, and extern "C" keeps C++ from mangling it. HOST_NATIVE(void, nativeSwap) defines
// Java_com_halvex_host_HostRenderer_nativeSwap.
#define HOST_NATIVE(ret, name) \
  extern "C" JNIEXPORT ret JNICALL Java_com_halvex_host_HostRenderer_##name

HOST_NATIVE(jboolean, nativeCreateSurface)
(JNIEnv* env, jclass, jint width, jint height, jboolean headless, jstring title) {
  return host::Surface::create(width, height, headless == JNI_TRUE, str(env, title)) ? JNI_TRUE
                                                                                     : JNI_FALSE;
}

HOST_NATIVE(jboolean, nativeIsHeadless)(JNIEnv*, jclass) {
  host::Surface* s = host::Surface::get();
  // Having no surface counts as headless.
  return !s || s->headless() ? JNI_TRUE : JNI_FALSE;
}

HOST_NATIVE(jint, nativeSurfaceWidth)(JNIEnv*, jclass) {
  host::Surface* s = host::Surface::get();
  // Zero means that there is no surface yet or any more.
  return s ? s->width() : 0;
}

HOST_NATIVE(jint, nativeSurfaceHeight)(JNIEnv*, jclass) {
  host::Surface* s = host::Surface::get();
  return s ? s->height() : 0;
}

HOST_NATIVE(jboolean, nativePollEvents)(JNIEnv*, jclass) {
  host::Surface* s = host::Surface::get();
  // False also when no surface exists, so the caller cannot tell that case from a false returned
  // by pollEvents.
  return s && s->pollEvents() ? JNI_TRUE : JNI_FALSE;
}

HOST_NATIVE(void, nativeSwap)(JNIEnv*, jclass) {
  if (host::Surface* s = host::Surface::get()) s->swap();
}

// The dispatcher takes sets of touches, so a single finger is passed as arrays of length one.
// Coordinates are frame pixels; the dispatcher converts them to view points. The same id must come
// back in the moves and the up, since it is what ties them to this touch.
HOST_NATIVE(void, nativeTouchDown)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  int ids[1] = {id};
  float xs[1] = {x}, ys[1] = {y};
  host::InputDispatcher::getInstance()->touchesBegin(1, ids, xs, ys);
}

// A move whose id is not down is dropped by the dispatcher, so a hover needs no filter here.
HOST_NATIVE(void, nativeTouchMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  int ids[1] = {id};
  float xs[1] = {x}, ys[1] = {y};
  host::InputDispatcher::getInstance()->touchesMove(1, ids, xs, ys);
}

// Once this returns, the id may be used for a new touch.
HOST_NATIVE(void, nativeTouchUp)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  int ids[1] = {id};
  float xs[1] = {x}, ys[1] = {y};
  host::InputDispatcher::getInstance()->touchesEnd(1, ids, xs, ys);
}

HOST_NATIVE(void, nativeBackKey)(JNIEnv*, jclass) {
  host::InputDispatcher::getInstance()->backKey();
}

HOST_NATIVE(void, nativeMenuKey)(JNIEnv*, jclass) {
  host::InputDispatcher::getInstance()->menuKey();
}

HOST_NATIVE(void, nativeInsertText)(JNIEnv* env, jclass, jstring text) {
  std::string utf8 = str(env, text);
  if (!utf8.empty()) host::InputDispatcher::getInstance()->insertText(utf8);
}

HOST_NATIVE(void, nativeSetManualClock)(JNIEnv*, jclass, jboolean manual) {
  host::Clock::setManual(manual == JNI_TRUE);
}

HOST_NATIVE(void, nativeAdvanceClock)(JNIEnv*, jclass, jdouble ms) { host::Clock::advance(ms); }

HOST_NATIVE(void, nativeSetWallEpoch)(JNIEnv*, jclass, jlong epoch) {
  host::Clock::setWallEpoch(static_cast<time_t>(epoch));
}

HOST_NATIVE(void, nativeRequestScreenshot)(JNIEnv* env, jclass, jstring path) {
  // Without a surface the request is dropped and Java is not told; nativeSaveScreenshot reports
  // its result instead.
  if (host::Surface* s = host::Surface::get()) s->requestScreenshot(str(env, path));
}

HOST_NATIVE(jboolean, nativeSaveScreenshot)(JNIEnv* env, jclass, jstring path) {
  host::Surface* s = host::Surface::get();
  std::string p = str(env, path);
  // The tests run left to right, so saving is tried only with a surface and a path that is not
  // empty.
  return s && !p.empty() && s->saveScreenshot(p) ? JNI_TRUE : JNI_FALSE;
}

HOST_NATIVE(jboolean, nativeIsEnding)(JNIEnv*, jclass) {
  // This only reports the flag; nothing is purged here.
  return host::Director::getInstance()->isPurgeDirectorInNextLoop() ? JNI_TRUE : JNI_FALSE;
}

HOST_NATIVE(void, nativeOnPause)(JNIEnv*, jclass) {
  // A pause that arrives while no application object exists is ignored.
  if (host::Application* app = host::Application::getInstance())
    app->applicationDidEnterBackground();
}

HOST_NATIVE(void, nativeOnResume)(JNIEnv*, jclass) {
  if (host::Application* app = host::Application::getInstance())
    app->applicationWillEnterForeground();
}

// Relative file names are resolved against these folders at each lookup, so set them before the
// first file is opened. FileUtils adds a missing end slash, reads an empty asset root as "./", and
// creates the writable folder at once.
HOST_NATIVE(void, nativeSetAppPaths)(JNIEnv* env, jclass, jstring assetRoot, jstring writablePath) {
  host::FileUtils* files = host::FileUtils::getInstance();
  files->setAssetRoot(str(env, assetRoot));
  files->setWritablePath(str(env, writablePath));
}

HOST_NATIVE(jboolean, nativeSetLogFile)(JNIEnv* env, jclass, jstring path) {
  return android_log::setFile(str(env, path)) ? JNI_TRUE : JNI_FALSE;
}

// The number travels as decimal text, 42 as "42", and the last argument 1 replaces an earlier
// value. Changing the environment while another thread reads it is a race, which is one more
// reason to set it early.
HOST_NATIVE(void, nativeSetSeed)(JNIEnv*, jclass, jlong seed) {
  // Read by every generator the game makes; set before the first tick.
  setenv("HALVEX_SEED", std::to_string(static_cast<long long>(seed)).c_str(), 1);
}

HOST_NATIVE(void, nativeSetCAFile)(JNIEnv* env, jclass, jstring path) {
  // Read by the engine's TLS client when it first makes its context.
  setenv("HALVEX_CA_FILE", str(env, path).c_str(), 1);
}

HOST_NATIVE(void, nativeSetStartLevel)(JNIEnv*, jclass, jint level) {
  // Read by the level a first launch builds; set before the first tick.
  setenv("HALVEX_LEVEL", std::to_string(static_cast<int>(level)).c_str(), 1);
}

HOST_NATIVE(void, nativeSetTutorials)(JNIEnv*, jclass, jboolean on) {
  // Read by the profile when a level first asks for its tutorial.
  if (on) setenv("HALVEX_TUTORIALS", "1", 1);
  else unsetenv("HALVEX_TUTORIALS");
}

HOST_NATIVE(void, nativeLog)(JNIEnv* env, jclass, jint priority, jstring tag, jstring text) {
  // The temporary strings live until the call returns, which keeps both c_str pointers valid. The
  // priority is passed on unchanged, so Java must use Android's numbers, such as 6 for an error.
  __android_log_write(priority, str(env, tag).c_str(), str(env, text).c_str());
}
