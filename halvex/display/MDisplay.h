// The engine layer's window: GL view set-up, the millisecond clock, the world
// transform and clip used by all drawing, the present step, and the single
// event callback through which every input and life-cycle event reaches the
// application.
#pragma once

#include <string>

#include "halvex/display/MEvent.h"

class MMatrix;
class AllDelegate;

// A screen-dimension entry of dimensions.json.
struct sDeviceRatio {
  int width = 0;
  int height = 0;
  std::string key;
};

typedef bool (*MEventCallback)(MEvent*);
typedef void (*MMessageHandler)(const char*);
typedef void (*MQueryHandler)(int, const char*);

class MDisplay {
 public:
  explicit MDisplay(bool flag = false);
  virtual ~MDisplay();

  virtual void setFixedAspectRatio(bool) {}
  virtual void setRequirements(int, int) {}
  virtual int getDesktopWidth();
  virtual int getDesktopHeight();
  virtual int getDesktopDisplayFrequency() { return 0; }
  virtual int checkWindowedMode(int, int, int) { return 0; }
  virtual bool createGameWindow(int width, int height, int depth, bool windowed, const char* title,
                                int flags = 0);
  virtual bool toggleFullScreen(bool, bool) { return true; }
  virtual void setTitle(const char*) {}
  virtual void setGamma(float) {}
  virtual void setOrientation(int) {}
  virtual void enableMultiTouch(bool) {}
  virtual bool isQuit();
  virtual void setQuit(bool) {}
  virtual void terminate();
  virtual bool hasFocus() { return true; }
  virtual bool getAccelerationCap() { return true; }
  virtual bool isWidescreenAvailable() { return true; }
  virtual void minimize() {}
  virtual void restore() {}
  virtual int getWindowWidth();
  virtual int getWindowHeight();
  virtual int getActualWindowWidth();
  virtual int getActualWindowHeight();
  virtual int getWindowDepth() { return 0; }
  virtual int getVidMem() { return 0; }
  virtual int getAvailVidMem() { return 0; }
  virtual void getAdapterName(char*, int) {}
  virtual bool getMaxTextureSize(int*, int*) { return true; }
  virtual bool getRectangleTexCap() { return true; }
  virtual void setRectangleTexCap(bool) {}
  virtual void setMaxFrameRate(int) {}
  virtual void resetFrameTime() {}
  virtual int getFrameTime() { return 0; }
  virtual void setClearColor(float, float, float, float) {}
  virtual void setWorldView(float x, float y, float angle, float zoom, bool clear);
  virtual void setDefaultWorldView() {}
  virtual void setWorldMatrix(const MMatrix& matrix, bool projection);
  virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2);
  virtual void setViewPort(float x, float y, float w, float h);
  virtual void setViewPort();
  virtual void begin3d() {}
  virtual void set3dMatrix(const float*) {}
  virtual void set3dAmbientLight(float, float, float) {}
  virtual void set3dLight(int, float, float, float) {}
  virtual void set3dMatColor(float, float, float, float) {}
  virtual void end3d() {}
  virtual void processEvents() {}
  virtual void flipBackBuffer(bool waitForVSync);
  virtual void setCallBack(void*) {}
  virtual void setZURCallBack(MEventCallback callback) { callback_ = callback; }
  virtual void displayMouse(bool) {}
  virtual bool canDisplayMouse() { return true; }
  virtual bool saveBackBuffer(const char*, int, int) { return true; }
  virtual void setPixelShader(int) {}
  virtual void setPixelShaderParam(int, float) {}
  virtual void enumerateDisplays() {}
  virtual bool isTouchscreen() { return true; }
  virtual void simulateTouchscreen(bool) {}
  virtual void forceWindowed(bool) {}
  virtual float getScreenScale();

  void hide_splash() {}
  static void hidePointer() {}
  void SendDisplayMessage(const char*) {}
  // A titled message box: this platform shows none.
  static void SendDisplayMessage(const char* title, const char* text, long) {
    (void)title;
    (void)text;
  }
  static std::string getOSVersion() { return ""; }
  // The device model, as the platform reports it.
  static std::string getDeviceName();

  // Surface size recorded by the renderer's init native.
  static void setActualWindowSize(int width, int height);
  static void surfaceChanged(int width, int height);

  // Milliseconds since the clock origin (monotonic).
  static void initClock();
  static unsigned int getMilliseconds();
  static void pause(int ms, bool pump = false);

  // Hands an event to the callback; dropped without one.
  void sendEvent(MEvent* event);
  // Hands an event to the display's callback; dropped without a display.
  static void dispatchEvent(MEvent& event);
  MEventCallback getEventCallback() const { return callback_; }

  void onEnterForeground();
  void onEnterBackground();
  static void dispatchBackgroundState(bool background);

  // Platform-message handlers registered by the game.
  static MMessageHandler& getZURFaceBookCallBack();
  static MMessageHandler& getZURSwrveCallBack();
  static MQueryHandler& getZURQueryCallBack();
  static void Facebook_message(const char* text);
  static void Swrve_message(const char* text);
  static void Query_message(int code, const char* text);

  static void parseProperties();
  static void parseDimensions();
  static sDeviceRatio getGameRatio();
  static bool isRetina();
  static std::wstring getUserFolder();
  static std::wstring getPreferencesFolder();

  // Render-target state, driven by the render pictures.
  bool renderTargetMode = false;
  int targetWidth = 0;
  int targetHeight = 0;
  bool clipEnabled = false;

  static MDisplay* g_lpKWindow;
  static int gActualScreenWidth;
  static int gActualScreenHeight;
  static sDeviceRatio supportedDimension;
  static bool _fullscreen;

 private:
  MEventCallback callback_ = nullptr;
  AllDelegate* delegate_ = nullptr;
};
