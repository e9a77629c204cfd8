// The Java VM, per-thread JNI environments and method look-up.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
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
  // Static method of the named class ("com/example/Name"). A missing class or
  // method clears the pending exception and answers false.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* method,
                                  const char* signature);
  // Clears a pending Java exception; answers whether there was one.
  static bool clearException(JNIEnv* env);

  // Java string to UTF-8 (surrogate pairs become 4-byte sequences, a lone
  // surrogate U+FFFD). "" for null. Through env when given, else the calling
  // thread's environment.
  static std::string jstring2string(jstring s, JNIEnv* env = nullptr);
  // UTF-8 to a new local Java string; invalid bytes become U+FFFD. Null when
  // there is no environment or the VM is out of memory.
  static jstring newStringUTF8(JNIEnv* env, const std::string& utf8);

  // The conversions behind the two above.
  static std::string utf16ToUtf8(const char16_t* units, size_t count);
  static std::u16string utf8ToUtf16(const std::string& utf8);
};

// Ends the process through the Java side ("terminateProcess" of the host's
// helper class), or exit(0) when there is no VM or no such method.
void terminateProcess();

// The device's language code ("en", "de", ...): the host helper's answer,
// else from the LANG environment variable, else "en".
std::string getCurrentLanguage();

// String preferences kept in a small XML file, by default "UserDefault.xml"
// in the writable folder. Every change rewrites the file atomically.
class UserDefault {
 public:
  static UserDefault* getInstance();
  static void destroyInstance();

  explicit UserDefault(const std::string& filePath);
  const std::string& getFilePath() const { return path_; }

  std::string getStringForKey(const std::string& key, const std::string& fallback = "");
  // False when the file could not be written; the old file and the old value
  // then stay.
  bool setStringForKey(const std::string& key, const std::string& value);

 private:
  void load();
  bool save(const std::map<std::string, std::string>& values) const;

  std::string path_;
  bool loaded_ = false;
  std::map<std::string, std::string> values_;
  std::mutex mutex_;
};

}  // namespace host
