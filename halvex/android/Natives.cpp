// The library's outer skin: the load hook, the host renderer's natives, the
// activity's natives, the host application delegate and the frame tick.
#include <jni.h>

#include <cstdlib>
#include <string>

#include "game/shell/contract/ClientFactory.h"
#include "halvex/android/Bridge.h"
#include "halvex/android/MIAPInterface.h"
#include "halvex/android/Natives.h"
#include "halvex/core/MApplication.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/network/KSocket.h"
#include "halvex/resource/MResource.h"
#include "halvex/util/MUtf8.h"
#include "host/Application.h"
#include "host/Clock.h"
#include "host/JniHelper.h"

namespace {

// Progress of the frame tick, used by MyTick alone. Both flags only ever go from false to true, so
// one load of the library starts the application at most once.
struct TickState {
  bool finished = false;
  bool started = false;
  MApplication* application = nullptr;
} gTick;

// A null Java string becomes "", so the natives below need no null checks of their own.
std::string utf8(jstring s) { return s ? host::JniHelper::jstring2string(s) : std::string(); }

}  // namespace

// The mapping is not one to one: 85 and 99 both give 4, so the portable key alone does not
// identify the button.
int joystickPortableKey(int keyCode) {
  switch (keyCode) {
    case 19: return 1;
    case 20: return 2;
    case 21: return 0;
    case 22: return 3;
    case 23: return 94;
    case 85: return 4;
    case 89: return 89;
    case 90: return 91;
    case 96: return 7;
    case 97: return 98;
    case 99: return 4;
    case 102: return 65;
    case 103: return 67;
    default: return K_VK_UNKNOWN;
  }
}

// The host's application delegate: background and foreground go to the display.
class MHostApp : public host::Application {
 public:
  void applicationDidEnterBackground() override {
    // The display may not exist when the host reports a change of state; the event is then
    // dropped.
    if (MDisplay::g_lpKWindow) MDisplay::g_lpKWindow->onEnterBackground();
  }
  void applicationWillEnterForeground() override {
    if (MDisplay::g_lpKWindow) MDisplay::g_lpKWindow->onEnterForeground();
  }
};

static MHostApp gHostApp;

// One call per frame. The first call only starts the game, later ones run frames, and once the
// application has ended or could not be created every call returns at once.
extern "C" void MyTick() {
  if (gTick.finished) return;
  if (!gTick.started) {
    // Set before the work below, so start-up is not repeated on the next tick whatever its
    // outcome.
    gTick.started = true;
    std::wstring obb = MUtf8::toWide(Tools_GetObbFullPathName());
    // The archive is added before the application is created, so its resources are available to
    // Init. An empty path, also the bridge's fallback, adds none.
    if (!obb.empty()) MResource::addArchive(obb.c_str(), nullptr, 0, nullptr);
    gTick.application = CreateGameApplication();
    if (gTick.application && gTick.application->Init()) gTick.application->Start();
    // Shows the content view only after the application has had its chance to start. This includes
    // a 200 ms pause, and the first frame waits for the next tick.
    Tools_Init();
    return;
  }
  MApplication* app = gTick.application;
  if (!app) {
    gTick.finished = true;
    return;
  }
  // Checked before the queue is drained, so messages still waiting at shutdown are not run by this
  // tick.
  if (app->IsShuttingdown() || (app->GetMDisplay() && app->GetMDisplay()->isQuit())) {
    gTick.finished = true;
    app->End();
    delete app;
    gTick.application = nullptr;
    return;
  }
  // A seeded headless run gives the same frames every time only if what
  // earlier frames asked of the network has been answered before this one
  // runs; a peer that holds on gets 5 s.
  if (host::Clock::isManual() && std::getenv("HALVEX_SEED"))
    KNetwork::KSocket::waitForThreads(5000);
  // Messages that other threads handed over run first, in order.
  MMainThreadQueue::drain();
  // The queue is drained even without a display; only the frame itself needs one.
  if (app->GetMDisplay()) app->deltaLoop();
}

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  // The helper needs the VM to attach threads, so it is stored at load time, before any bridge
  // call. The return value tells the VM which JNI version the library needs.
  host::JniHelper::setJavaVM(vm);
  return 0x00010004;
}

JNIEXPORT void JNICALL Java_com_halvex_host_HostRenderer_nativeInit(JNIEnv*, jobject, jint w,
                                                                    jint h) {
  MDisplay::setActualWindowSize(w, h);
}

JNIEXPORT void JNICALL Java_com_halvex_host_HostRenderer_nativeSizeChanged(JNIEnv*, jobject, jint w,
                                                                           jint h) {
  MDisplay::surfaceChanged(w, h);
}

JNIEXPORT void JNICALL Java_com_halvex_host_HostRenderer_MyTick(JNIEnv*, jobject) { MyTick(); }

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityInit(JNIEnv* env,
                                                                                   jobject self) {
  BridgeSetActivity(env, self);
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHalvexActivityKill(JNIEnv* env,
                                                                                   jobject) {
  // From here until the next init, BridgeNewActivityRef returns null.
  BridgeSetActivity(env, nullptr);
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeFacebookMessage(JNIEnv*, jobject,
                                                                                jstring text) {
  // The text is copied now because the jstring is a local reference, valid only during this call
  // and on this thread, while the lambda runs later on the frame's thread.
  std::string message = utf8(text);
  MMainThreadQueue::post([message] { MDisplay::Facebook_message(message.c_str()); });
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeSwrveMessage(JNIEnv*, jobject,
                                                                             jstring text) {
  std::string message = utf8(text);
  MMainThreadQueue::post([message] { MDisplay::Swrve_message(message.c_str()); });
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeSetRequestPurchaseData(
    JNIEnv*, jobject, jstring status, jstring data) {
  std::string s = utf8(status), d = utf8(data);
  // The instance is looked up when the message runs, not when it is posted. If cleanup came in
  // between, a new instance without a handler is made and the result is dropped.
  MMainThreadQueue::post([s, d] { MIAPInterface::getInstance()->setRequestPurchaseData(s, d); });
}

JNIEXPORT void JNICALL
Java_com_halvex_lib_HalvexActivity_nativeSetProductDetailsData(JNIEnv*, jobject, jstring json) {
  std::string j = utf8(json);
  // Parsing, too, is left to the frame's thread; only the string copy happens here.
  MMainThreadQueue::post([j] { MIAPInterface::getInstance()->setProductDetailsData(j); });
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHandleHeadTrackingEvent(
    JNIEnv*, jobject, jfloat a, jfloat b, jfloat c) {
  MEvent e = makeEvent(K_EVENT_HEADTRACKING);
  e.headTracking[0] = a;
  e.headTracking[1] = b;
  e.headTracking[2] = c;
  // Input events go straight to the display from the calling thread, unlike the service answers
  // above, which wait for the next drain.
  MDisplay::dispatchEvent(e);
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickMotionEvent(
    JNIEnv*, jobject, jint a, jint b, jint c, jint d, jint e5, jint f) {
  MEvent e = makeEvent(K_EVENT_JOYSTICK);
  const jint v[6] = {a, b, c, d, e5, f};
  // The six values keep their argument order, at indices 0 to 5.
  for (int i = 0; i < 6; ++i) e.joystick.values[i] = v[i];
  MDisplay::dispatchEvent(e);
}

JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(
    JNIEnv*, jobject, jint keyCode, jboolean down) {
  MEvent e = makeEvent(down ? K_EVENT_KEYDOWN : K_EVENT_KEYUP);
  // The raw code travels along with the portable one, so keys outside the table can still be told
  // apart.
  e.nativeKey = keyCode;
  e.portableKey = joystickPortableKey(keyCode);
  MDisplay::dispatchEvent(e);
}

}  // extern "C"
