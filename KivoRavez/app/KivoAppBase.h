// The application object: the one object through which the framework and the
// game reach the display, the managers, the clock, the screen size, the
// properties and the settings.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/util/KivoString.h"
#include "halvex/core/MApplication.h"
#include "halvex/display/MEvent.h"

class MDisplay;
class MThread;
class MMutex;

namespace Kivo {

class Widget;
class WidgetManager;
class Graphics;
class InputSink;
class KivoImage;
class KivoFont;
class KivoProperties;
class ResourceManager;
class SoundManager;
class MusicManager;
class ImageManager;
class FontManager;

// Measures how often OnEvent is called. The rate changes only when a window closes, so between two
// closings GetRate and GetFPS report the previous window.
class KivoFPSTimer {
 public:
  explicit KivoFPSTimer(const KivoString& name) : mName(name) {}
  void OnEvent();
  KivoString GetFPS() const;
  int GetRate() const { return mRate; }

 private:
  KivoString mName;
  uint32_t mCount = 0;
  // Clock time at which the window opened; 0 means that none is open.
  uint32_t mWindowStart = 0;
  // Events per second, 0 until the first window has closed, which GetFPS shows as "-".
  int mRate = 0;
};

extern KivoFPSTimer gUpdateFPSTimer;
extern KivoFPSTimer gUpdateFFPSTimer;
extern KivoFPSTimer gDirtyFPSTimer;
extern KivoFPSTimer gDrawFPSTimer;

// Expected order of calls is Init, Start, deltaLoop once per frame, then End. Subclasses add their
// behaviour through the virtual hooks. The object owns the display, managers and property stores
// it points to, and its code runs on two threads while loading is under way.
class KivoAppBase : public MApplication {
 public:
  KivoAppBase();
  ~KivoAppBase() override;

  virtual void PushRavezEvent(MEvent* event);
  bool Init() override;
  void Start() override;
  virtual void StartAppLog();
  virtual void Start_Loop(bool) {}
  virtual void gameLoopWin8(bool, int) {}
  void End() override;
  virtual void InitHook();
  virtual void ShutdownHook() {}
  // Runs once, inside DoUpdateFrames, after the loading thread has finished or failed to start. It
  // is held back while focus is lost.
  virtual void LoadingThreadCompleted() {}
  // Runs on the loading thread, at the same time as frames, so state shared with the frame code
  // needs its own protection.
  virtual void LoadingThreadProc() {}
  virtual void GotFocus();
  virtual void LostFocus();
  virtual void DoUpdateFrames(float seconds);
  virtual void DoUpdateFramesF(float seconds);
  virtual void DrawDirtyStuff(Graphics* g);
  void deltaLoop() override;
  // Replaces the measured frame time with a step in milliseconds; 0xFFFFFFFF goes back to
  // measuring.
  virtual void setFixedDelta(uint32_t ms) { mFixedStep = ms; }
  virtual bool DebugKeyDown(int key);
  // True once End has begun, whereas IsShuttingdown turns true when Shutdown is called, for
  // example by a failed Init.
  virtual bool areYouDoShutDown() { return mShutDown; }

  void SetCompany(const std::string& company) override;
  virtual void SetTitle(const KivoString& title);
  void SetTitle(const std::string& title) override;
  void SetFolderTitle(const std::string& folderTitle) override;
  virtual void SetBundleId(const std::string& bundleId);
  virtual void SetVersion(const std::string& version);
  // Init overrides these with the chosen screen dimension and then creates the window from them,
  // so a call after Init does not resize the window.
  virtual void SetDimensions(int w, int h) {
    mWidth = w;
    mHeight = h;
  }
  virtual void SetBits(int bits) { mBits = bits; }
  virtual KivoString GetCompanyName() { return mCompany; }
  virtual KivoString GetTitle() { return mTitle; }
  virtual KivoString GetFolderTitle() { return mFolderTitle; }
  virtual KivoString GetBundleId() { return mBundleId; }
  virtual KivoString GetVersion() { return mVersion; }
  // Without full, the game point is taken off both sides: a width of 1024 with a game point x of
  // 50 gives 924.
  virtual int GetWidth(bool full) { return full ? GetWidth() : mWidth - 2 * mGamePointX; }
  virtual int GetWidth() { return mWidth; }
  virtual int GetHeight() { return mHeight; }
  virtual void GetGamePoint(int& x, int& y) {
    x = mGamePointX;
    y = mGamePointY;
  }
  virtual bool GetDebugKeysEnabled() { return mDebugKeys; }
  virtual void SetDebugKeysEnabled(bool on) { mDebugKeys = on; }
  MDisplay* GetMDisplay() override { return mDisplay; }
  // The application takes ownership, as its destructor deletes this display.
  virtual void SetMDisplay(MDisplay* display) { mDisplay = display; }
  virtual bool HasFocus();
  bool IsShuttingdown() override { return mShuttingDown; }
  virtual void Shutdown() { mShuttingDown = true; }
  virtual bool IsVSyncEnabled() { return mVSync; }
  virtual void EnableVSync(bool on) { mVSync = on; }
  virtual uint32_t GetClock();

  virtual MusicManager* GetMusicManager() { return mMusicManager; }
  virtual SoundManager* GetSoundManager() { return mSoundManager; }
  virtual ImageManager* GetImageManager() { return mImageManager; }
  virtual FontManager* GetFontManager() { return mFontManager; }
  virtual WidgetManager* GetWidgetManager() { return mWidgetManager; }
  virtual ResourceManager* GetResourceManager() { return mResourceManager; }
  virtual KivoProperties* GetSettings() { return mSettings; }
  virtual KivoProperties* GetProperties() { return mProperties; }
  virtual KivoProperties* GetEnProperties() { return mEnProperties; }

  virtual void SafeDeleteWidget(Widget* widget);
  virtual void StartLoadingThread();
  virtual float GetLoadingThreadProgress();
  virtual void CopyToClipboard(const KivoString&) {}
  virtual KivoString GetClipboard() { return KivoString(); }

  virtual bool GetWindowed() { return mWindowed; }
  virtual void SetWindowed(bool windowed);
  virtual void ToggleWindowed();
  virtual void SwitchScreenMode();
  virtual void SwitchScreenMode(bool windowed);
  // The last two flags are ignored.
  virtual void SwitchScreenMode(bool windowed, bool, bool) { SwitchScreenMode(windowed); }

  virtual void SetMusicVolume(int volume);
  virtual void SetSfxVolume(int volume);
  virtual int GetMusicVolume() { return mMusicVolume; }
  virtual int GetSfxVolume() { return mSfxVolume; }
  virtual int GetMaxMusicVolume() { return mMaxMusicVolume; }
  virtual int GetMaxSfxVolume() { return mMaxSfxVolume; }
  virtual bool IsMuted() { return mMuteCount > 0; }
  virtual void Mute(bool automatic);
  virtual void Unmute(bool automatic);

  // Properties, text tables and the settings file.
  virtual bool LoadProperties();
  virtual bool LoadEnProperties();
  virtual bool LoadProperties(const KivoString& suffix);
  virtual bool LoadStrings(const KivoString& file, bool keepCharset);
  virtual bool LoadExtraProperties();
  virtual bool LoadItemsProperties();
  virtual KivoString GetPropertiesString(const KivoString& key);
  virtual KivoString GetPropertiesDefString(const KivoString& key, const KivoString& defString);
  virtual KivoString GetLastFbId();
  virtual void SetLastFbId(const KivoString& id);
  virtual void TakeScreenShot() {}
  virtual void setDebugFont(KivoFont* font);
  virtual void WriteToRegistry();
  virtual void ReadFromRegistry();
  virtual void AddSoundName(const KivoString& name);

  virtual void BeginPopup() {}
  virtual void EndPopup() {}
  virtual void MsgBox(const KivoString& text, const KivoString& title);
  virtual void SetCursor(int cursor);
  virtual int GetCursor() { return mCursor; }
  virtual void SetCursorImage(int index, KivoImage* image);
  virtual void EnableCustomCursors(bool on);
  virtual bool GetCustomCursorsEnabled() { return mCustomCursors; }

  virtual bool ProcessDeferredMessages(bool);
  virtual void ProcessSafeDeleteList();
  virtual void WaitForLoadingThread();
  // Developer overlays: they draw only with a debug font.
  virtual void DrawFPS();
  virtual void DrawStats();
  virtual void DrawSmth();
  virtual void DrawSounds();
  virtual void _Render(uint32_t& lastTime, double& accumulated);

  // The display's event callback: queues every event of a non-zero type.
  static bool EventHandler(MEvent* event);
  static void LoadingThreadProcStub(void* app);

  bool QuitRequested() const { return mQuitRequested; }
  size_t GetSoundNameCount() const { return mSoundNames.size(); }
  void GetEventValues(int out[3]) const;

 protected:
  // Where queued input is replayed: the widget manager.
  virtual InputSink* GetInputSink();

  MDisplay* mDisplay = nullptr;
  // Set at the start of End; it stops DrawDirtyStuff from drawing widgets.
  bool mShutDown = false;
  // Application time in milliseconds, built from capped steps, so it can lag behind the display's
  // clock but never runs ahead within a step of normal size.
  uint32_t mClockTotal = 0;
  uint32_t mClockLast = 0;
  bool mClockStarted = false;
  // Mean of the normal steps in GetClock, which stands in for a step when the raw clock goes
  // backwards.
  uint32_t mClockAverage = 0;
  uint32_t mClockSamples = 0;
  // Widgets waiting to be deleted at the end of a frame; entries already handled are null while
  // the list is being processed.
  std::vector<Widget*> mSafeDeleteList;
  bool mVSync = true;
  bool mDebugKeys = true;
  // Any value but 0 turns on the memory line in DrawStats.
  int mStatsMode = 0;
  ResourceManager* mResourceManager = nullptr;
  SoundManager* mSoundManager = nullptr;
  MusicManager* mMusicManager = nullptr;
  ImageManager* mImageManager = nullptr;
  FontManager* mFontManager = nullptr;
  WidgetManager* mWidgetManager = nullptr;
  KivoProperties* mProperties = nullptr;
  KivoProperties* mSettings = nullptr;
  KivoProperties* mEnProperties = nullptr;
  MThread* mLoadingThread = nullptr;
  // The volume asked for, not the one heard: muting leaves it unchanged.
  int mMusicVolume = 100;
  int mSfxVolume = 100;
  int mMaxMusicVolume = 100;
  int mMaxSfxVolume = 100;
  // Number of mutes in force, including the automatic ones counted in mAutoMuteCount. Sound is
  // muted while it is above 0.
  int mMuteCount = 0;
  int mAutoMuteCount = 0;
  KivoString mCompany = L"Vanteo";
  KivoString mTitle = L"VanteoGame";
  KivoString mFolderTitle;
  KivoString mBundleId;
  KivoString mVersion;
  int mWidth = 1024;
  int mHeight = 768;
  int mBits = 32;
  // Set by Shutdown; Start then launches no loading thread.
  bool mShuttingDown = false;
  bool mStartLoadingThreadOnStart = true;
  // Atomic because the loading thread raises the finished flag while the frame code polls it.
  std::atomic<bool> mLoadingThreadStarted{false};
  std::atomic<bool> mLoadingThreadFinished{false};
  // Makes the completion hook run once. Sound and music updates also wait for it.
  bool mLoadingCompletionHandled = false;
  // While this is 0, progress reads 0 until the completion has been handled.
  int mLoadingTaskCount = 0;
  int mLoadingTasksDone = 0;
  int mCursor = 0;
  // Indexed by cursor number, 0 to 12, the range that SetCursor and SetCursorImage check. The
  // images are not owned.
  KivoImage* mCursorImages[13] = {};
  bool mCustomCursors = true;
  // Filled by PushRavezEvent and emptied by ProcessDeferredMessages, both under mAppMutex.
  std::deque<MEvent> mEventQueue;
  // Pauses updates and drawing. It is set and cleared by LostFocus and GotFocus, while mHasFocus
  // below is kept by the event code to filter out repeated focus events.
  bool mFocusLost = false;
  bool mQuitRequested = false;
  // Created in the constructor and deleted last in the destructor, since an event can be pushed
  // before Init has run.
  MMutex* mAppMutex;
  bool mWindowed = true;
  Graphics* mGraphics = nullptr;
  int mGamePointX = 0;
  int mGamePointY = 0;
  int mEventValues[3] = {0, 0, 0};
  bool mHasFocus = true;
  // The start-up resources did not load.
  bool mLoadingFailed = false;
  // 0xFFFFFFFF means that no frame has run yet.
  uint32_t mLastFrameTime = 0xFFFFFFFFu;
  // 0xFFFFFFFF means that the measured frame time is used.
  uint32_t mFixedStep = 0xFFFFFFFFu;
  // Developer overlays.
  bool mOverlaySwitches[3] = {false, false, false};
  KivoString mDebugText;
  int mMemoryFigure = 0;
  // Each name comes with a timer that starts at 200; the entry is removed after the timer reaches
  // 0 or less.
  std::vector<std::pair<KivoString, float>> mSoundNames;

 private:
  // Takes the pointer by reference so that it can create the store on first use.
  bool LoadInto(KivoProperties*& store, const KivoString& file, bool local = true);
  void AgeSoundNames(float seconds);
  void DrawDebugLines(const std::vector<KivoString>& lines, int y);
};

extern KivoFont* gDebugFont;
extern Graphics* gDebugGraphic;

extern KivoAppBase* gKivoAppBase;

}  // namespace Kivo
