/*
 * Connects the application to the host's GL view: it sizes the view, sets the projection and
 * model-view stacks, clips, presents frames and forwards events to one callback. The recorded
 * surface size feeds both createGameWindow and parseDimensions, so setActualWindowSize has to run
 * before them. Drawing uses design coordinates with y pointing down, and renderTargetMode switches
 * the transform and clip code to a target's own layout. Input arrives from the AllDelegate owned
 * here, through dispatchEvent and then sendEvent. The clock origin and the device and properties
 * flags are process-wide and outlive a display.
 */
#include "halvex/display/MDisplay.h"

#include <GLES2/gl2.h>
#include <json/json.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "halvex/android/Bridge.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MApplication.h"
#include "halvex/core/MMatrix.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/AllDelegate.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/network/KRequestManager.h"
#include "halvex/network/MGeoLocation.h"
#include "halvex/render/MRender.h"
#include "halvex/text/MText.h"
#include "halvex/util/MStartupJson.h"
#include "halvex/util/MUtf8.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/JniHelper.h"
#include "host/MatrixStack.h"

MDisplay* MDisplay::g_lpKWindow = nullptr;
int MDisplay::gActualScreenWidth = 0;
int MDisplay::gActualScreenHeight = 0;
sDeviceRatio MDisplay::supportedDimension;
bool MDisplay::_fullscreen = false;

namespace {

// Nothing resets these flags, so a second display keeps the first one's clock origin and the
// properties file is not read again.
bool gClockInitialized = false;
unsigned int gStartTime = 0;
bool gRetinaKnown = false;
bool gRetina = false;
bool gPropertiesParsed = false;

host::GLView* view() { return host::Director::getInstance()->getOpenGLView(); }

host::Size designSize() {
  host::GLView* v = view();
  return v ? v->getDesignResolutionSize() : host::Size();
}

std::string memberString(const Json::Value& object, const char* key) {
  if (!object.isObject()) return "";
  const Json::Value& v = object[key];
  return v.isString() ? v.asString() : "";
}

// A number member as an int; 0 when missing or out of the int range (which
// the JSON library would answer with an exception).
int memberInt(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  if (!v.isNumeric()) return 0;
  const double d = v.asDouble();
  return d > -2147483649.0 && d < 2147483648.0 ? v.asInt() : 0;
}

}  // namespace

// The newest display takes over both global pointers, so events dispatched from then on go to it.
MDisplay::MDisplay(bool) {
  g_lpKWindow = this;
  MPTK::display = this;
  if (!gClockInitialized) initClock();
}

MDisplay::~MDisplay() {
  MText::cleanup();
  Halvex::MGeoLocation::cleanup();
  KRequestManager::cleanup();
  KHttpRequest::cleanup();
  // From here on sendEvent drops events for this display, so the purge below cannot call back into
  // the application through it.
  callback_ = nullptr;
  host::Director::getInstance()->purge();
  host::FileUtils::getInstance()->purgeCachedEntries();
  // The globals are cleared only if they still name this display; a newer one that has replaced it
  // stays in place.
  if (g_lpKWindow == this) g_lpKWindow = nullptr;
  if (MPTK::display == this) MPTK::display = nullptr;
  // Render pictures outlive the display: they must not reach a deleted one.
  if (MRender::g_lpKWindow == this) MRender::setup(nullptr);
  delete delegate_;
  delegate_ = nullptr;
}

int MDisplay::getDesktopWidth() { return static_cast<int>(designSize().width); }

int MDisplay::getDesktopHeight() { return static_cast<int>(designSize().height); }

// An existing GL view is reused, so this can be called again to change the design size. The view's
// frame comes from the recorded surface size, while width and height set the design coordinates
// used for drawing.
bool MDisplay::createGameWindow(int width, int height, int, bool, const char* title, int) {
  host::Director* director = host::Director::getInstance();
  host::GLView* v = director->getOpenGLView();
  if (!v) {
    v = new host::GLView;
    director->setOpenGLView(v);
  }
  v->setViewName(title ? title : "");
  v->setFrameSize(static_cast<float>(gActualScreenWidth), static_cast<float>(gActualScreenHeight));
  v->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                             host::ResolutionPolicy::ExactFit);
  director->setProjection2D();
  MRender::setup(this);
  MText::cleanup();
  // The old delegate goes first, which takes it off the input dispatcher before the new one
  // registers. With both registered, each input would be reported twice.
  delete delegate_;
  delegate_ = new AllDelegate;
  return true;
}

bool MDisplay::isQuit() { return host::Director::getInstance()->isPurgeDirectorInNextLoop(); }

void MDisplay::terminate() { host::terminateProcess(); }

int MDisplay::getWindowWidth() {
  host::GLView* v = view();
  return v ? static_cast<int>(v->getFrameSize().width) : 0;
}

int MDisplay::getWindowHeight() {
  host::GLView* v = view();
  return v ? static_cast<int>(v->getFrameSize().height) : 0;
}

int MDisplay::getActualWindowWidth() { return gActualScreenWidth; }
int MDisplay::getActualWindowHeight() { return gActualScreenHeight; }

float MDisplay::getScreenScale() {
  host::GLView* v = view();
  return v ? v->getScaleX() : 1.0f;
}

std::string MDisplay::getDeviceName() { return Tools::get_device_name(); }

void MDisplay::setActualWindowSize(int width, int height) {
  gActualScreenWidth = width;
  gActualScreenHeight = height;
}

// Changes the view's frame and applies the same design size again, so drawing coordinates stay as
// they were. The recorded surface size is not touched: getActualWindowWidth and
// getActualWindowHeight keep the values given to setActualWindowSize.
void MDisplay::surfaceChanged(int width, int height) {
  host::GLView* v = view();
  if (!v) return;
  v->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  host::Size d = v->getDesignResolutionSize();
  v->setDesignResolutionSize(d.width, d.height, host::ResolutionPolicy::ExactFit);
}

void MDisplay::initClock() {
  if (gClockInitialized) return;
  gStartTime = host::Clock::milliseconds();
  gClockInitialized = true;
}

unsigned int MDisplay::getMilliseconds() {
  if (!gClockInitialized) initClock();
  // Unsigned subtraction stays right when the host counter wraps: with a start of 4294967290 and a
  // reading of 10, the result is 16.
  return host::Clock::milliseconds() - gStartTime;
}

// Zero or negative times return without sleeping. With pump set, processEvents runs about once per
// millisecond on the calling thread.
void MDisplay::pause(int ms, bool pump) {
  // Waits in real time even when the display clock is stepped by hand, so a
  // wait for another thread always ends.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
  while (std::chrono::steady_clock::now() < until) {
    if (pump && g_lpKWindow) g_lpKWindow->processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void MDisplay::setWorldView(float x, float y, float angle, float zoom, bool clear) {
  // The scissor test also limits glClear, so an active clip is dropped before the clear below.
  if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
  const host::Size design = designSize();
  const float dw = design.width, dh = design.height;
  host::MatrixStack& p = host::projectionStack();
  host::MatrixStack& mv = host::modelViewStack();
  const float tw = static_cast<float>(targetWidth), th = static_cast<float>(targetHeight);
  if (clear) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  p.loadIdentity();
  if (!renderTargetMode) {
    p.ortho(0, dw, dh, 0, -1024, 1024);
    const float hw = static_cast<float>(targetWidth / 2), hh = static_cast<float>(targetHeight / 2);
    // Rotation and zoom act about the centre of the targetWidth by targetHeight area, and x, y
    // then shift the result. With an 800 by 600 area, zoom 2 and no shift or rotation, (400, 300)
    // stays put and (0, 0) lands on (-400, -300).
    mv.loadIdentity();
    mv.translate(x + hw, y + hh, 0);
    mv.rotateZ(angle);
    mv.scale(zoom, zoom, 1);
    mv.translate(-hw, -hh, 0);
  } else {
    // This projection puts y = th on the bottom row and 2 * th on the top, so design y grows with
    // the target's rows. With th 256, dh 600 and a neutral view, y = 0 becomes 600 after the last
    // translate below, stays 600 through the centring pair, and ends at 600 + 256 - 600 = 256,
    // which is row 0. Rotation and zoom pivot on the design centre here, not on the target's.
    p.ortho(0, tw, th, 2 * th, -1024, 1024);
    mv.loadIdentity();
    mv.translate(0, th - dh, 0);
    mv.translate(x, y, 0);
    mv.translate(dw * 0.5f, dh * 0.5f, 0);
    mv.rotateZ(angle);
    mv.scale(zoom, zoom, 1);
    mv.translate(-dw * 0.5f, -dh * 0.5f, 0);
    mv.translate(0, dh, 0);
  }
}

// Loads the matrix into the projection stack and leaves model-view as identity, so it replaces
// whatever setWorldView had set. With projection true it is applied on top of the design-space
// ortho; otherwise it stands alone. Calls made while a render target is active do nothing.
void MDisplay::setWorldMatrix(const MMatrix& matrix, bool projection) {
  if (renderTargetMode) return;
  const host::Size design = designSize();
  const float dw = design.width, dh = design.height;
  host::Mat4 copy;
  std::memcpy(copy.m, matrix.m, sizeof copy.m);
  // The sign change is made on the copy, so the caller's matrix keeps its value.
  copy.m[13] = -copy.m[13];
  host::MatrixStack& p = host::projectionStack();
  p.loadIdentity();
  if (projection) p.ortho(0, dw, dh, 0, -1024, 1024);
  p.multiply(copy);
  host::modelViewStack().loadIdentity();
}

// Takes two corners in design coordinates, with y1 above y2. Enabling again while a clip is active
// replaces the rectangle; clips do not nest. clipEnabled mirrors the GL scissor state, so code
// that switches the scissor test directly would put the two out of step.
void MDisplay::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
  if (!enable) {
    if (clipEnabled) {
      glDisable(GL_SCISSOR_TEST);
      clipEnabled = false;
    }
    return;
  }
  const float dh = designSize().height;
  // Window scissors count from the bottom: with a design height of 600, y1 = 100 and y2 = 250 give
  // bottom 350 and height 150.
  const float left = x1, bottom = dh - y2, w = x2 - x1, h = y2 - y1;
  if (renderTargetMode) {
    // A target's rows run with the design y (see setWorldView's target
    // projection), so its scissor starts at y1, whatever the design height.
    glScissor(static_cast<GLint>(left), static_cast<GLint>(y1), static_cast<GLsizei>(w),
              static_cast<GLsizei>(h));
  } else if (host::GLView* v = view()) {
    v->setScissorInPoints(left, bottom, w, h);
  }
  glEnable(GL_SCISSOR_TEST);
  clipEnabled = true;
}

// The values go to GL as they are, in pixels from the bottom left, unlike the design coordinates
// that setClipRect takes.
void MDisplay::setViewPort(float x, float y, float w, float h) {
  glViewport(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w),
             static_cast<GLsizei>(h));
}

void MDisplay::setViewPort() { host::Director::getInstance()->setViewport(); }

void MDisplay::flipBackBuffer(bool) {
  // The clip ends with the frame, so the next one starts unclipped.
  if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
  if (host::GLView* v = view()) {
    v->swapBuffers();
    Tools_FlipBackBuffer();
  }
  MRender::bbflipped();
}

// The callback's bool result is ignored. It runs synchronously on the calling thread, and the
// event belongs to the caller.
void MDisplay::sendEvent(MEvent* event) {
  if (callback_) callback_(event);
}

void MDisplay::dispatchEvent(MEvent& event) {
  if (MPTK::display) MPTK::display->sendEvent(&event);
}

void MDisplay::onEnterForeground() {
  dispatchBackgroundState(false);
  MEvent e = makeEvent(K_EVENT_FOREGROUND);
  sendEvent(&e);
}

// The reverse order of onEnterForeground: the application hears of the change before the
// background state is set, and on return the state is cleared before it hears.
void MDisplay::onEnterBackground() {
  MEvent e = makeEvent(K_EVENT_BACKGROUND);
  sendEvent(&e);
  dispatchBackgroundState(true);
}

// Analytics focus calls are empty on this platform.
void MDisplay::dispatchBackgroundState(bool) {}

// Returns a reference so that the game registers its handler by assigning to the result. It is
// null until then, and the matching message function drops its text.
MMessageHandler& MDisplay::getZURFaceBookCallBack() {
  static MMessageHandler handler = nullptr;
  return handler;
}

MMessageHandler& MDisplay::getZURSwrveCallBack() {
  static MMessageHandler handler = nullptr;
  return handler;
}

MQueryHandler& MDisplay::getZURQueryCallBack() {
  static MQueryHandler handler = nullptr;
  return handler;
}

void MDisplay::Facebook_message(const char* text) {
  if (MMessageHandler h = getZURFaceBookCallBack()) h(text);
}

void MDisplay::Swrve_message(const char* text) {
  if (MMessageHandler h = getZURSwrveCallBack()) h(text);
}

void MDisplay::Query_message(int code, const char* text) {
  if (MQueryHandler h = getZURQueryCallBack()) h(code, text);
}

void MDisplay::parseProperties() {
  if (gPropertiesParsed) return;
  // Set before loading, so a missing or broken file is tried once and not on later calls.
  gPropertiesParsed = true;
  Json::Value root;
  if (!MStartupJson::load("properties.json", root)) return;
  // Anything but an object yields a null value here, and memberString turns that into empty
  // strings for the three setters.
  const Json::Value config = root.isObject() ? root["config"] : Json::Value();
  if (MApplication* app = MApplication::instance()) {
    app->SetCompany(memberString(config, "company"));
    app->SetTitle(memberString(config, "game_title"));
    app->SetFolderTitle(memberString(config, "folder_title"));
  }
}

// Picks the entry whose width-to-height ratio is nearest the surface's. For 1920 by 1080 (1.778),
// 1280 by 720 differs by 0 and beats 1024 by 768, which differs by about 0.444. If the file or the
// section is missing or the list is empty, supportedDimension keeps its former value.
void MDisplay::parseDimensions() {
  Json::Value root;
  if (!MStartupJson::load("dimensions.json", root)) return;
  const bool fireTV = Tools::Is_FireTV();
  const bool phone = !fireTV && Tools_IsPhoneDevice();
  const char* device = fireTV ? "tvbox" : phone ? "phone" : "tablet";
  // These strings are lookup keys, so the spelling "standart" has to match the one in
  // dimensions.json.
  const char* cls = (fireTV || phone) ? "retina" : "standart";
  const float ratio = gActualScreenHeight != 0
                          ? static_cast<float>(gActualScreenWidth) / gActualScreenHeight
                          : 0.0f;

  std::vector<sDeviceRatio> list;
  const Json::Value* section = nullptr;
  if (root.isObject() && root["android"].isObject() && root["android"][device].isObject())
    section = &root["android"][device][cls];
  if (section && section->isArray()) {
    for (const Json::Value& item : *section) {
      sDeviceRatio r;
      if (item.isObject()) {
        r.width = memberInt(item, "width");
        r.height = memberInt(item, "height");
        r.key = memberString(item, "key");
      }
      // An item that is not an object is still added, as 0 by 0, and the height test below passes
      // over it.
      list.push_back(r);
    }
  } else {
    MPTK::logMessage("error in json");
  }
  if (list.empty()) return;
  size_t best = 0;
  float bestDiff = 100.0f;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].height == 0) continue;
    float diff = static_cast<float>(list[i].width) / list[i].height - ratio;
    if (diff < 0) diff = -diff;
    // The strict comparison lets the earlier entry win a tie, so the order in the file matters. If
    // no entry has a usable height, best stays 0 and the first one is taken.
    if (diff < bestDiff) {
      bestDiff = diff;
      best = i;
    }
  }
  supportedDimension = list[best];
}

sDeviceRatio MDisplay::getGameRatio() { return supportedDimension; }

// Asks the device once and keeps the answer. The test is the same one that selects the "retina"
// list in parseDimensions.
bool MDisplay::isRetina() {
  if (!gRetinaKnown) {
    gRetina = Tools::Is_FireTV() || Tools_IsPhoneDevice();
    gRetinaKnown = true;
  }
  return gRetina;
}

std::wstring MDisplay::getUserFolder() {
  return MUtf8::toWide(host::FileUtils::getInstance()->getWritablePath());
}

// Both folders are the same directory, so a preferences file and a user file must not share a
// name.
std::wstring MDisplay::getPreferencesFolder() { return getUserFolder(); }
