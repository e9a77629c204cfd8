// The Java VM, per-thread JNI environments and method look-up.
#pragma once

#include <jni.h>

#include <string>

namespace host {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference the caller deletes
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The current thread's environment, attaching the thread when needed (it is
  // detached again when the thread ends). Null without a VM.
  static JNIEnv* getEnv();

  // Instance method of the object's class. A missing method clears the
  // pending exception and answers false.
  static bool getMethodInfo(JniMethodInfo& info, jobject object, const char* method,
                            const char* signature);
  // Static method of the named class ("com/example/Name").
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* method,
                                  const char* signature);
  // Clears and reports a pending Java exception.
  static bool clearException(JNIEnv* env);

  // Java string to UTF-8 (surrogate pairs become 4-byte sequences).
  static std::string jstring2string(jstring s);
  // UTF-8 to a new local Java string; invalid bytes become U+FFFD.
  static jstring newStringUTF8(JNIEnv* env, const std::string& utf8);
};

// Ends the process through the Java side ("terminateProcess" of the host's
// helper class), or exit() when there is no VM.
void terminateProcess();

// The device's language code ("en", "de", ...): the host helper's answer,
// else from the LANG environment variable, else "en".
std::string getCurrentLanguage();

// String preferences kept in the writable folder ("UserDefault.xml").
class UserDefault {
 public:
  static UserDefault* getInstance();
  std::string getStringForKey(const std::string& key, const std::string& fallback = "");
  bool setStringForKey(const std::string& key, const std::string& value);
};

}  // namespace host
