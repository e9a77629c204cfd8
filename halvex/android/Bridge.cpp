/*
 * Calls methods of the Java activity from C++ through JNI. The activity is held as one global
 * reference behind a lock, and each call works on its own local reference to it. The exported
 * functions pair a method name and signature with matching arguments in a Call object, which looks
 * up, converts, invokes and releases. Failures do not surface as errors: a void call is skipped or
 * its exception cleared, and the others answer false, zero, null or an empty string.
 * BridgeSetActivity must have stored an activity before a call can reach Java.
 */
#include "halvex/android/Bridge.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

#include "halvex/core/MMutex.h"
#include "host/JniHelper.h"

namespace {

// The activity: a global reference the activity's init native stores. Read
// and replaced only under its lock.
jobject gActivityRef = nullptr;

// A function-local static is built on first use, so the lock exists even if a call comes while
// other globals are still being constructed.
MMutex& activityLock() {
  static MMutex lock;
  return lock;
}

}  // namespace

// Takes its own global reference, so the caller's may end with its native frame. A null activity
// clears the stored one; after that each call answers its fallback.
void BridgeSetActivity(JNIEnv* env, jobject activity) {
  if (!env) return;
  jobject fresh = activity ? env->NewGlobalRef(activity) : nullptr;
  jobject old;
  {
    // The lock covers only the swap. The old reference is deleted after it, once no reader can
    // still reach it through gActivityRef.
    MMutexLock lock(activityLock());
    old = gActivityRef;
    gActivityRef = fresh;
  }
  // No call can still be taking a reference from the old one.
  if (old) env->DeleteGlobalRef(old);
}

jobject BridgeNewActivityRef(JNIEnv* env) {
  if (!env) return nullptr;
  // The local reference is made under the lock; otherwise the global one could be deleted between
  // reading it and using it. From then on the caller's reference keeps the activity alive, even if
  // it is replaced. The caller deletes it.
  MMutexLock lock(activityLock());
  return gActivityRef ? env->NewLocalRef(gActivityRef) : nullptr;
}

namespace {

// Clears a pending Java exception; true when there was one.
constexpr auto clearPending = host::JniHelper::clearException;

// One call of an activity method. The look-up happens at construction; the
// class and every reference made for the arguments are deleted with the
// object, so nothing outlives the native frame. A failed look-up, a failed
// argument conversion or a Java exception makes the call answer its
// fallback.
class Call {
 public:
  Call(const char* name, const char* signature) {
    JNIEnv* env = host::JniHelper::getEnv();
    if (!env) return;
    // Nothing may be called with an exception pending.
    clearPending(env);
    // env_ is set only after this succeeds, so a non-null env_ always comes with a valid self_,
    // and the destructor needs to test env_ alone.
    self_ = BridgeNewActivityRef(env);
    if (!self_) return;
    env_ = env;
    // A failed look-up leaves no class reference and no exception behind.
    host::JniMethodInfo info;
    // On failure method_ stays null and ok() is false, but self_ is already held and is still
    // released by the destructor.
    if (!host::JniHelper::getMethodInfo(info, self_, name, signature)) return;
    cls_ = info.classID;
    method_ = info.methodID;
  }
  // Local references are otherwise freed when a native method returns to Java. A thread that
  // native code attached has no such return, so they would pile up until it detaches.
  ~Call() {
    if (!env_) return;
    for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    if (cls_) env_->DeleteLocalRef(cls_);
    env_->DeleteLocalRef(self_);
  }
  // A copy would hold the same references and delete them a second time.
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // True only when env_, self_ and method_ are all set, so code behind this check may use them
  // without testing each.
  bool ok() const { return method_ != nullptr && !failed_; }
  JNIEnv* env() const { return env_; }

  // Returns a null reference on failure and marks the call as failed, so the invocation that
  // follows is skipped and Java never receives that null. The reference belongs to this object, so
  // the jvalue must not be used after it.
  jvalue str(const std::string& s) {
    jvalue v;
    v.l = nullptr;
    if (!ok()) return v;
    v.l = host::JniHelper::newStringUTF8(env_, s);
    keep(v.l);
    return v;
  }

  // A new String[] filled with "" and then set element by element.
  jvalue strings(const std::vector<std::string>& list) {
    jvalue v;
    v.l = nullptr;
    if (!ok()) return v;
    // java/lang/String is a system class, so this look-up also works on threads that Java did not
    // start.
    jclass stringClass = env_->FindClass("java/lang/String");
    // Each step runs only if the one before gave a result, because JNI calls such as these must
    // not be made with an exception pending. A failure anywhere ends as a null array, which keep()
    // turns into a failed call.
    jstring empty = stringClass ? host::JniHelper::newStringUTF8(env_, "") : nullptr;
    jobjectArray array =
        empty ? env_->NewObjectArray(static_cast<jsize>(list.size()), stringClass, empty) : nullptr;
    if (empty) env_->DeleteLocalRef(empty);
    if (stringClass) env_->DeleteLocalRef(stringClass);
    keep(array);
    if (!ok()) return v;
    for (size_t i = 0; i < list.size(); ++i) {
      jstring element = host::JniHelper::newStringUTF8(env_, list[i]);
      if (!element || clearPending(env_)) {
        if (element) env_->DeleteLocalRef(element);
        failed_ = true;
        return v;
      }
      env_->SetObjectArrayElement(array, static_cast<jsize>(i), element);
      // Freed on each pass, as the array now holds the string; a long list would otherwise use up
      // the local reference table.
      env_->DeleteLocalRef(element);
      if (clearPending(env_)) {
        // The partly filled array is already in refs_, so the destructor frees it.
        failed_ = true;
        return v;
      }
    }
    // Set last, so a caller never sees an array that is only partly filled.
    v.l = array;
    return v;
  }

  // args must match the signature in number, order and type, as JNI does not check them. A null
  // pointer will do for methods without parameters.
  void callVoid(const jvalue* args = nullptr) {
    if (!ok()) return;
    env_->CallVoidMethodA(self_, method_, args);
    clearPending(env_);
  }

  bool callBool(const jvalue* args = nullptr) {
    if (!ok()) return false;
    jboolean r = env_->CallBooleanMethodA(self_, method_, args);
    // After an exception the returned value means nothing, so it is dropped for the fallback.
    if (clearPending(env_)) return false;
    return r != JNI_FALSE;
  }

  float callFloat(const jvalue* args = nullptr) {
    if (!ok()) return 0.0f;
    jfloat r = env_->CallFloatMethodA(self_, method_, args);
    if (clearPending(env_)) return 0.0f;
    return r;
  }

  // A local reference the caller deletes, or null.
  jobject callObject(const jvalue* args = nullptr) {
    if (!ok()) return nullptr;
    jobject r = env_->CallObjectMethodA(self_, method_, args);
    if (clearPending(env_)) {
      // The exception is cleared first; the reference, if there is one, is released because the
      // caller gets null.
      if (r) env_->DeleteLocalRef(r);
      return nullptr;
    }
    return r;
  }

  std::string callString(const jvalue* args = nullptr) {
    jobject r = callObject(args);
    // A Java null, an exception and a failed look-up all give an empty string, so a caller cannot
    // tell them from a real empty answer.
    if (!r) return std::string();
    std::string s = host::JniHelper::jstring2string(static_cast<jstring>(r));
    env_->DeleteLocalRef(r);
    return s;
  }

 private:
  void keep(jobject ref) {
    // The exception test stands first so that it runs even for a null reference; the other way
    // round, a null would leave its exception pending for the next JNI call. Callers check ok()
    // beforehand, so env_ is set.
    if (clearPending(env_) || !ref) {
      failed_ = true;
      if (ref) env_->DeleteLocalRef(ref);
      return;
    }
    refs_.push_back(ref);
  }

  JNIEnv* env_ = nullptr;
  jobject self_ = nullptr;  // this call's own reference to the activity
  jclass cls_ = nullptr;
  jmethodID method_ = nullptr;
  bool failed_ = false;
  std::vector<jobject> refs_;
};

jvalue intArg(int i) {
  jvalue v;
  v.i = i;
  return v;
}

jvalue boolArg(bool b) {
  jvalue v;
  v.z = b ? JNI_TRUE : JNI_FALSE;
  return v;
}

jvalue floatArg(float f) {
  jvalue v;
  v.f = f;
  return v;
}

jvalue doubleArg(double d) {
  jvalue v;
  v.d = d;
  return v;
}

// The helpers from here on cover the common signatures. A name that does not match a Java method
// of exactly that signature fails quietly, so a rename on the Java side has to be repeated here.
void callVoid(const char* name) {
  Call c(name, "()V");
  c.callVoid();
}

void callVoidString(const char* name, const std::string& s) {
  Call c(name, "(Ljava/lang/String;)V");
  // The array refers to strings owned by c, so c is declared first and lives until after the call.
  jvalue args[] = {c.str(s)};
  c.callVoid(args);
}

bool callBool(const char* name) {
  Call c(name, "()Z");
  return c.callBool();
}

std::string callString(const char* name) {
  Call c(name, "()Ljava/lang/String;");
  return c.callString();
}

// Releases the local references made while reading an MAndroidFile.
struct LocalRefs {
  JNIEnv* env;
  std::vector<jobject> refs;
  // Runs on every return path of the function that owns the list, which lets that function leave
  // early at any step.
  ~LocalRefs() {
    for (jobject r : refs)
      if (r) env->DeleteLocalRef(r);
  }
  // Returns its argument, so a JNI call can be wrapped where it is made. Null is accepted, as the
  // destructor skips it.
  template <typename T>
  T add(T ref) {
    refs.push_back(ref);
    return ref;
  }
};

}  // namespace

// --- package files and start-up ---------------------------------------------

bool Tools_OpenAssetFile(const std::string& path, int& fd, int& start, int& length, jobject& file) {
  // Gets a file object from Java, reads its descriptor, offset and length, and gives the caller a
  // duplicate descriptor plus a global reference to the object. The four outputs are written only
  // on success. The caller then owns both and releases the reference with Tools_CloseAssetFile.
  Call c("OpenAndroidFile", "(Ljava/lang/String;)Lcom/halvex/lib/MAndroidFile;");
  jvalue args[] = {c.str(path)};
  jobject object = c.callObject(args);
  if (!object) return false;
  JNIEnv* env = c.env();
  // Takes over the object returned by callObject, which c does not release.
  LocalRefs local{env, {object}};

  jclass fileClass = local.add(env->GetObjectClass(object));
  // A missing field leaves an exception pending, and no further look-up may be made until it is
  // cleared. Each look-up therefore depends on the one before, and a null lengthField stands for a
  // failure of any of the three.
  jfieldID fdField = env->GetFieldID(fileClass, "fd", "Ljava/io/FileDescriptor;");
  jfieldID startField = fdField ? env->GetFieldID(fileClass, "nStartOffset", "J") : nullptr;
  jfieldID lengthField = startField ? env->GetFieldID(fileClass, "nLength", "J") : nullptr;
  if (clearPending(env) || !lengthField) return false;

  jobject descriptor = local.add(env->GetObjectField(object, fdField));
  if (clearPending(env) || !descriptor) return false;
  jclass descriptorClass = local.add(env->FindClass("java/io/FileDescriptor"));
  if (clearPending(env) || !descriptorClass) return false;
  // Android names the descriptor's int field "descriptor", OpenJDK "fd".
  jfieldID intField = env->GetFieldID(descriptorClass, "descriptor", "I");
  // The failed first look-up has raised NoSuchFieldError, which has to be cleared before the
  // second name is tried.
  if (clearPending(env) || !intField) intField = env->GetFieldID(descriptorClass, "fd", "I");
  if (clearPending(env) || !intField) return false;

  const int raw = env->GetIntField(descriptor, intField);
  const jlong startOffset = env->GetLongField(object, startField);
  const jlong byteCount = env->GetLongField(object, lengthField);
  // A negative number means that the Java descriptor is not open.
  if (clearPending(env) || raw < 0) return false;
  // Both are reported as int: a value outside that range (a length of -1,
  // an offset past 2 GB) cannot be reported truthfully.
  if (startOffset < 0 || startOffset > INT_MAX || byteCount < 0 || byteCount > INT_MAX)
    return false;
  // The object is kept beyond this native frame, so it needs a global
  // reference.
  jobject global = env->NewGlobalRef(object);
  if (clearPending(env) || !global) return false;
  // A separate descriptor for the caller, which stays open if Java closes its own. Both share one
  // file position, as dup does not make a new one.
  const int copy = dup(raw);
  if (copy < 0) {
    // Undoes the global reference made above, which nothing else would release.
    env->DeleteGlobalRef(global);
    return false;
  }
  fd = copy;
  start = static_cast<int>(startOffset);
  length = static_cast<int>(byteCount);
  file = global;
  return true;
}

// Gives up the reference to the Java object only; the duplicate descriptor from
// Tools_OpenAssetFile has to be closed separately.
void Tools_CloseAssetFile(jobject file) {
  if (!file) return;
  JNIEnv* env = host::JniHelper::getEnv();
  if (env) env->DeleteGlobalRef(file);
}

void Tools_SetProgressBar() { callVoid("SetProgressBar"); }

void Tools_SetContentView() { callVoid("SetContentView"); }

// Blocks the calling thread for 200 milliseconds between the two calls.
void Tools_Init() {
  Tools_SetProgressBar();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Tools_SetContentView();
}

std::string Tools_GetObbFullPathName() { return callString("GetObbFullPathName"); }

void Tools_FlipBackBuffer() { callVoid("FlipBackBuffer"); }

std::string ToolsGetUserAgent() { return callString("GetUserAgent"); }

// --- device facts -------------------------------------------------------------

float Tools_GetScreenMagnitude() {
  // A failed call also gives 0, so zero does not stand for a measured size.
  Call c("GetScreenMagnitude", "()F");
  return c.callFloat();
}

std::string Tools_GetAndroidId() { return callString("GetAndroidId"); }

// Answers false when the bridge cannot reach Java too, so a missing activity looks like being
// offline.
bool Tools_IsInternet() { return callBool("IsInternet"); }

bool Tools_IsPhoneDevice() { return callBool("IsPhoneDevice"); }

// A static method, looked up on the activity's own class: a class-name
// look-up would miss the application's classes on threads Java did not
// start.
bool Tools_IsFireTV() {
  // Does by hand what Call does for instance methods, as Call invokes through the object and this
  // method belongs to the class.
  JNIEnv* env = host::JniHelper::getEnv();
  if (!env) return false;
  clearPending(env);
  jobject self = BridgeNewActivityRef(env);
  if (!self) return false;
  jclass cls = env->GetObjectClass(self);
  // The class reference stands by itself, so the activity's can be released at once.
  env->DeleteLocalRef(self);
  if (clearPending(env) || !cls) return false;
  bool result = false;
  jmethodID method = env->GetStaticMethodID(cls, "IsFireTV", "()Z");
  // The exception is cleared before method is tested, so one from a failed look-up does not stay
  // pending. The result then remains false and the class reference is still released below.
  if (!clearPending(env) && method) {
    jboolean r = env->CallStaticBooleanMethodA(cls, method, nullptr);
    result = !clearPending(env) && r != JNI_FALSE;
  }
  env->DeleteLocalRef(cls);
  return result;
}

std::string Tools_GetDeviceName() { return callString("GetDeviceName"); }

std::string Tools_GetAppVersion() { return callString("GetAppVersion"); }

// An unknown key and a failed call may both come back as an empty string.
std::string Tools_GetBundleString(const std::string& key) {
  Call c("GetBundleString", "(Ljava/lang/String;)Ljava/lang/String;");
  jvalue args[] = {c.str(key)};
  return c.callString(args);
}

bool Tools_GetDevMode() { return callBool("GetDeveloperMode"); }

// --- links and Google sign-in -------------------------------------------------

void Tools_OpenUrl(const std::string& url) { callVoidString("OpenUrl", url); }

bool Tools_IsGoogleAccountLogged() { return callBool("IsGoogleAccountLogged"); }

void Tools_LoginToGoogle() { callVoid("LoginToGoogle"); }

// --- local notifications ------------------------------------------------------

void Tools_LocalNotifSend(const std::string& text, const std::string& key, double delaySeconds) {
  Call c("LocalNotifSend", "(Ljava/lang/String;Ljava/lang/String;D)V");
  // Braced initialisers run left to right. If text cannot be converted, the second c.str returns
  // null at once and callVoid does nothing, so Java never gets a half-filled argument list.
  jvalue args[] = {c.str(text), c.str(key), doubleArg(delaySeconds)};
  c.callVoid(args);
}

void Tools_LocalNotifCancel(const std::string& key) { callVoidString("LocalNotifCancel", key); }

void Tools_LocalNotifCancelAll() { callVoid("LocalNotifCancelAll"); }

// --- leaderboards and achievements --------------------------------------------

void Tools_GameCenterAuthenticate() { callVoid("GameCenterAuthenticate"); }

bool Tools_GameCenterIsPlayerAuthenticated() { return callBool("GameCenterIsPlayerAuthenticated"); }

void Tools_GameCenterLoadAchievements() { callVoid("GameCenterLoadAchievements"); }

void Tools_GameCenterReportAchievement(const std::string& id, float percent) {
  Call c("GameCenterReportAchievement", "(Ljava/lang/String;F)V");
  // The order follows the signature: the string first, then F, which needs the float member of the
  // union.
  jvalue args[] = {c.str(id), floatArg(percent)};
  c.callVoid(args);
}

void Tools_GameCenterSetPoint(const std::string& leaderboard, int score) {
  Call c("GameCenterSetPoint", "(Ljava/lang/String;I)V");
  jvalue args[] = {c.str(leaderboard), intArg(score)};
  c.callVoid(args);
}

void Tools_GameCenterShowLeaderboards(const std::string& leaderboard) {
  callVoidString("GameCenterShowLeaderboards", leaderboard);
}

// --- Facebook -----------------------------------------------------------------

void Tools_FacebookLogin(const std::vector<std::string>& permissions, bool flag) {
  Call c("FacebookLogin", "([Ljava/lang/String;Z)V");
  // The permissions become one Java array, and an empty list becomes an array of length 0, not
  // null.
  jvalue args[] = {c.strings(permissions), boolArg(flag)};
  c.callVoid(args);
}

void Tools_FacebookLogout() { callVoid("FacebookLogout"); }

void Tools_FacebookGetAccountInfo(const std::string& fields) {
  callVoidString("FacebookGetAccountInfo", fields);
}

void Tools_FacebookGetFriends(const std::string& fields) {
  callVoidString("FacebookGetFriends", fields);
}

void Tools_FacebookGetInvitablesFriends(const std::string& graphPath) {
  callVoidString("FacebookGetInvitablesFriends", graphPath);
}

void Tools_FacebookGetAllRequests(const std::string& text) {
  callVoidString("FacebookGetAllRequests", text);
}

void Tools_FacebookDeleteRequest(const std::string& requestId) {
  callVoidString("FacebookDeleteRequest", requestId);
}

void Tools_FacebookSendRequest(const std::string& text) {
  callVoidString("FacebookSendRequest", text);
}

void Tools_FacebookPublishWithGraph(const std::string& text) {
  callVoidString("FacebookPublishWithGraph", text);
}

// --- store --------------------------------------------------------------------

void Tools_StoreKitListRequest(const std::vector<std::string>& productIds) {
  // The Java method is named "RefreshStore", unlike this function, so a search for the C++ name
  // will not find it on the Java side.
  Call c("RefreshStore", "([Ljava/lang/String;)V");
  jvalue args[] = {c.strings(productIds)};
  c.callVoid(args);
}

void Tools_StoreKitProUpgrade(const std::string& productId) {
  callVoidString("PurchaseProcess", productId);
}

// --- analytics ----------------------------------------------------------------

void Tools_SwrveSendEvent(const std::string& name) { callVoidString("SwrveSendEvent", name); }

void Tools_SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
  Call c("SwrveSendEventPayload", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
  // The two lists go over as separate arrays, each of its own length; nothing here compares the
  // sizes, so the caller has to keep keys and values in step.
  jvalue args[] = {c.str(name), c.strings(keys), c.strings(values)};
  c.callVoid(args);
}

void Tools_SwrveUserUpdate(const std::string& key, const std::string& value) {
  Call c("SwrveUserUpdate", "(Ljava/lang/String;Ljava/lang/String;)V");
  jvalue args[] = {c.str(key), c.str(value)};
  c.callVoid(args);
}

void Tools_SwrvePurchaseItem(const std::string& item, const std::string& currency, int cost,
                             int quantity) {
  Call c("SwrvePurchaseItem", "(Ljava/lang/String;Ljava/lang/String;II)V");
  // The two trailing integers have the same type, so swapping cost and quantity would still match
  // the signature and go unnoticed.
  jvalue args[] = {c.str(item), c.str(currency), intArg(cost), intArg(quantity)};
  c.callVoid(args);
}

void Tools_SwrveCurrencyGiven(const std::string& currency, int amount) {
  Call c("SwrveCurrencyGiven", "(Ljava/lang/String;I)V");
  jvalue args[] = {c.str(currency), intArg(amount)};
  c.callVoid(args);
}

std::string Tools_SwrveGetResources(const std::string& resource, const std::string& key) {
  Call c("SwrveGetResources", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  jvalue args[] = {c.str(resource), c.str(key)};
  return c.callString(args);
}

void Tools_SwrveSetBundleReward(const std::string& bundle, int type, const std::string& item,
                                int count, float value) {
  Call c("SwrveSetBundleReward", "(Ljava/lang/String;ILjava/lang/String;IF)V");
  // Strings and numbers alternate here, and each position must agree with its letter in the
  // signature: a string, I, a string, I, F.
  jvalue args[] = {c.str(bundle), intArg(type), c.str(item), intArg(count), floatArg(value)};
  c.callVoid(args);
}

void Tools_SwrveClearBundleReward(const std::string& bundle) {
  callVoidString("SwrveClearBundleReward", bundle);
}

void Tools_AdjPurchaseEvent(const std::string& eventToken, float price,
                            const std::string& currency) {
  Call c("AdjPurchaseEvent", "(Ljava/lang/String;FLjava/lang/String;)V");
  jvalue args[] = {c.str(eventToken), floatArg(price), c.str(currency)};
  c.callVoid(args);
}

void Tools_UpsightSendEventPayload(const std::string& name, const std::string& s1,
                                   const std::string& s2, const std::string& s3,
                                   const std::string& s4, const std::string& s5,
                                   const std::vector<std::string>& keys,
                                   const std::vector<std::string>& values) {
  // The adjacent literals join into one signature of eight parameters, six strings and two string
  // arrays. The argument array below needs exactly eight entries in that order.
  Call c("UpsightSendEventPayload",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
  jvalue args[] = {c.str(name), c.str(s1), c.str(s2),       c.str(s3),
                   c.str(s4),   c.str(s5), c.strings(keys), c.strings(values)};
  c.callVoid(args);
}

void Tools_UpsightRevenue(int amount) {
  Call c("UpsightRevenue", "(I)V");
  jvalue args[] = {intArg(amount)};
  c.callVoid(args);
}
