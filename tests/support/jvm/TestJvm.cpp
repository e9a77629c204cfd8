/*
 * Starts one Java VM for the whole test process, on first use, and offers helpers that look up
 * classes, read and write static strings and turn exceptions into text. The helpers reach Java
 * through env(), which starts the VM through vm() if needed and then asks host::JniHelper for the
 * environment. The lookups clear the Java exceptions they cause, because most JNI calls are not
 * allowed while one is pending.
 */
#include "tests/support/jvm/TestJvm.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/JniHelper.h"

// The test's class path, defined in a file TestJvm.cmake generates for each
// test executable.
extern "C" {
// Weak, so a strong definition linked into the test replaces it; without one the class path starts
// empty.
__attribute__((weak)) const char* halvex_test_jvm_classpath = nullptr;
}

namespace testjvm {
namespace {

std::mutex gMutex;
JavaVM* gVm = nullptr;
// Set before the first start and never reset: a failed start is not tried again, and later calls
// get the same null.
bool gTried = false;
std::string gError;

std::string buildClassPath() {
  std::string cp = halvex_test_jvm_classpath ? halvex_test_jvm_classpath : "";
  // Extra entries for a run by hand.
  if (const char* extra = std::getenv("HALVEX_TEST_CLASSPATH")) {
    // With "a.jar" linked in and "b.jar" in the environment the result is "a.jar:b.jar"; an empty
    // variable adds no stray colon.
    if (*extra) cp = cp.empty() ? extra : cp + ":" + extra;
  }
  return cp;
}

JavaVM* start() {
  const std::vector<std::string> options = {
      "-Djava.class.path=" + buildClassPath(),
      // Leave SIGINT/SIGTERM/SIGQUIT to the test runner.
      "-Xrs",
      // JNI misuse (a call with an exception pending, a stale reference)
      // stops the test instead of going unnoticed.
      "-Xcheck:jni",
      "-Xmx256m",
      "-XX:+UseSerialGC",
      "-XX:TieredStopAtLevel=1",
      "-XX:-UsePerfData",
  };
  std::vector<JavaVMOption> jopts(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    // These pointers borrow from options, which must therefore stay alive and unchanged until
    // JNI_CreateJavaVM returns.
    jopts[i].optionString = const_cast<char*>(options[i].c_str());
    jopts[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(jopts.size());
  args.options = jopts.data();
  // An option the VM does not know makes the start fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint r = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (r != JNI_OK) {
    gError = "JNI_CreateJavaVM failed with " + std::to_string(r);
    return nullptr;
  }
  // Must come before env() asks JniHelper for an environment.
  host::JniHelper::setJavaVM(vm);
  return vm;
}

}  // namespace

JavaVM* vm() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gTried) {
    gTried = true;
    gVm = start();
  }
  return gVm;
}

const std::string& startError() { return gError; }

JNIEnv* env() {
  if (!vm()) return nullptr;
  return host::JniHelper::getEnv();
}

// Takes the name with slashes, as in "java/lang/String". The caller owns the local reference
// returned; null means no VM or no such class.
jclass findClass(const char* name) {
  JNIEnv* e = env();
  if (!e) return nullptr;
  jclass c = e->FindClass(name);
  if (!c) e->ExceptionClear();
  return c;
}

std::string takeException(JNIEnv* e) {
  if (!e) e = env();
  if (!e || !e->ExceptionCheck()) return std::string();
  jthrowable t = e->ExceptionOccurred();
  // Cleared before the lookups below, which may not run with an exception pending; t keeps the
  // object reachable.
  e->ExceptionClear();
  std::string text = "exception";
  jclass tc = e->GetObjectClass(t);
  jclass cc = e->FindClass("java/lang/Class");
  jmethodID getName = cc ? e->GetMethodID(cc, "getName", "()Ljava/lang/String;") : nullptr;
  jmethodID getMessage = e->GetMethodID(tc, "getMessage", "()Ljava/lang/String;");
  if (getName) {
    // Called on tc itself, as the class is an object of java.lang.Class. With the message added,
    // the text reads like "java.lang.IllegalStateException: closed"; a null message leaves just
    // the class name.
    auto n = static_cast<jstring>(e->CallObjectMethod(tc, getName));
    if (!e->ExceptionCheck() && n) text = host::JniHelper::jstring2string(n);
    e->ExceptionClear();
    if (n) e->DeleteLocalRef(n);
  }
  if (getMessage) {
    auto m = static_cast<jstring>(e->CallObjectMethod(t, getMessage));
    if (!e->ExceptionCheck() && m) text += ": " + host::JniHelper::jstring2string(m);
    e->ExceptionClear();
    if (m) e->DeleteLocalRef(m);
  }
  e->ExceptionClear();
  if (cc) e->DeleteLocalRef(cc);
  e->DeleteLocalRef(tc);
  e->DeleteLocalRef(t);
  return text;
}

bool setStaticString(const char* className, const char* field, const std::string& utf8) {
  JNIEnv* e = env();
  if (!e) return false;
  jclass c = findClass(className);
  if (!c) return false;
  jfieldID f = e->GetStaticFieldID(c, field, "Ljava/lang/String;");
  bool ok = f != nullptr;
  if (ok) {
    jstring s = host::JniHelper::newStringUTF8(e, utf8);
    e->SetStaticObjectField(c, f, s);
    if (s) e->DeleteLocalRef(s);
  }
  // A missing field, or one that is not a String, leaves a NoSuchFieldError pending.
  e->ExceptionClear();
  e->DeleteLocalRef(c);
  return ok;
}

// An empty result may mean no VM, class or field as well as an empty string.
std::string getStaticString(const char* className, const char* field) {
  JNIEnv* e = env();
  if (!e) return std::string();
  jclass c = findClass(className);
  if (!c) return std::string();
  std::string out;
  jfieldID f = e->GetStaticFieldID(c, field, "Ljava/lang/String;");
  if (f) {
    auto s = static_cast<jstring>(e->GetStaticObjectField(c, f));
    out = host::JniHelper::jstring2string(s);
    if (s) e->DeleteLocalRef(s);
  }
  e->ExceptionClear();
  e->DeleteLocalRef(c);
  return out;
}

LocalFrame::LocalFrame(int capacity) : env_(env()) {
  if (env_ && env_->PushLocalFrame(capacity) != 0) {
    env_->ExceptionClear();
    // A null env_ tells the destructor that no frame was pushed, so it pops nothing.
    env_ = nullptr;
  }
}

LocalFrame::~LocalFrame() {
  // Frees the local references made since the constructor; none of them may be used afterwards.
  if (env_) env_->PopLocalFrame(nullptr);
}

}  // namespace testjvm
