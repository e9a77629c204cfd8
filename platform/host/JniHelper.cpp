/*
 * Gives native code its way into Java and keeps string preferences on disk. A VM pointer stored
 * once is shared by every thread, and each thread asks for its own JNIEnv, being attached on first
 * need and detached when it ends. Method look-ups and string conversions build on that
 * environment, and the process and language calls build on the look-ups. The preferences are a
 * lazily created singleton that reads its XML file at the first access and rewrites it whole at
 * each change. Two separate locks guard it, one for the singleton pointer and one for the values.
 */
#include "host/JniHelper.h"

#include <pthread.h>

#include <pugixml.hpp>

#include <android/log.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "host/FileUtils.h"

namespace host {
namespace {

const char* const kTag = "host";
const char* const kHelperClass = "com/halvex/host/HostHelper";

// Atomic because setJavaVM may run on one thread while others call getEnv. While it is null,
// getEnv and all that rests on it report failure.
std::atomic<JavaVM*> gVm{nullptr};
// Holds the VM per thread. pthreads calls detachThread at thread exit only where the stored value
// is not null, so threads that never set it are left alone.
pthread_key_t gDetachKey;
pthread_once_t gDetachOnce = PTHREAD_ONCE_INIT;

// Runs when a thread we attached ends; the value is the VM it joined.
void detachThread(void* vm) {
  if (vm) static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void makeDetachKey() { pthread_key_create(&gDetachKey, detachThread); }

// The Android jni.h declares the first parameter as JNIEnv**, the desktop JDK one as void**, hence
// the two calls.
jint attach(JavaVM* vm, JNIEnv** env) {
  JavaVMAttachArgs args{JNI_VERSION_1_6, nullptr, nullptr};
#ifdef __ANDROID__
  return vm->AttachCurrentThread(env, &args);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), &args);
#endif
}

// Spreads the bits of cp over one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2,
// 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Above U+FFFF a pair is written. For U+1F600 the remainder is 0xF600; its top ten bits, 0x3D,
// give D83D and its low ten bits, 0x200, give DE00. cp must be at most U+10FFFF, which the byte
// ranges in utf8ToUtf16 ensure.
void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

}  // namespace

// --- JniHelper ---

void JniHelper::setJavaVM(JavaVM* vm) { gVm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return gVm.load(); }

// A JNIEnv belongs to one thread, so callers should ask for it on the thread that uses it and not
// pass it to another.
JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = gVm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_OK) return env;
  // Attaching only helps a detached thread; any other status, such as an unsupported version, is a
  // plain failure.
  if (status != JNI_EDETACHED) return nullptr;
  if (attach(vm, &env) != JNI_OK || !env) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "could not attach a thread to the Java VM");
    return nullptr;
  }
  // A thread we attached must be detached before it ends, or the VM waits for
  // it forever on shutdown.
  pthread_once(&gDetachOnce, makeDetachKey);
  // The non-null value arms detachThread for this thread. Threads that were already attached
  // returned above, so a thread that Java started is never detached from here.
  pthread_setspecific(gDetachKey, vm);
  return env;
}

// Returns true only if an exception was pending. Few JNI functions may be called while one is, so
// this has to run before the next ordinary call.
bool JniHelper::clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

namespace {

// The end of both method look-ups: a missing class or method clears the
// pending exception and leaves nothing behind.
template <class Lookup>
bool completeLookup(JniMethodInfo& info, JNIEnv* env, jclass cls, Lookup lookup) {
  // FindClass reports an unknown class with null and a pending exception, so there is no reference
  // to delete here.
  if (!cls) {
    JniHelper::clearException(env);
    return false;
  }
  jmethodID id = lookup(cls);
  if (!id) {
    JniHelper::clearException(env);
    env->DeleteLocalRef(cls);
    return false;
  }
  // From here the local class reference belongs to the caller, who must delete info.classID when
  // done. A natively attached thread has no return to Java that would free it.
  info.env = env;
  info.classID = cls;
  info.methodID = id;
  return true;
}

}  // namespace

bool JniHelper::getMethodInfo(JniMethodInfo& info, jobject object, const char* method,
                              const char* signature) {
  // Reset first, so that after a failure info holds no values from an earlier look-up.
  info = JniMethodInfo{};
  if (!object || !method || !signature) return false;
  JNIEnv* env = getEnv();
  if (!env) return false;
  return completeLookup(info, env, env->GetObjectClass(object),
                        [&](jclass cls) { return env->GetMethodID(cls, method, signature); });
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* method,
                                    const char* signature) {
  // On false there is nothing for the caller to delete; on true classID is a local reference to
  // release.
  info = JniMethodInfo{};
  if (!className || !method || !signature) return false;
  JNIEnv* env = getEnv();
  if (!env) return false;
  return completeLookup(info, env, env->FindClass(className),
                        [&](jclass cls) { return env->GetStaticMethodID(cls, method, signature); });
}

// Takes a count, not a terminator, so NUL units are converted like any others. A surrogate without
// its partner becomes U+FFFD.
std::string JniHelper::utf16ToUtf8(const char16_t* units, size_t count) {
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    char32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // The increment consumes the low half, so the loop does not see it again. D83D DE00 gives
      // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      char32_t low = units[++i];
      appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

// Never fails: malformed bytes turn into U+FFFD and decoding goes on behind them.
std::u16string JniHelper::utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input, since no sequence yields more units than it has bytes; four bytes give
  // two units.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = s[i];
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte; the ranges keep out
    // overlong forms, UTF-16 surrogates and values above U+10FFFF.
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    // Stray continuation bytes, C0, C1 and anything from F5 up cannot start a character; each is
    // replaced singly.
    if (len == 0) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t cp = b & (0xFF >> (len + 1));
    int k = 1;
    for (; k < len && i + k < n; ++k) {
      unsigned char c = s[i + k];
      if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (k < len) {
      // One replacement for the longest valid start of a sequence.
      out += u'\uFFFD';
      // Skips only the bytes accepted so far; the one that broke the sequence is examined again as
      // a possible start. E2 82 41 stops at k = 2 and gives U+FFFD, then "A".
      i += k;
      continue;
    }
    appendUtf16(out, cp);
    i += len;
  }
  return out;
}

// A null string, a missing environment and a failed read all give "", so callers cannot tell these
// from an empty Java string.
std::string JniHelper::jstring2string(jstring s, JNIEnv* env) {
  if (!s) return std::string();
  if (!env) env = getEnv();
  if (!env) return std::string();
  // The length is taken separately because the characters from GetStringChars need not end in NUL.
  jsize length = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) {
    clearException(env);
    return std::string();
  }
  static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
  std::string out =
      utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
  // Must pair with GetStringChars, and comes after the conversion since chars is invalid from here
  // on.
  env->ReleaseStringChars(s, chars);
  return out;
}

// The result is a local reference that the caller owns. Null means failure, with any exception
// already cleared.
jstring JniHelper::newStringUTF8(JNIEnv* env, const std::string& utf8) {
  if (!env) env = getEnv();
  if (!env) return nullptr;
  // NewStringUTF takes modified UTF-8, which differs for characters above
  // U+FFFF and for NUL; NewString takes plain UTF-16.
  std::u16string units = utf8ToUtf16(utf8);
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                             static_cast<jsize>(units.size()));
  if (!s) clearException(env);
  return s;
}

// --- process and device ---

void terminateProcess() {
  JniMethodInfo m;
  // std::exit is reached only if the Java method cannot be found. Once the method has been called
  // this function returns, even if Java threw, so callers must be ready to continue.
  if (JniHelper::getStaticMethodInfo(m, kHelperClass, "terminateProcess", "()V")) {
    m.env->CallStaticVoidMethod(m.classID, m.methodID);
    JniHelper::clearException(m.env);
    m.env->DeleteLocalRef(m.classID);
    return;
  }
  std::exit(0);
}

namespace {

// "de_DE.UTF-8" -> "de"; "" for the C locale and anything unusable.
std::string languageFromLocale(const char* locale) {
  if (!locale) return std::string();
  std::string code;
  for (const char* p = locale; *p && *p != '_' && *p != '.' && *p != '@' && *p != '-'; ++p) {
    if (!std::isalpha(static_cast<unsigned char>(*p))) return std::string();
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  // Language codes have two or three letters. "C.UTF-8" stops at the dot with one letter and
  // "POSIX" has five, so both give "".
  if (code.size() < 2 || code.size() > 3 || code == "c") return std::string();
  return code;
}

}  // namespace

std::string getCurrentLanguage() {
  JniMethodInfo m;
  if (JniHelper::getStaticMethodInfo(m, kHelperClass, "getCurrentLanguage",
                                     "()Ljava/lang/String;")) {
    auto s = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
    // Cleared before the string is converted, as the conversion makes further JNI calls.
    JniHelper::clearException(m.env);
    std::string lang = JniHelper::jstring2string(s);
    if (s) m.env->DeleteLocalRef(s);
    m.env->DeleteLocalRef(m.classID);
    // An empty answer from Java falls through to LANG, and "en" is the last resort.
    if (!lang.empty()) return lang;
  }
  std::string lang = languageFromLocale(std::getenv("LANG"));
  return lang.empty() ? "en" : lang;
}

// --- UserDefault ---

namespace {

// Guarded by gUserDefaultMutex for creation and deletion only. A pointer got from getInstance is
// dead after destroyInstance and must be fetched again.
UserDefault* gUserDefault = nullptr;
std::mutex gUserDefaultMutex;

const char* const kRoot = "userDefaultRoot";

// pugixml delivers its output in pieces, so each write appends; the whole text is then in memory
// before the file is touched.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

}  // namespace

UserDefault* UserDefault::getInstance() {
  std::lock_guard<std::mutex> lock(gUserDefaultMutex);
  if (!gUserDefault)
    gUserDefault = new UserDefault(FileUtils::getInstance()->getWritablePath() + "UserDefault.xml");
  return gUserDefault;
}

void UserDefault::destroyInstance() {
  std::lock_guard<std::mutex> lock(gUserDefaultMutex);
  delete gUserDefault;
  gUserDefault = nullptr;
}

UserDefault::UserDefault(const std::string& filePath) : path_(filePath) {}

// Expects mutex_ to be held, as both public accessors do.
void UserDefault::load() {
  if (loaded_) return;
  // Set before parsing, so a missing or unreadable file is tried once and then counts as empty.
  loaded_ = true;
  pugi::xml_document doc;
  // Values come back byte for byte: whitespace-only text is kept, and line
  // ends and tabs are not normalised.
  const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata) &
                         ~(pugi::parse_eol | pugi::parse_wconv_attribute);
  pugi::xml_parse_result r = doc.load_file(path_.c_str(), flags);
  // A file that does not exist yet is the normal state before the first save and is not logged.
  if (!r) {
    if (r.status != pugi::status_file_not_found)
      __android_log_print(ANDROID_LOG_WARN, kTag, "preferences file %s unreadable: %s",
                          path_.c_str(), r.description());
    return;
  }
  for (pugi::xml_node e : doc.child(kRoot).children("entry")) {
    pugi::xml_attribute key = e.attribute("key");
    // An entry without a key is skipped, and of two with the same key the later one wins.
    if (key) values_[key.value()] = e.text().get();
  }
}

// Writes the map it is given, not values_, so that a change can reach the disk before it is
// accepted in memory.
bool UserDefault::save(const std::map<std::string, std::string>& values) const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(kRoot);
  for (const auto& kv : values) {
    pugi::xml_node e = root.append_child("entry");
    e.append_attribute("key") = kv.first.c_str();
    // An entry without text reads back as "", so an empty value survives the round trip.
    if (!kv.second.empty()) e.text() = kv.second.c_str();
  }
  StringWriter w;
  doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
  return writeFileAtomically(path_, w.text.data(), w.text.size());
}

// The fallback is for absent keys only; a stored empty string is returned as it is.
std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
  std::lock_guard<std::mutex> lock(mutex_);
  load();
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  load();
  // The change is made on a copy and swapped in only after the write succeeded, so a failed save
  // leaves the old value in force.
  std::map<std::string, std::string> next = values_;
  next[key] = value;
  if (!save(next)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "could not write preferences file %s",
                        path_.c_str());
    return false;
  }
  values_.swap(next);
  return true;
}

}  // namespace host
