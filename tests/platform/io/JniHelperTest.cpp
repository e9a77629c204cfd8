/*
 * Checks the JNI helper against a Java VM: method lookup, thread attachment, exception clearing
 * and text conversion both ways, and then the language and exit functions with and without a VM.
 * Java-side probe methods, reached through the helper's own lookup, report what Java sees, and the
 * results are compared with expected values. A successful lookup hands over a local class
 * reference that the caller deletes after the call. The tests for a process without a VM skip
 * themselves when there is one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "host/JniHelper.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

const char* const kProbe = "com/halvex/hosttest/JniProbe";
const char* const kHelper = "com/halvex/host/HostHelper";

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned matters: a signed 0xC3 would shift to a negative index. Here it gives c >> 4 = 12 and
  // c & 15 = 3, so "c3".
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// JniProbe.describe(s): the code points Java sees in s.
std::string describeInJava(JNIEnv* env, jstring s) {
  host::JniMethodInfo m;
  if (!host::JniHelper::getStaticMethodInfo(m, kProbe, "describe",
                                            "(Ljava/lang/String;)Ljava/lang/String;"))
    return "<no describe>";
  auto r = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID, s));
  // Taken before any further JNI call, since most are not allowed with an exception pending. Its
  // text becomes the result, so a Java failure shows up in the caller's comparison.
  std::string out = testjvm::takeException(env);
  if (out.empty()) out = host::JniHelper::jstring2string(r);
  if (r) env->DeleteLocalRef(r);
  env->DeleteLocalRef(m.classID);
  return out;
}

// A Java string made from these UTF-16 units by JniProbe.fromUnits.
jstring javaFromUnits(JNIEnv* env, std::initializer_list<int> units) {
  host::JniMethodInfo m;
  if (!host::JniHelper::getStaticMethodInfo(m, kProbe, "fromUnits", "([I)Ljava/lang/String;"))
    return nullptr;
  std::vector<jint> v(units.begin(), units.end());
  jintArray a = env->NewIntArray(static_cast<jsize>(v.size()));
  env->SetIntArrayRegion(a, 0, static_cast<jsize>(v.size()), v.data());
  auto r = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID, a));
  // The exception stays pending for the caller to read with takeException(); the result is not
  // usable then. DeleteLocalRef is among the calls JNI allows in that state.
  if (env->ExceptionCheck()) r = nullptr;
  env->DeleteLocalRef(a);
  env->DeleteLocalRef(m.classID);
  return r;
}

class JniHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    env_ = testjvm::env();
    ASSERT_NE(env_, nullptr);
  }
  // Valid only on the thread that ran SetUp; JNI gives each attached thread its own.
  JNIEnv* env_ = nullptr;
  testjvm::LocalFrame frame_;
};

TEST_F(JniHelperTest, AnotherThreadIsAttachedAndDetachedWhenItEnds) {
  JavaVM* vm = host::JniHelper::getJavaVM();
  ASSERT_EQ(vm, testjvm::vm());
  jint before = 0, during = 0;
  JNIEnv* env = nullptr;
  bool called = false;
  std::thread worker([&] {
    JNIEnv* probe = nullptr;
    before = vm->GetEnv(reinterpret_cast<void**>(&probe), JNI_VERSION_1_6);
    env = host::JniHelper::getEnv();
    during = vm->GetEnv(reinterpret_cast<void**>(&probe), JNI_VERSION_1_6);
    // A second call hands back the same environment.
    if (env && host::JniHelper::getEnv() != env) env = nullptr;
    host::JniMethodInfo m;
    if (env && host::JniHelper::getStaticMethodInfo(m, kProbe, "rememberCurrentThread", "()V")) {
      m.env->CallStaticVoidMethod(m.classID, m.methodID);
      called = !m.env->ExceptionCheck();
      m.env->DeleteLocalRef(m.classID);
    }
  });
  // Joining waits for the thread's exit cleanup too, so the detach has happened or never will by
  // the time Java is asked. It also makes the captured locals readable here without a race.
  worker.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_NE(env, nullptr);
  EXPECT_NE(env, env_) << "each thread has its own environment";
  EXPECT_EQ(during, JNI_OK);
  ASSERT_TRUE(called);

  host::JniMethodInfo m;
  ASSERT_TRUE(host::JniHelper::getStaticMethodInfo(m, kProbe, "rememberedThreadAlive", "()Z"));
  jboolean alive = m.env->CallStaticBooleanMethod(m.classID, m.methodID);
  ASSERT_EQ(testjvm::takeException(), "");
  m.env->DeleteLocalRef(m.classID);
  EXPECT_FALSE(alive) << "the ended thread is still attached to the VM";
}

TEST_F(JniHelperTest, MissingClassOrMethodAnswersFalseWithoutPendingException) {
  struct Case {
    const char* cls;
    const char* method;
    const char* signature;
  } cases[] = {
      {"com/halvex/hosttest/NoSuchClass", "answer", "()I"},
      {kProbe, "noSuchMethod", "()V"},
      {kProbe, "describe", "(I)Ljava/lang/String;"},  // right name, wrong signature
      {kProbe, "answer", "()I"},                      // an instance method, not static
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.method + c.signature);
    host::JniMethodInfo m;
    EXPECT_FALSE(host::JniHelper::getStaticMethodInfo(m, c.cls, c.method, c.signature));
    EXPECT_FALSE(env_->ExceptionCheck());
    // Matters most where the class exists and only the method is missing: the class reference must
    // not be handed over, since a caller told false has nothing to delete.
    EXPECT_EQ(m.classID, nullptr);
  }

  jclass cls = testjvm::findClass(kProbe);
  ASSERT_NE(cls, nullptr);
  jobject probe = env_->NewObject(cls, env_->GetMethodID(cls, "<init>", "()V"));
  ASSERT_NE(probe, nullptr) << testjvm::takeException();
  host::JniMethodInfo m;
  EXPECT_FALSE(host::JniHelper::getMethodInfo(m, probe, "noSuchMethod", "()I"));
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_FALSE(host::JniHelper::getMethodInfo(m, nullptr, "answer", "()I"));

  ASSERT_TRUE(host::JniHelper::getMethodInfo(m, probe, "answer", "()I"));
  EXPECT_EQ(m.env, env_);
  EXPECT_EQ(m.env->CallIntMethod(probe, m.methodID), 42);
  m.env->DeleteLocalRef(m.classID);
}

TEST_F(JniHelperTest, ClearExceptionAnswersWhetherOneWasPending) {
  EXPECT_FALSE(host::JniHelper::clearException(env_));
  host::JniMethodInfo m;
  ASSERT_TRUE(host::JniHelper::getStaticMethodInfo(m, kProbe, "fail", "()V"));
  m.env->CallStaticVoidMethod(m.classID, m.methodID);
  m.env->DeleteLocalRef(m.classID);
  EXPECT_TRUE(host::JniHelper::clearException(env_));
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_FALSE(host::JniHelper::clearException(nullptr));
}

TEST_F(JniHelperTest, TextRoundTripsThroughJavaAsUtf16) {
  // A, e-acute, euro, a CJK ideograph, U+1F600 (a surrogate pair in Java), NUL.
  const std::string text =
      std::string("A\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80") + std::string(1, '\0') + "z";
  jstring s = host::JniHelper::newStringUTF8(env_, text);
  ASSERT_NE(s, nullptr);
  // Six characters of one unit each, NUL included, plus the pair make 8, while describe lists
  // seven code points.
  EXPECT_EQ(env_->GetStringLength(s), 8) << "U+1F600 takes two UTF-16 units";
  EXPECT_EQ(describeInJava(env_, s), "41 e9 20ac 4e2d 1f600 0 7a");
  EXPECT_EQ(hex(host::JniHelper::jstring2string(s)), hex(text));

  // A null environment falls back to the calling thread's.
  jstring t = host::JniHelper::newStringUTF8(nullptr, "\xF0\x9F\x98\x80");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(describeInJava(env_, t), "1f600");
  EXPECT_EQ(host::JniHelper::jstring2string(nullptr), "");
}

TEST_F(JniHelperTest, JavaStringsWithLoneSurrogatesBecomeReplacementCharacters) {
  struct Case {
    std::initializer_list<int> units;
    std::string utf8;
  } cases[] = {
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {{0xD800, 0x61},
       "\xEF\xBF\xBD"
       "a"},
      {{0x61, 0xDC00}, "a\xEF\xBF\xBD"},
      {{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {{0xD800}, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    jstring s = javaFromUnits(env_, c.units);
    ASSERT_NE(s, nullptr) << testjvm::takeException();
    // Both surrogates in the wrong order, DC00 then D800, form no pair, so each turns into its own
    // EF BF BD. The right order, D83D DE00, combines into the four bytes of U+1F600.
    EXPECT_EQ(hex(host::JniHelper::jstring2string(s)), hex(c.utf8));
    env_->DeleteLocalRef(s);
  }
}

// Needs no VM, so no fixture. The number of U+FFFD follows from how far a sequence could still be
// valid: E2 82 is a good start cut short and gives one, while in E0 80 AF the 80 may not follow
// E0, so each of the three bytes gives its own.
TEST(JniHelperConversion, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"plain", u"plain"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"a\x80"
       "b",
       u"a\uFFFDb"},                                      // a stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", u"\uFFFD"},                            // cut short at the end
      {"\xE2\x82z", u"\uFFFDz"},                          // cut short before a letter
      {"\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.utf8));
    EXPECT_EQ(host::JniHelper::utf8ToUtf16(c.utf8), c.utf16);
  }
}

TEST_F(JniHelperTest, LanguageAndTerminationGoThroughTheHostHelper) {
  ASSERT_TRUE(testjvm::setStaticString(kHelper, "language", "fr"));
  EXPECT_EQ(host::getCurrentLanguage(), "fr");

  // No answer from Java: the environment decides.
  ASSERT_TRUE(testjvm::setStaticString(kHelper, "language", ""));
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(host::getCurrentLanguage(), "de");

  host::terminateProcess();  // the helper records the call instead of ending us
  jclass cls = testjvm::findClass(kHelper);
  ASSERT_NE(cls, nullptr);
  jfieldID f = env_->GetStaticFieldID(cls, "terminated", "Z");
  ASSERT_NE(f, nullptr);
  // Reads the helper's flag back through JNI, as proof that the call went to Java; reaching this
  // line shows the process was not ended.
  EXPECT_TRUE(env_->GetStaticBooleanField(cls, f));
  EXPECT_FALSE(env_->ExceptionCheck());
}

TEST(JniHelperWithoutVm, LanguageComesFromLang) {
  if (host::JniHelper::getJavaVM()) GTEST_SKIP() << "needs a process without a VM";
  EXPECT_EQ(host::JniHelper::getEnv(), nullptr);
  // The code is what stands before '_', '.' or '@': "sr@latin" gives sr. Names that are no
  // language, such as C, POSIX, one letter or digits, and an unset variable fall back to en.
  struct Case {
    const char* lang;
    const char* code;
  } cases[] = {
      {"de_DE.UTF-8", "de"}, {"pt_BR", "pt"}, {"fr", "fr"},    {"sr@latin", "sr"},
      {"C.UTF-8", "en"},     {"POSIX", "en"}, {"", "en"},      {nullptr, "en"},
      {"EN_US", "en"},       {"x", "en"},     {"12_34", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "(unset)");
    if (c.lang)
      setenv("LANG", c.lang, 1);
    else
      unsetenv("LANG");
    EXPECT_EQ(host::getCurrentLanguage(), c.code);
  }
}

TEST(JniHelperWithoutVm, TerminateProcessExits) {
  if (host::JniHelper::getJavaVM()) GTEST_SKIP() << "needs a process without a VM";
  // EXPECT_EXIT runs the call in a child process and checks its exit code 0, so the test process
  // lives on. The threadsafe style starts the test binary afresh for the child instead of going on
  // from a plain fork, which matters when threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(host::terminateProcess(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
