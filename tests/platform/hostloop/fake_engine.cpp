// A recording stand-in for the engine's natives, built as a libgame.so of its
// own: it logs every renderer call, tick, input event and background change,
// clears each frame to a colour that names its tick, and asks the activity's
// bridge methods by the names and signatures the engine uses.
#include <GLES2/gl2.h>
#include <android/log.h>
#include <jni.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/Application.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/Input.h"
#include "host/JniHelper.h"
#include "host/Surface.h"

namespace {

const char* kTag = "fake";
// Raised at the start of each tick, so the first tick is 1 and anything logged before it reads
// "after 0".
int gTicks = 0;
// A global reference, set by the activity's init and null again after its kill. The bridge calls
// below use it without a check.
jobject gActivity = nullptr;

void say(const std::string& text) { __android_log_write(ANDROID_LOG_INFO, kTag, text.c_str()); }

// An unset variable gives -1 and text that is not a number gives 0. Ticks are compared only once
// they have reached 1, so either value leaves a hook switched off.
int envInt(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : -1;
}

// Tags an event with the last tick begun, so the log shows where it fell between frames.
std::string at() { return " after " + std::to_string(gTicks); }

struct Recorder : host::StandardTouchDelegate, host::KeypadDelegate, host::IMEDelegate {
  // One log line for each touch, not for each batch. The casts drop the fraction, so 12.9 is
  // logged as 12.
  void touches(const char* what, const std::vector<host::Touch>& t) {
    for (const host::Touch& touch : t) {
      say(std::string(what) + " " + std::to_string(touch.id) + " " +
          std::to_string(static_cast<int>(touch.x)) + " " +
          std::to_string(static_cast<int>(touch.y)) + at());
    }
  }
  void touchesBegan(const std::vector<host::Touch>& t) override { touches("down", t); }
  void touchesMoved(const std::vector<host::Touch>& t) override { touches("move", t); }
  void touchesEnded(const std::vector<host::Touch>& t) override { touches("up", t); }
  void touchesCancelled(const std::vector<host::Touch>& t) override { touches("cancel", t); }
  void keyBackClicked() override { say("back" + at()); }
  void keyMenuClicked() override { say("menu" + at()); }
  bool canAttachWithIME() override { return true; }
  void insertText(const char* text, int length) override {
    // The string is built from the given length, so it does not depend on a terminating zero.
    say("text " + std::string(text, static_cast<size_t>(length)) + at());
  }
} gRecorder;

struct FakeApp : host::Application {
  void applicationDidEnterBackground() override { say("background" + at()); }
  void applicationWillEnterForeground() override { say("foreground" + at()); }
} gApp;

// Bridge calls, looked up as the engine looks them up.
bool lookup(host::JniMethodInfo& m, const char* name, const char* sig) {
  // On success the caller owns the local reference in m.classID and has to delete it. On failure
  // the callers return at once.
  bool found = host::JniHelper::getMethodInfo(m, gActivity, name, sig);
  if (!found) say(std::string("bridge ") + name + " missing");
  return found;
}

void askString(const char* name) {
  host::JniMethodInfo m;
  if (!lookup(m, name, "()Ljava/lang/String;")) return;
  auto s = static_cast<jstring>(m.env->CallObjectMethod(gActivity, m.methodID));
  say(std::string("bridge ") + name + " = '" + host::JniHelper::jstring2string(s) + "'");
  // Local references are otherwise freed only on return to Java, and askBridge makes all its calls
  // inside one native call, so each helper deletes its own.
  if (s) m.env->DeleteLocalRef(s);
  m.env->DeleteLocalRef(m.classID);
}

void askBool(const char* name) {
  host::JniMethodInfo m;
  if (!lookup(m, name, "()Z")) return;
  bool v = m.env->CallBooleanMethod(gActivity, m.methodID);
  say(std::string("bridge ") + name + " = " + (v ? "true" : "false"));
  m.env->DeleteLocalRef(m.classID);
}

void askVoid(const char* name) {
  host::JniMethodInfo m;
  if (!lookup(m, name, "()V")) return;
  m.env->CallVoidMethod(gActivity, m.methodID);
  say(std::string("bridge ") + name + " called");
  m.env->DeleteLocalRef(m.classID);
}

void askWithString(const char* name, const char* sig, const char* arg) {
  host::JniMethodInfo m;
  if (!lookup(m, name, sig)) return;
  jstring a = host::JniHelper::newStringUTF8(m.env, arg);
  std::string answer = "called";
  // The last character of the signature is the return type. "V" selects the void call; anything
  // else is read as a string, so a signature returning a number or a boolean must not be passed
  // here.
  if (sig[std::string(sig).size() - 1] == 'V') {
    m.env->CallVoidMethod(gActivity, m.methodID, a);
  } else {
    auto s = static_cast<jstring>(m.env->CallObjectMethod(gActivity, m.methodID, a));
    answer = "= '" + host::JniHelper::jstring2string(s) + "'";
    if (s) m.env->DeleteLocalRef(s);
  }
  say(std::string("bridge ") + name + "(" + arg + ") " + answer);
  m.env->DeleteLocalRef(a);
  m.env->DeleteLocalRef(m.classID);
}

void openFile(const char* path) {
  host::JniMethodInfo m;
  if (!lookup(m, "OpenAndroidFile", "(Ljava/lang/String;)Lcom/halvex/lib/MAndroidFile;")) return;
  JNIEnv* env = m.env;
  jstring a = host::JniHelper::newStringUTF8(env, path);
  jobject file = env->CallObjectMethod(gActivity, m.methodID, a);
  env->DeleteLocalRef(a);
  env->DeleteLocalRef(m.classID);
  // The path string and class reference are already deleted, so this early return leaks nothing.
  if (!file) {
    say(std::string("open ") + path + " = null");
    return;
  }
  jclass fileClass = env->FindClass("com/halvex/lib/MAndroidFile");
  jclass fdClass = env->FindClass("java/io/FileDescriptor");
  jobject fdObject =
      env->GetObjectField(file, env->GetFieldID(fileClass, "fd", "Ljava/io/FileDescriptor;"));
  // Android's FileDescriptor keeps the number in "descriptor", OpenJDK's in "fd".
  jfieldID number = env->GetFieldID(fdClass, "descriptor", "I");
  // A failed field lookup returns null and leaves a NoSuchFieldError pending. It must be cleared
  // before the next JNI lookup, which may not run with an exception pending.
  if (!number) {
    env->ExceptionClear();
    number = env->GetFieldID(fdClass, "fd", "I");
  }
  jint descriptor = number ? env->GetIntField(fdObject, number) : -1;
  jlong start = env->GetLongField(file, env->GetFieldID(fileClass, "nStartOffset", "J"));
  jlong length = env->GetLongField(file, env->GetFieldID(fileClass, "nLength", "J"));
  // The Java object keeps its own descriptor, so only a duplicate is closed here. Duplicates share
  // one file position, which is why the read uses pread: it takes an explicit offset and leaves
  // that position alone.
  int fd = dup(descriptor);
  std::string bytes(static_cast<size_t>(length), '\0');
  // The file may be a slice of a larger one. With start 100 and length 20 this reads bytes 100 to
  // 119.
  ssize_t got = pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(start));
  close(fd);
  // Trims the buffer to what was really read. A failed read returns -1 and logs as empty text.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  say(std::string("open ") + path + " = " + std::to_string(start) + " " + std::to_string(length) +
      " '" + bytes + "'");
  env->DeleteLocalRef(fdObject);
  env->DeleteLocalRef(fdClass);
  env->DeleteLocalRef(fileClass);
  env->DeleteLocalRef(file);
}

// A fixed script, run once from the first tick, so its log lines come in the same order on each
// run. The four paths cover a plain name, a missing one, one that climbs out of the folder and an
// absolute one.
void askBridge() {
  openFile("desktop.json");
  openFile("missing.txt");
  openFile("../outside.txt");
  openFile("/etc/hostname");
  askVoid("SetProgressBar");
  askVoid("SetContentView");
  askString("GetObbFullPathName");
  askVoid("FlipBackBuffer");
  askString("GetUserAgent");
  {
    host::JniMethodInfo m;
    if (lookup(m, "GetScreenMagnitude", "()F")) {
      float v = m.env->CallFloatMethod(gActivity, m.methodID);
      // Logged in tenths, rounded to the nearest for positive values, to keep float formatting out
      // of the log: 6.96 becomes 69.6 + 0.5, cut to 70.
      say("bridge GetScreenMagnitude = " + std::to_string(static_cast<int>(v * 10 + 0.5f)));
      m.env->DeleteLocalRef(m.classID);
    }
  }
  askString("GetAndroidId");
  askBool("IsInternet");
  askBool("IsPhoneDevice");
  {
    host::JniMethodInfo m;
    if (host::JniHelper::getStaticMethodInfo(m, "com/halvex/lib/HalvexActivity", "IsFireTV",
                                             "()Z")) {
      // A static method is called on the class, not on the activity, so classID must stay alive
      // until the call is done.
      bool v = m.env->CallStaticBooleanMethod(m.classID, m.methodID);
      say(std::string("bridge IsFireTV = ") + (v ? "true" : "false"));
      m.env->DeleteLocalRef(m.classID);
    } else {
      say("bridge IsFireTV missing");
    }
  }
  askString("GetDeviceName");
  askString("GetAppVersion");
  askWithString("GetBundleString", "(Ljava/lang/String;)Ljava/lang/String;", "greeting");
  askWithString("GetBundleString", "(Ljava/lang/String;)Ljava/lang/String;", "absent");
  askBool("GetDeveloperMode");
  askWithString("OpenUrl", "(Ljava/lang/String;)V", "https://example.test/page?a=1");
  askBool("IsGoogleAccountLogged");
  askVoid("LoginToGoogle");
  // Left out on the desktop, so the engine's fallbacks apply.
  host::JniMethodInfo m;
  // Only the presence of the method is tested, it is never called. It takes two strings, which
  // askWithString could not pass.
  if (host::JniHelper::getMethodInfo(m, gActivity, "SwrveGetResources",
                                     "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")) {
    say("bridge SwrveGetResources present");
    m.env->DeleteLocalRef(m.classID);
  } else {
    say("bridge SwrveGetResources missing");
  }
  const char* seed = std::getenv("HALVEX_SEED");
  say(std::string("seed ") + (seed ? seed : "none"));
  say("wall " + std::to_string(static_cast<long long>(host::Clock::wallTime())));
  say("language " + host::getCurrentLanguage());
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  // The VM calls this when the library is loaded, before any of the natives below, so the helper
  // has its VM by the time of the first lookup.
  host::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void JNICALL Java_com_halvex_host_HostRenderer_nativeInit(JNIEnv*, jobject,
                                                                               jint w, jint h) {
  say("init " + std::to_string(w) + "x" + std::to_string(h) + at());
}

extern "C" JNIEXPORT void JNICALL Java_com_halvex_host_HostRenderer_nativeSizeChanged(JNIEnv*,
                                                                                      jobject,
                                                                                      jint w,
                                                                                      jint h) {
  say("size " + std::to_string(w) + "x" + std::to_string(h) + at());
}

extern "C" JNIEXPORT void JNICALL Java_com_halvex_host_HostRenderer_MyTick(JNIEnv*, jobject) {
  ++gTicks;
  // Delegates are registered and the bridge is questioned only once. The activity's init must have
  // run by now, because askBridge needs gActivity. All bridge lines come before the line for tick
  // 1.
  if (gTicks == 1) {
    host::InputDispatcher* input = host::InputDispatcher::getInstance();
    input->addStandardDelegate(&gRecorder, 1);
    input->addKeypadDelegate(&gRecorder);
    input->attachIME(&gRecorder);
    askBridge();
  }
  say("tick " + std::to_string(gTicks) + " ms " + std::to_string(host::Clock::milliseconds()));
  // Red names the tick, so a screenshot shows which frame it holds.
  glClearColor(static_cast<float>(gTicks * 10) / 255.0f, 0.5f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Ending does not leave the function: this tick's frame is still swapped, unless FAKE_NO_SWAP
  // names the same tick.
  if (gTicks == envInt("FAKE_END_AT")) host::Director::getInstance()->end();
  // Returns with the frame cleared but not presented, as an engine that skips a swap would.
  if (gTicks == envInt("FAKE_NO_SWAP")) return;
  host::Surface::get()->swap();
}

extern "C" JNIEXPORT void JNICALL
Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityInit(JNIEnv* env, jobject self) {
  // The reference passed in is valid only during this call, while the ticks use the activity
  // later, so a global one is taken. The kill function below releases it.
  gActivity = env->NewGlobalRef(self);
  say("activity init");
}

extern "C" JNIEXPORT void JNICALL
Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityKill(JNIEnv* env, jobject) {
  // Clearing the pointer afterwards makes a repeated kill, or one without an init, do nothing but
  // log.
  if (gActivity) env->DeleteGlobalRef(gActivity);
  gActivity = nullptr;
  say("activity kill" + at());
}

extern "C" JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(
    JNIEnv*, jobject, jint code, jboolean down) {
  // Joystick keys arrive straight from the activity with their raw code and do not pass through
  // gRecorder.
  say("key " + std::to_string(code) + (down ? " down" : " up") + at());
}
