/*
 * Runs the application object through start-up, a frame loop and shutdown. Init builds the display
 * and then the managers, Start launches the loading thread, deltaLoop advances one frame, and End
 * releases part of what Init built and leaves the rest to the destructor. Display events enter
 * through EventHandler, wait in a queue guarded by mAppMutex, and are replayed into the input sink
 * before widgets update and draw. The loading thread reports back through an atomic flag that the
 * frame code picks up.
 */
#include "KivoRavez/app/KivoAppBase.h"

#include <cstdio>
#include <cstring>

#include "KivoRavez/app/InputSink.h"
#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/resources/ResourceManager.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/AutoCrit.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/Widget.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "halvex/android/Tools.h"
#include "halvex/audio/MAudio.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/core/MThread.h"
#include "halvex/display/MDisplay.h"
#include "halvex/text/MText.h"

namespace Kivo {

// Set by the constructor and cleared by the destructor. The static event callback, the folder
// callback and the timers reach the application through it, so they test it for null.
KivoAppBase* gKivoAppBase = nullptr;

// Besides feeding the overlay, this timer's rate scales the fixed step in deltaLoop.
KivoFPSTimer gUpdateFPSTimer(L"Update  FPS");
KivoFPSTimer gUpdateFFPSTimer(L"UpdateF FPS");
KivoFPSTimer gDirtyFPSTimer(L"DirtyFPS");
KivoFPSTimer gDrawFPSTimer(L"DrawFPS");

namespace {

const char* kInstanceId = "5b3e97c2-4a7d-10e6";

}  // namespace

// Counts events over a window of more than 1000 ms, then scales the count to one second: 75 events
// in 1250 ms give 75 * 0.8 = 60. The event that opens the first window is not counted, and an
// event that closes a window counts towards the next one.
void KivoFPSTimer::OnEvent() {
  if (!gKivoAppBase) return;
  if (mWindowStart == 0) {
    mCount = 0;
    mWindowStart = gKivoAppBase->GetClock();
    return;
  }
  uint32_t now = gKivoAppBase->GetClock();
  if (now - mWindowStart > 1000) {
    float elapsed = static_cast<float>(now) - static_cast<float>(mWindowStart);
    mRate = static_cast<int>(static_cast<double>(mCount) * (1000.0f / elapsed));
    mCount = 0;
    mWindowStart = gKivoAppBase->GetClock();
  }
  ++mCount;
}

KivoString KivoFPSTimer::GetFPS() const {
  char rate[16];
  if (mRate == 0)
    std::snprintf(rate, sizeof rate, "-");
  else
    std::snprintf(rate, sizeof rate, "%3d", mRate);
  return mName + L": " + StringToWString(rate) + L" Hz";
}

// The global is set first because the folder callback looks the application up when it is called.
// The callback captures nothing, so it can still run after the object is gone; the company and
// folder title then keep their defaults.
KivoAppBase::KivoAppBase() : mAppMutex(new MMutex) {
  gKivoAppBase = this;
  // The per-user data folder: the display's folder, the company and the
  // folder title (read from properties.json first).
  SetAppDataFolderSource([](bool useOldFolder) {
    MDisplay::parseProperties();
    AppDataFolderParts parts;
    parts.baseFolder = useOldFolder ? MDisplay::getUserFolder() : MDisplay::getPreferencesFolder();
    // Strips trailing slashes, so "/data/files//" becomes "/data/files".
    while (!parts.baseFolder.empty() && parts.baseFolder.back() == L'/')
      parts.baseFolder.pop_back();
    if (gKivoAppBase) {
      parts.company = gKivoAppBase->GetCompanyName();
      parts.folderTitle = gKivoAppBase->GetFolderTitle();
    }
    return parts;
  });
  mBundleId = StringToWString(Tools::getBundleId());
  GetClock();  // the application clock counts from construction
}

// Also covers an application that never reached End. End nulls the pointers it deletes, so
// deleting them again here does nothing. The debug font is just forgotten, since the application
// does not own it, while the debug graphic is deleted.
KivoAppBase::~KivoAppBase() {
  delete mResourceManager;
  mResourceManager = nullptr;
  delete mGraphics;
  mGraphics = nullptr;
  gDebugFont = nullptr;
  delete gDebugGraphic;
  gDebugGraphic = nullptr;
  delete mFontManager;
  mFontManager = nullptr;
  delete mWidgetManager;
  mWidgetManager = nullptr;
  delete mImageManager;
  mImageManager = nullptr;
  delete mSoundManager;
  mSoundManager = nullptr;
  delete mMusicManager;
  mMusicManager = nullptr;
  delete mDisplay;
  mDisplay = nullptr;
  delete mLoadingThread;
  mLoadingThread = nullptr;
  delete mProperties;
  delete mSettings;
  delete mEnProperties;
  mProperties = mSettings = mEnProperties = nullptr;
  if (gKivoAppBase == this) gKivoAppBase = nullptr;
  delete mAppMutex;
}

// Static because the display takes a plain callback. It returns true even when the event is
// dropped.
bool KivoAppBase::EventHandler(MEvent* event) {
  if (gKivoAppBase && event && event->type != 0) gKivoAppBase->PushRavezEvent(event);
  return true;
}

// Runs on the loading thread. The flag is raised last, because the frame code and
// WaitForLoadingThread take it to mean that LoadingThreadProc has returned.
void KivoAppBase::LoadingThreadProcStub(void* app) {
  KivoAppBase* self = static_cast<KivoAppBase*>(app);
  self->LoadingThreadProc();
  self->mLoadingThreadFinished = true;
}

// Queues a copy of the event under the lock, to be replayed by ProcessDeferredMessages. Types
// outside the list are dropped here.
void KivoAppBase::PushRavezEvent(MEvent* event) {
  if (!event) return;
  AutoCrit lock(mAppMutex);
  switch (event->type) {
    case K_EVENT_BACKGROUND:
      // Loss of focus is handled at once instead of being queued, so sound is suspended without
      // waiting for the next frame. mHasFocus keeps a repeated background event from suspending
      // twice.
      if (mHasFocus) {
        LostFocus();
        mHasFocus = false;
      }
      return;
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 50:
    case 100:
    case 101:
    case 102:
    case 103:
    case 109:
    case 111:
    case 112: mEventQueue.push_back(*event); return;
    default: return;
  }
}

// Returns false if the instance check fails, before anything is created, or if no window can be
// made. Settings are read before the managers exist, so the volumes have to be applied again
// further down.
bool KivoAppBase::Init() {
  std::string instance = KivoStringToString(mTitle) + "-" + kInstanceId;
  if (MPTK::checkGameInstance(instance.c_str()) != 0) return false;

  mDisplay = MPTK::createMDisplay(false);

  std::string version = Tools::get_app_version();
  if (!version.empty()) SetVersion(version);

  MDisplay::parseProperties();
  ReadFromRegistry();
  MDisplay::parseDimensions();

  MDisplay::Facebook_message("TINSTANCES_FLAG_REFRESH");
  // The display's own mode replaces the IsWindowed value that ReadFromRegistry has just loaded.
  mWindowed = !MDisplay::_fullscreen;

  sDeviceRatio ratio = MDisplay::getGameRatio();
  // Without a chosen screen dimension the default game size stays.
  if (ratio.width > 0 && ratio.height > 0) SetDimensions(ratio.width, ratio.height);
  MPTK::logMessage("game resolution: (%d, %d)", ratio.width, ratio.height);

  std::string title = KivoStringToString(mTitle);
  // A display without a window is deleted, so one null test below covers both kinds of failure.
  if (mDisplay && !mDisplay->createGameWindow(mWidth, mHeight, 32, true, title.c_str(), 0)) {
    delete mDisplay;
    mDisplay = nullptr;
  }
  mGamePointX = mGamePointY = 0;
  if (!mDisplay) {
    MPTK::logMessage("Kivo:KivoAppBase::Init :Error: Creating Render Device!");
    // Marks the application as shutting down, which makes a later Start do nothing.
    Shutdown();
    return false;
  }
  mDisplay->enableMultiTouch(true);
  mDisplay->setMaxFrameRate(0);
  // Input that arrives from here on waits in the queue, so none is replayed before the widget
  // manager below exists.
  mDisplay->setZURCallBack(&KivoAppBase::EventHandler);

  mResourceManager = new ResourceManager();
  mImageManager = new ImageManager();
  mFontManager = new FontManager();
  mMusicManager = new MusicManager();
  mSoundManager = new SoundManager();
  mGraphics = new Graphics(nullptr);
  mWidgetManager = new WidgetManager(this);

  // Each call stores the value it already had; the point is to pass the loaded volume, or silence
  // if muted, to the new managers.
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);

  const TRect<int> window(0, 0, mDisplay->getWindowWidth(), mDisplay->getWindowHeight());
  mWidgetManager->Resize(window, window);

  MText::initializeAsUnicode(2);
  // Store prices come in the device's currency, whose sign no text of ours
  // may hold: the common ones are always drawable.
  AddToUnicodeCharset(L"\u00A2\u00A3\u00A5\u20A9\u20AC\u20B9\u20BA\u20BD");
  // Kept in a local so that the pointer in initStrings stays valid during the call below.
  const KivoString charset = GetUnicodeCharset();
  const void* const initStrings[1] = {charset.c_str()};
  MText::initializeAsUnicode(1, initStrings, 2);

  // Called after the managers are built, so an override can use them.
  InitHook();
  mMemoryFigure = 0;
  return true;
}

void KivoAppBase::Start() {
  if (mShuttingDown) return;
  if (mStartLoadingThreadOnStart) StartLoadingThread();
}

// Takes effect once; later calls return at the first test, even after loading has finished.
void KivoAppBase::StartLoadingThread() {
  if (mLoadingThreadStarted) return;
  mLoadingThreadStarted = true;
  delete mLoadingThread;
  mLoadingThread = new MThread(&KivoAppBase::LoadingThreadProcStub, this);
  mLoadingThread->setPriority(1);
  // If the thread could not start, nobody else would raise this flag, and WaitForLoadingThread
  // would loop forever.
  if (!mLoadingThread->started()) mLoadingThreadFinished = true;
}

// Returns done / total, capped at 1: 1 of 4 tasks gives 0.25. A total of 0 reads as 0 to avoid the
// division, until the completion has been handled and the result is 1 whatever the counts say.
float KivoAppBase::GetLoadingThreadProgress() {
  if (mLoadingCompletionHandled) return 1.0f;
  if (!mLoadingThreadStarted || mLoadingTaskCount == 0) return 0.0f;
  float p = static_cast<float>(mLoadingTasksDone) / static_cast<float>(mLoadingTaskCount);
  return p > 1.0f ? 1.0f : p;
}

// Polls every 20 ms and returns at once if loading never began. The join is still needed after the
// flag, since the thread raises it shortly before it exits.
void KivoAppBase::WaitForLoadingThread() {
  while (mLoadingThreadStarted && !mLoadingThreadFinished) MDisplay::pause(20);
  if (mLoadingThread) mLoadingThread->join();
}

void KivoAppBase::InitHook() { mQuitRequested = false; }

// Undoes LostFocus. Clearing mFocusLost lets updates and drawing run again; mHasFocus is left to
// the caller.
void KivoAppBase::GotFocus() {
  MPTK::logMessage("GotFocusEvent");
  if (InputSink* sink = GetInputSink()) sink->GotFocusEvent();
  if (mSoundManager) mSoundManager->ResumeAll();
  mFocusLost = false;
}

// Pauses the application: while mFocusLost is set, both update methods return early and deltaLoop
// draws nothing.
void KivoAppBase::LostFocus() {
  if (mSoundManager) mSoundManager->SuspendAll();
  mFocusLost = true;
}

// Advances one frame. Events are pumped and replayed even without focus, since the foreground
// event that ends the pause comes through the same queue.
void KivoAppBase::deltaLoop() {
  // The first frame has no predecessor, so it starts from the current time and gets a step near 0.
  if (mLastFrameTime == 0xFFFFFFFFu) mLastFrameTime = MDisplay::getMilliseconds();
  uint32_t now = MDisplay::getMilliseconds();
  uint32_t step = now - mLastFrameTime;
  if (mFixedStep != 0xFFFFFFFFu) {
    // Before the rate is measured the fixed step is used as it is.
    int rate = gUpdateFPSTimer.GetRate();
    float factor = rate > 0 ? 60.0f / static_cast<float>(rate) : 1.0f;
    // Stretches the step when updates run below 60 a second: a fixed step of 16 ms at a measured
    // rate of 30 becomes 16 * 2 = 32 ms.
    step = static_cast<uint32_t>(static_cast<float>(mFixedStep) * factor);
  }
  if (mDisplay) mDisplay->processEvents();
  ProcessDeferredMessages(false);
  const float seconds = static_cast<float>(step) / 1000.0f;
  DoUpdateFrames(seconds);
  DoUpdateFramesF(seconds);
  if (!mFocusLost) {
    DrawDirtyStuff(mGraphics);
    uint32_t last = 0;
    double accumulated = 0;
    _Render(last, accumulated);
  }
  // Done after updating and drawing, so a widget queued during the frame stays valid until both
  // are over.
  ProcessSafeDeleteList();
  // Stores the time taken at the top of the frame, so the next step includes the work done in this
  // one.
  mLastFrameTime = now;
}

void KivoAppBase::DoUpdateFrames(float seconds) {
  if (mFocusLost) return;
  if (mLoadingThreadFinished && !mLoadingCompletionHandled) {
    // Set before the hook runs, so the hook is called once and GetLoadingThreadProgress already
    // returns 1 inside it.
    mLoadingCompletionHandled = true;
    LoadingThreadCompleted();
    delete mLoadingThread;
    mLoadingThread = nullptr;
  }
  if (HasFocus()) MAudio::resumeSFX();
  // Sound and music are not updated until loading is complete.
  if (mLoadingCompletionHandled) {
    if (mSoundManager) mSoundManager->Update(seconds);
    if (mMusicManager) mMusicManager->Update(seconds);
  }
  if (mWidgetManager) mWidgetManager->UpdateFrame(seconds);
  if (mFontManager) mFontManager->CleanSharedFonts(false);
  if (mImageManager) mImageManager->CleanSharedImages(false);
  gUpdateFPSTimer.OnEvent();
}

void KivoAppBase::DoUpdateFramesF(float seconds) {
  if (mFocusLost) return;
  if (mWidgetManager) mWidgetManager->UpdateFrameF(seconds);
  gUpdateFFPSTimer.OnEvent();
  AgeSoundNames(seconds);
}

// The dirty timer counts just the frames in which DrawScreen returned true, so its rate can be
// lower than that of the draw timer. Widgets are no longer drawn once End has set mShutDown.
void KivoAppBase::DrawDirtyStuff(Graphics* g) {
  if (mDisplay) mDisplay->setWorldView(0, 0, 0, 1.0f, false);
  if (!g) return;
  g->PreDraw();
  if (!mShutDown && mWidgetManager && mWidgetManager->DrawScreen(g)) gDirtyFPSTimer.OnEvent();
}

// Draws the overlays after the widgets, so they lie on top, and then flips. The caller's
// accumulated time is kept within 0 to 200: 150 plus a 120 ms frame gives 200. A lastTime of 0
// means there was no earlier frame, and nothing is added.
void KivoAppBase::_Render(uint32_t& lastTime, double& accumulated) {
  DrawFPS();
  DrawSmth();
  DrawStats();
  DrawSounds();
  if (mDisplay) mDisplay->flipBackBuffer(true);
  gDrawFPSTimer.OnEvent();
  uint32_t now = GetClock();
  if (lastTime != 0) {
    accumulated += static_cast<double>(now - lastTime);
    if (accumulated >= 200) accumulated = 200;
    if (accumulated <= 0) accumulated = 0;
  }
  lastTime = now;
}

bool KivoAppBase::DebugKeyDown(int) { return false; }

// The order matters. The loading thread must finish before the managers go, as its work may still
// use them, and the settings must be written before mSettings is deleted. The widget manager,
// graphics and display object are left to the destructor.
void KivoAppBase::End() {
  mShutDown = true;
  ProcessSafeDeleteList();
  WaitForLoadingThread();
  MPTK::logMessage("Seconds       = %g\r\n", static_cast<double>(GetClock()) / 1000.0);
  ShutdownHook();
  // Runs again because ShutdownHook may have queued more widgets.
  ProcessSafeDeleteList();
  delete mResourceManager;
  mResourceManager = nullptr;
  if (mFontManager) {
    mFontManager->CleanSharedFonts(true);
    delete mFontManager;
    mFontManager = nullptr;
  }
  if (mImageManager) {
    mImageManager->CleanSharedImages(true);
    delete mImageManager;
    mImageManager = nullptr;
  }
  if (mSoundManager) {
    mSoundManager->ReleaseSamples();
    mSoundManager->CleanupAll();
    delete mSoundManager;
    mSoundManager = nullptr;
  }
  if (mMusicManager) {
    mMusicManager->ReleaseStreams();
    delete mMusicManager;
    mMusicManager = nullptr;
  }
  WriteToRegistry();
  delete mProperties;
  mProperties = nullptr;
  delete mSettings;
  mSettings = nullptr;
  if (mDisplay) mDisplay->terminate();
}

void KivoAppBase::SetCompany(const std::string& company) { mCompany = StringToWString(company); }
void KivoAppBase::SetTitle(const KivoString& title) { mTitle = title; }
void KivoAppBase::SetTitle(const std::string& title) { mTitle = StringToWString(title); }
void KivoAppBase::SetFolderTitle(const std::string& folderTitle) {
  mFolderTitle = StringToWString(folderTitle);
}
void KivoAppBase::SetBundleId(const std::string& bundleId) {
  mBundleId = StringToWString(bundleId);
}
void KivoAppBase::SetVersion(const std::string& version) { mVersion = StringToWString(version); }

bool KivoAppBase::HasFocus() { return mDisplay ? mDisplay->hasFocus() : true; }

// Adds up capped steps, so a long stall cannot throw timers far ahead. With raw readings 1000,
// 1016, 1032, 6000 and 5900, the first returns 0 and the next ones add 16, 16, 250 and, for the
// step backwards, the average of 16, which makes 298.
uint32_t KivoAppBase::GetClock() {
  uint32_t raw = MDisplay::getMilliseconds();
  // A raw reading of 0 is a real reading (the display clock starts at 0), so
  // "never read" has its own flag.
  if (!mClockStarted) {
    mClockStarted = true;
    mClockLast = raw;
    return mClockTotal;
  }
  // The signed difference survives a wrap of the raw counter: from 0xFFFFFFF0 to 0x10 is a step of
  // 32.
  int32_t step = static_cast<int32_t>(raw - mClockLast);
  uint32_t add;
  if (step < 0) {
    add = mClockAverage > 250 ? 250 : mClockAverage;
  } else if (step == 0) {
    add = 0;
  } else if (step > 250) {
    add = 250;
  } else {
    add = static_cast<uint32_t>(step);
    // Running mean of the normal steps, rounded down; zero, backward and capped steps do not enter
    // it.
    mClockAverage = (add + mClockAverage * mClockSamples) / (mClockSamples + 1);
    // Dropping the weight back to 1000 keeps the mean responsive, since a new step would count for
    // less and less as the samples grew.
    if (++mClockSamples > 5000) mClockSamples = 1000;
  }
  mClockLast = raw;
  mClockTotal += add;
  return mClockTotal;
}

// Hands the widget over to be deleted by ProcessSafeDeleteList. A widget that is already queued is
// not added again, as that would delete it twice.
void KivoAppBase::SafeDeleteWidget(Widget* widget) {
  for (Widget* w : mSafeDeleteList)
    if (w == widget) return;
  mSafeDeleteList.push_back(widget);
}

void KivoAppBase::ProcessSafeDeleteList() {
  // Deleting a widget may queue more; the length is read again each step.
  for (size_t i = 0; i < mSafeDeleteList.size(); ++i) {
    Widget* w = mSafeDeleteList[i];
    // Cleared before the delete, so a new widget that happens to get the same address is not
    // mistaken for a duplicate by SafeDeleteWidget.
    mSafeDeleteList[i] = nullptr;
    delete w;
  }
  mSafeDeleteList.clear();
}

// mWindowed follows the display: it changes only if the toggle succeeds.
void KivoAppBase::SetWindowed(bool windowed) {
  if (windowed == mWindowed || !mDisplay) return;
  if (mDisplay->toggleFullScreen(!windowed, true)) mWindowed = windowed;
}

void KivoAppBase::ToggleWindowed() {
  if (mDisplay && mDisplay->toggleFullScreen(mWindowed, true)) mWindowed = !mWindowed;
}

void KivoAppBase::SwitchScreenMode() { SwitchScreenMode(!mWindowed); }

void KivoAppBase::SwitchScreenMode(bool windowed) {
  // Only a request to stay windowed is skipped; a request for full screen goes to the display even
  // if it is already full screen.
  if (windowed && mWindowed) return;
  if (mDisplay && mDisplay->toggleFullScreen(!windowed, true)) mWindowed = windowed;
}

// Keeps the requested volume even while muted, so Unmute can restore it. Before Init creates the
// manager the value is just stored. The level sent is at most 100: a volume of 150 plays at 100.
void KivoAppBase::SetMusicVolume(int volume) {
  mMusicVolume = volume;
  if (!mMusicManager) return;
  const unsigned level = IsMuted() ? 0u : static_cast<unsigned>(volume);
  MMusic::setBGMusicVolume(static_cast<float>(level > 100u ? 100u : level));
}

void KivoAppBase::SetSfxVolume(int volume) {
  mSfxVolume = volume;
  if (mSoundManager) mSoundManager->SetGlobalSoundVolume(IsMuted() ? 0 : volume);
}

// Mutes nest: two calls need two calls of Unmute. Automatic ones are also counted apart, so that
// WriteToRegistry can leave them out of the saved state.
void KivoAppBase::Mute(bool automatic) {
  ++mMuteCount;
  if (automatic) ++mAutoMuteCount;
  if (mSoundManager) mSoundManager->MuteLoopingSamples(true);
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);
}

// Pass the same flag as in the matching Mute, or the two counters drift apart and the saved mute
// state with them. With nothing muted the counters stay as they are and the volumes are just
// applied again.
void KivoAppBase::Unmute(bool automatic) {
  if (mMuteCount > 0) {
    --mMuteCount;
    if (automatic) --mAutoMuteCount;
    if (mSoundManager) mSoundManager->MuteLoopingSamples(false);
  }
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);
}

void KivoAppBase::MsgBox(const KivoString&, const KivoString&) {
  if (mDisplay) {
    BeginPopup();
    EndPopup();
  }
}

// An index outside 0 to 12 keeps the current cursor, but the rest of the method still runs.
void KivoAppBase::SetCursor(int cursor) {
  if (cursor >= 0 && cursor <= 12) mCursor = cursor;
  MDisplay::hidePointer();
  // On such a device, a cursor without an image, or with custom cursors off, falls back to index
  // 11.
  if ((!mCursorImages[mCursor] || !mCustomCursors) && Tools::Is_FireTV()) {
    mCursor = 11;
    mCustomCursors = false;
  }
}

// The image is stored but not owned: the destructor does not delete it, so it must stay valid
// while it is set.
void KivoAppBase::SetCursorImage(int index, KivoImage* image) {
  if (index >= 0 && index <= 12) mCursorImages[index] = image;
}

void KivoAppBase::EnableCustomCursors(bool on) {
  mCustomCursors = on;
  SetCursor(mCursor);
}

InputSink* KivoAppBase::GetInputSink() { return mWidgetManager; }

void KivoAppBase::GetEventValues(int out[3]) const {
  for (int i = 0; i < 3; ++i) out[i] = mEventValues[i];
}

// Replays events in arrival order until the queue is empty, and returns false if there were none.
// The lock is held throughout, so a push from another thread waits until the replay is over.
bool KivoAppBase::ProcessDeferredMessages(bool) {
  AutoCrit lock(mAppMutex);
  if (mEventQueue.empty()) return false;
  while (!mEventQueue.empty()) {
    // Copied and removed before it is handled, so the loop moves on whatever the handler does.
    MEvent e = mEventQueue.front();
    mEventQueue.pop_front();
    InputSink* sink = GetInputSink();
    // Maps display buttons to sink codes: with a primary of 1, button 1 gives 1, 2 gives -1 and 3
    // gives 3. Any other button gives 0, and the caller skips the event.
    auto button = [](int b, int primary) {
      return b == 1 ? primary : b == 3 ? 3 : b == 2 ? -primary : 0;
    };
    switch (e.type) {
      case K_EVENT_MOUSEMOVE:
        if (sink) sink->MouseMove(e.x, e.y);
        break;
      case K_EVENT_MOUSEUP:
        if (sink && button(e.button, 1)) sink->MouseUp(e.x, e.y, button(e.button, 1));
        break;
      case K_EVENT_MOUSEDOWN:
        if (sink && button(e.button, 1)) sink->MouseDown(e.x, e.y, button(e.button, 1));
        break;
      case K_EVENT_TOUCH_CANCEL:
        if (sink) sink->MouseCancel();
        break;
      case K_EVENT_KEYDOWN:
        // DebugKeyDown sees the key first; if it returns true, the sink does not get it.
        if (!DebugKeyDown(e.portableKey) && sink) sink->KeyDown(e.portableKey);
        break;
      case K_EVENT_KEYUP:
        // A key released while the application is paused is not passed on.
        if (mFocusLost) break;
        if (!sink) break;
        // These two keys become BackDown in place of KeyUp; their key-down still arrives as
        // KeyDown.
        if (e.portableKey == K_VK_BACK || e.portableKey == 98)
          sink->BackDown();
        else
          sink->KeyUp(e.portableKey);
        break;
      case K_EVENT_DBLCLICK:
        // A double click is sent as a press with code 2 or -2; one with button 3 is ignored.
        if (sink && (e.button == 1 || e.button == 2))
          sink->MouseDown(e.x, e.y, e.button == 1 ? 2 : -2);
        break;
      case K_EVENT_WHEEL:
        // Scaled so that 120 units make one step: 240 gives 2 and -60 gives -0.5. The horizontal
        // wheel below passes its delta unscaled.
        if (sink) sink->MouseWheel(e.wheelDelta / 120.0f);
        break;
      case K_EVENT_FOREGROUND:
        // Counterpart of the background case in PushRavezEvent; the test keeps GotFocus from
        // running twice in a row.
        if (!mHasFocus) {
          if (!mWindowed && sink) sink->MarkAllDirty();
          GotFocus();
          mHasFocus = true;
        }
        break;
      case K_EVENT_UNICHAR:
        if (sink) sink->KeyChar(static_cast<wchar_t>(e.unicodeChar));
        break;
      case K_EVENT_MULTITOUCH:
        if (sink) sink->MouseTouch(e.touch);
        break;
      case K_EVENT_VALUES:
        for (int i = 0; i < 3; ++i) mEventValues[i] = e.values[i];
        break;
      // Only records the request; QuitRequested reports it to whoever runs the loop.
      case K_EVENT_QUIT: mQuitRequested = true; break;
      case K_EVENT_JOYSTICK:
        if (sink) sink->JoystickInput(e.joystick);
        break;
      case K_EVENT_HEADTRACKING:
        if (sink) sink->HeadTrackingEvent(e.headTracking[0], e.headTracking[1], e.headTracking[2]);
        break;
      case K_EVENT_HWHEEL:
        if (sink) sink->MouseHorizontalWheel(e.wheelDelta);
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace Kivo
