// One Java VM for a test process, for tests of our JNI code against a real
// JVM. It starts on first use with the class path the build gave the test
// (see TestJvm.cmake) and is handed to host::JniHelper. A JVM cannot be
// started twice in one process, so it lives until the process ends; ctest
// runs every case in its own process.
#pragma once

#include <jni.h>

#include <string>

namespace testjvm {

// The VM, started on first use; null when it cannot start (startError()
// says why).
JavaVM* vm();
const std::string& startError();
// The calling thread's environment, attached when needed; null without a VM.
JNIEnv* env();

// A class by its JNI name ("com/example/Name"); null, with the exception
// cleared, when it is missing.
jclass findClass(const char* name);
// The pending exception as "java.lang.Name: message", cleared; "" when none.
std::string takeException(JNIEnv* env = nullptr);

// Static String fields of a test class, for set-up and checks.
bool setStaticString(const char* className, const char* field, const std::string& utf8);
std::string getStaticString(const char* className, const char* field);

// Frees the local references made while it lives.
class LocalFrame {
 public:
  explicit LocalFrame(int capacity = 64);
  ~LocalFrame();
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

}  // namespace testjvm

// Stops the test when there is no VM.
#define TESTJVM_REQUIRE() \
  ASSERT_NE(::testjvm::vm(), nullptr) << "no Java VM: " << ::testjvm::startError()
