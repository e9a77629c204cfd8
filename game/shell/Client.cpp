/*
 * Ties the application framework's hooks to the game's services, nearly all reached through
 * GetNeighbours(). Start-up runs in one synchronous chain: InitHook sets up services,
 * StartUserLogin loads resources, and HTTPLoadComplete puts the flow into its first state. From
 * then on DoUpdateFrames polls the services in a fixed order, and the server time it stores at the
 * end of one frame is what the next frame measures elapsed time from. Platform messages arrive
 * through static handlers that keep their state in TInstances, and the focus hooks call the same
 * handler directly. ShutdownHook takes everything down in an order that matters.
 */
#include "game/shell/Client.h"

#include <cstdlib>
#include <cstring>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/resources/ResourceManager.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/contract/ClientFactory.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/android/MIAPInterface.h"
#include "halvex/android/MPromo.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/network/MGeoLocation.h"

MApplication* CreateGameApplication() { return new Kivo::Client; }

namespace Kivo {

namespace {
// Also false when there is no flow object, so callers need no null check of their own.
bool InMatch3() {
  RoraduManager* flow = RoraduManager::Current();
  return flow && flow->GetState() == RoraduManager::MATCH3_STATE;
}
}  // namespace

Client::Client() {
  SetVersion("1.5.0");
  // The host's --seed seeds this generator as well, so a seeded run repeats.
  const char* seed = std::getenv("HALVEX_SEED");
  // strtoul gives 0 for a text that does not begin with a number, so such a seed still yields a
  // repeatable run.
  SRand(seed ? std::strtoul(seed, nullptr, 10) : static_cast<unsigned>(time(nullptr)));
  MDisplay::getZURFaceBookCallBack() = &Client::FaceBook_message;
  MDisplay::getZURQueryCallBack() = &Client::Query_message;
  MDisplay::getZURSwrveCallBack() = &Client::Swrve_message;
}

Client::~Client() { mConnectImage.Release(); }

// StartUserLogin runs to its end inside this call, so the flow has already entered its first state
// when the triggers, offers and store are created below it.
void Client::InitHook() {
  Halvex::MGeoLocation::getInstance();
  mGeoRequestTime = MPTK::unixTime();
  TInstances& inst = TInstances::GetTInst();
  inst.mBackgroundTime = static_cast<int>(MPTK::unixTime());
  // DoUpdateFrames writes this counter back on each focused frame, so the time towards the next
  // update check adds up across runs instead of starting again at 0.
  if (GetSettings() && GetSettings()->HasInteger(L"GameUpdateTimer"))
    mGameUpdateTimer = static_cast<unsigned>(GetSettings()->GetInteger(L"GameUpdateTimer", 0));
  inst.mGameVersion = L"1.5.1";
  KivoAppBase::InitHook();
  Neighbours& n = GetNeighbours();
  inst.mInternet = Tools::isInternet();
  n.economy->StatsInitialization(Tools::getDevMode());
  DataManager::getInstance();
  n.profile->CheckForGameUpdate();
  StartUserLogin();
  // After a resource failure the run is ending: nothing more is set up.
  if (mLoadingFailed) return;
  n.economy->CreateTriggersOffersStore();
  n.profile->ServerTimeRefresh();
  // Replaces the default wait of 60 s that DoUpdateFrames allows before it asks for the location
  // again.
  mGeoTimeout = DataManager::getInstance()->getGeolocationTimeout();
  n.profile->CheckSupportData();
}

void Client::StartUserLogin() {
  LoadProperties();
  LoadExtraProperties();
  ResourceManager* resources = GetResourceManager();
  // The chain stops at the first step that fails, and a missing resource manager counts as a
  // failure. The extraction below is tried only after the manifest has parsed and the group has
  // loaded.
  bool ok = resources && resources->ParseResourcesFile(L"properties/resources.xml") &&
            resources->LoadResources(L"Game");
  if (ok) ok = ExtractGameResources(resources) && ExtractSceneResources(resources);
  if (!ok) {
    MPTK::logMessage("Client: the start-up resources did not load: %s",
                     resources ? KivoStringToString(resources->GetErrorText()).c_str() : "");
    // Set before Shutdown so that InitHook, which goes on after this method returns, sees the
    // failure and stops, and StartFailed can report it.
    mLoadingFailed = true;
    if (resources) resources->ShowResourceError(true);
    Shutdown();
    return;
  }
  SetCursorImage(0, IMAGE_CUSTOM_POINTER);
  SetCursorImage(1, IMAGE_CUSTOM_HAND);
  SetCursorImage(2, IMAGE_CUSTOM_DRAGGING);
  SetCursorImage(3, IMAGE_CUSTOM_TEXT);
  SetCursor(0);
  LoadingScreenIsFinished();
}

void Client::LoadingScreenIsFinished() { HTTPLoadComplete(); }

// Last link of the start-up chain. Without a flow object the state change is skipped silently.
void Client::HTTPLoadComplete() {
  if (RoraduManager* flow = RoraduManager::GetInstance())
    flow->ChangeState(RoraduManager::VANTEO_STATE);
}

void Client::ReadFromRegistry() {
  // A new player's profile knows it by the settings file not yet written.
  GamePlay::TProfile::GetProfile()->GetFirstLaunchMatch3();
  KivoAppBase::ReadFromRegistry();
  // The last Facebook id is set in both cases, to an empty text when the settings hold none, so it
  // never keeps an earlier value.
  if (GetSettings() && GetSettings()->HasString(L"UserFbId"))
    SetLastFbId(GetSettings()->GetString(L"UserFbId"));
  else
    SetLastFbId(L"");
}

// One frame. Server time is refreshed first because the update counter and the lives refill both
// work from it.
void Client::DoUpdateFrames(float seconds) {
  Neighbours& n = GetNeighbours();
  n.profile->ServerTimeUpdate();
  // A long frame is cut to 0.04 s for the base class and the store, so after a stall of 2 s they
  // advance by 0.04 s only. The lives and the update counter use server time and are not affected.
  if (seconds > 0.04f) seconds = 0.04f;
  KivoAppBase::DoUpdateFrames(seconds);
  // Without focus only the server clock and the base class are updated. The game time below is
  // then not moved either, so the first frame after focus returns sees the whole absence as
  // elapsed time and refills lives for it.
  if (mFocusLost) return;
  n.profile->SyncUpdate();
  n.profile->QueryCheckQueue();
  n.profile->CloudUpdate();

  const long now = n.profile->ServerTimeNow();
  // A clock that stepped back adds nothing, instead of wrapping the
  // unsigned counter into an immediate update check.
  const long away = now - n.profile->GetGameTime();
  if (away > 0) mGameUpdateTimer += static_cast<unsigned>(away);
  // The check needs the counter to exceed the interval: with an interval of 600 it runs at 601,
  // not at 600.
  if (mGameUpdateTimer >
      static_cast<unsigned>(DataManager::getInstance()->GetGameUpdateInterval())) {
    n.profile->CheckForGameUpdate();
    mGameUpdateTimer = 0;
  }
  if (GetSettings())
    GetSettings()->SetInteger(L"GameUpdateTimer", static_cast<int>(mGameUpdateTimer));

  n.social->FacebookUpdate();
  // Must come before SetGameTime: the refill takes its elapsed time as now minus the stored game
  // time, which would be 0 if the store came first.
  RefillLives(now);
  n.profile->SetGameTime(now);
  n.economy->StoreUpdate(seconds);
  n.social->NotificationsUpdate();
  n.economy->TriggerUpdate();

  // Polled until a location is known, and the country is then reported once per run. While there
  // is none, each wait longer than mGeoTimeout restarts the request and the wait.
  if (!mCountryReported) {
    if (Halvex::sLocation* location = Halvex::MGeoLocation::getInstance()->getLocation()) {
      MPromo::SwrveUserUpdate("country", location->country);
      mCountryReported = true;
    } else if (MPTK::unixTime() - mGeoRequestTime > mGeoTimeout) {
      Halvex::MGeoLocation::getInstance()->reinit();
      mGeoRequestTime = MPTK::unixTime();
    }
  }
}

// Turns the server time passed since the stored game time into lives and a new countdown. The
// profile's timer holds the seconds left until the next life. The caller must store now as the
// game time afterwards, or the same seconds would be counted again.
void Client::RefillLives(long now) {
  ProfileServices* profile = GetNeighbours().profile;
  DataManager* data = DataManager::getInstance();
  // Kept after the first reading, but read again on each call while the value is below 1.
  if (mRestoreLifeTime < 1) mRestoreLifeTime = data->GetTimeForRestoreLife();
  int bonus = 0;
  // Each completed castle shortens the period by its prize: with 1800 s to restore a life and
  // prizes of 60 and 120, the period is 1620 s.
  for (int castle : profile->GetCompletedCastles())
    bonus += data->getCastlePrizesNum(castle, "life_timer");
  RoraduManager* flow = RoraduManager::Current();
  int hearts = profile->GetHearts();
  const int maxHearts = profile->GetMaxHearts();
  const int timer = profile->GetTimer();
  if (hearts < maxHearts) {
    if (flow) flow->mLivesRefilling = true;
    const long elapsed = now - profile->GetGameTime();
    // Several frames fall within one second, and the clock may step back. Neither changes lives or
    // timer.
    if (elapsed <= 0) return;
    long period = mRestoreLifeTime - bonus;
    // Castle bonuses at or above the restore time would leave no period.
    if (period < 1) {
      MPTK::logMessage("Client: life period %ld below 1 s, taken as 1", period);
      period = 1;
    }
    // A timer of 0 means no countdown is running yet, so the first life takes a full period.
    const long running = timer == 0 ? period : timer;
    long newTimer = 0;
    long newHearts = hearts;
    // Gaps above 15 s may span several periods. With period 1800, timer 600 and 4000 s elapsed,
    // the remainder is 400, the new timer 200, and 4000 / 1800 adds 2 lives. With 1000 s elapsed,
    // 600 - 1000 is -400, so the timer wraps to 1400 and the wrap itself adds the one life.
    if (elapsed / 15.0 > 1.0) {
      newTimer = running - elapsed % period;
      if (newTimer < 1) {
        newTimer += period;
        ++hearts;
      }
      newHearts = hearts + elapsed / period;
      if (newHearts >= maxHearts) {
        newHearts = maxHearts;
        newTimer = 0;
      }
    } else if (running < elapsed) {
      // A gap of up to 15 s gives one life at most here, and the overshoot is taken from the next
      // countdown: with period 1800, 2 s left and 5 s elapsed, the new timer is 1797.
      if (hearts + 1 < maxHearts) {
        newHearts = hearts + 1;
        newTimer = period + running - elapsed;
      } else {
        newHearts = maxHearts;
        newTimer = 0;
      }
    } else {
      newTimer = running - elapsed;
      newHearts = hearts;
      // Hitting 0 exactly grants the life and starts a full period, even if that life was the last
      // one missing. The next call then finds full lives with a timer still set and clears it in
      // the branch below.
      if (newTimer == 0) {
        newHearts = hearts + 1;
        newTimer = period;
      }
    }
    profile->SetHearts(static_cast<int>(newHearts));
    profile->SetTimer(static_cast<int>(newTimer));
  } else if (timer > 0) {
    // Lives became full while a countdown was left, for example because they were added elsewhere.
    // The count is set to the maximum, which also cuts any surplus, and the countdown ends.
    profile->SetHearts(maxHearts);
    profile->SetTimer(0);
    if (flow) flow->mLivesRefilling = false;
  }
}

void Client::DrawDirtyStuff(Graphics* g) {
  // The base class draws first so that the indicator lies on top of the screen.
  KivoAppBase::DrawDirtyStuff(g);
  ViewConnectProgress(g);
}

// Steps and draws the connecting indicator as a small state machine: -1 idle, 0 load the picture,
// 1 grow, 2 dip, 3 turn while busy, 4 shrink, 5 grow the result picture, 6 hold it, 7 shrink away.
// It advances only when drawn, and it freezes in a level or under the wait window.
void Client::ViewConnectProgress(Graphics* g) {
  if (InMatch3() || TInstances::GetTInst().mWaitWindowShown) return;
  Neighbours& n = GetNeighbours();
  auto busy = [&n] { return n.social->GetLoginState() == 2 || n.profile->SyncIsConnecting(); };
  // Starts only from idle, so a new connection during the closing phases waits until they have
  // finished.
  if (busy() && mConnectPhase == -1 && TInstances::GetTInst().mInternet) mConnectPhase = 0;
  const unsigned int nowMs = MDisplay::getMilliseconds();
  // The first call only takes the time. Otherwise the first step would be measured from 0.
  if (!mConnectTimed) {
    mConnectTimed = true;
    mConnectLastMs = nowMs;
    return;
  }
  float step = (nowMs - mConnectLastMs) / 1000.0f;
  // Caps the jump after a pause in drawing, during which mConnectLastMs was not updated.
  if (step > 0.4f) step = 0.4f;
  mConnectLastMs = nowMs;
  // Writes the diagonal only. After a rotation the other terms must be cleared with LoadIdentity
  // first, or the picture would stay skewed while it scales.
  auto scale = [this](float s) {
    mConnectMatrix.m00 = s;
    mConnectMatrix.m11 = s;
  };
  auto next = [this](int phase) {
    mConnectPhase = phase;
    mConnectPhaseTime = 0.0f;
  };
  float& t = mConnectPhaseTime;
  switch (mConnectPhase) {
    case 0:
      mConnectImage = GetImageManager()->GetSharedImage("images/wait/3", "", true, nullptr);
      mConnectMatrix.LoadIdentity();
      scale(0.0f);
      next(1);
      break;
    case 1:
      t += step;
      scale(t / 0.2f);
      if (t > 0.2f) {
        scale(1.0f);
        next(2);
      }
      break;
    case 2:
      t += step;
      // Dips from full size to about 0.85 within 0.15 s, then snaps back to 1 for the turning
      // phase.
      scale(1.0f - t);
      if (t > 0.15f) {
        scale(1.0f);
        next(3);
      }
      break;
    case 3:
      if (busy()) {
        // A turn of about 4 degrees per call, not scaled by step, so a full circle takes about 90
        // draws and its speed follows the frame rate.
        const KivoMatrix3 turn(0.997551f, 0.06994285f, 0, -0.06994285f, 0.997551f, 0, 0, 0, 1);
        mConnectMatrix = mConnectMatrix * turn;
        if (mConnectMatrix.m00 > 1.0f || mConnectMatrix.m11 > 1.0f) scale(1.0f);
      } else {
        mConnectMatrix.LoadIdentity();
        next(4);
      }
      break;
    case 4:
      t += step;
      scale(1.0f - t / 0.2f);
      if (t > 0.2f) {
        next(5);
        const char* image = nullptr;
        // Picks the result picture: the second one is shown only if the login state is not 0 and
        // the last sync connection failed.
        if (n.social->GetLoginState() == 0 || !n.profile->SyncLastConnectionFailed())
          image = "images/wait/1";
        else
          image = "images/wait/2";
        mConnectImage = GetImageManager()->GetSharedImage(image, "", true, nullptr);
        mConnectMatrix.LoadIdentity();
        scale(0.0f);
      }
      break;
    case 5:
      t += step;
      scale(t / 0.2f > 1.0f ? 1.0f : t / 0.2f);
      if (t > 0.2f) next(6);
      break;
    case 6:
      t += step;
      if (t > 1.5f) next(7);
      break;
    case 7:
      t += step;
      scale(1.0f - t / 0.3f);
      if (t > 0.3f) {
        scale(0.0f);
        next(-1);
      }
      break;
    default:
      break;
  }
  // Phase 7 sets -1 above, so nothing is drawn in the call that ends the animation.
  if (mConnectPhase != -1 && mConnectImage.Get() && g) {
    const float w = static_cast<float>(mConnectImage->GetWidth());
    const float h = static_cast<float>(mConnectImage->GetHeight());
    // Placed half the picture's size in from the right and bottom edges, with the matrix applied
    // about the picture's middle.
    g->DrawImageMatrix(mConnectImage.Get(), mConnectMatrix, GetWidth() - w / 2, GetHeight() - h / 2,
                       KivoVector2(w / 2, h / 2));
  }
}

void Client::FaceBook_message(const char* text) {
  if (!text) return;
  TInstances& inst = TInstances::GetTInst();
  Neighbours& n = GetNeighbours();
  const std::string message(text);
  // Facebook events are JSON arrays whose texts (friends' names, request
  // messages) come from outside: markers are looked for only in the
  // platform's own plain messages.
  const bool plain = message.empty() || message[0] != '[';
  auto has = [&](const char* marker) { return plain && message.find(marker) != std::string::npos; };
  // Must be tested before FB_INFO, which is part of this marker: the shorter test would match
  // first and swallow the error.
  if (has("FB_INFO_ERROR")) {
    inst.mFbInfoError = true;
    inst.mFbInfoErrorText = "FB_INFO_ERROR";
    return;
  }
  if (has("FB_INFO") || has("FB_FRIEND")) return;
  if (has("FB_DIALOG_SUCCESS")) {
    inst.mDialogSucceeded = true;
    --inst.mPendingDialogs;
    return;
  }
  if (has("FB_DIALOG_ERROR")) {
    inst.mDialogFailed = true;
    --inst.mPendingDialogs;
    return;
  }
  if (has("FB_DIALOG_CANCEL")) {
    inst.mDialogCancelled = true;
    if (--inst.mPendingDialogs < 0) inst.mPendingDialogs = 0;
    return;
  }
  if (message == "TWITTER_ACCOUNT_IS_NOT_LOGGED") {
    inst.mTwitterNotLogged = true;
    inst.mTwitterPlatformError = false;
    return;
  }
  if (message == "TWITTER_IOS_ERROR") {
    inst.mTwitterPlatformError = true;
    return;
  }
  if (message == "TWITTER_POST_DONE") {
    MPTK::logMessage("twitter posted");
    inst.mTwitterPosted = true;
    inst.mTwitterPostCancelled = false;
    return;
  }
  if (message == "TWITTER_POST_CANCELED") {
    MPTK::logMessage("twitter post canceled");
    inst.mTwitterPostCancelled = true;
    inst.mTwitterPosted = false;
    return;
  }
  static const char kUserName[] = "TWITTER_USERNAME ";
  const size_t at = plain ? message.find(kUserName) : std::string::npos;
  if (at != std::string::npos) {
    // sizeof counts the closing zero, hence the - 1: for "TWITTER_USERNAME bob" the text is cut at
    // 17 and leaves "bob".
    inst.mTwitterUserName = message.substr(at + sizeof(kUserName) - 1);
    return;
  }
  if (message == "ENTER_BACKGROUND") {
    if (inst.mFirstSession) {
      int level = n.profile->GetCurrentMatch3Level();
      // A player without a current level is reported as being on level 1.
      if (level == 0) level = 1;
      if (!inst.mCheatMode) {
        MPromo::SwrveSendEventPayload("Lost_focus", {"First session end"},
                                      {inst.GenerateSWRVELevelValue(level)});
        MPromo::UpsightSendEventPayload("First_session_end", "Lost_focus", "", "", "",
                                        inst.GenerateUpsightLevelValue(level), {}, {});
      }
    }
    inst.mBackgroundTime = static_cast<int>(MPTK::unixTime());
    if (!inst.mBeforeLoading) {
      n.windows->CancelAllLocalNotifs();
      n.windows->Refresh_HealthRecovery();
      n.windows->Refresh_EnterToGame();
    }
    if (RoraduManager* flow = RoraduManager::Current()) flow->UnloadTextures();
    return;
  }
  if (message == "ENTER_FOREGROUND") {
    const int now = static_cast<int>(MPTK::unixTime());
    // Logs the seconds since the background time was taken: left at 1000 and back at 1090 gives
    // 90.
    MPTK::logMessage("Unfocused delta time: %d", now - inst.mBackgroundTime);
    inst.mBackgroundTime = now;
    if (RoraduManager* flow = RoraduManager::Current()) {
      flow->RestoreTextures();
      flow->EnterForeground();
    }
    return;
  }
  if (message == "TINSTANCES_FLAG_REFRESH") {
    inst.mIsRetina = MDisplay::isRetina();
    inst.mIsPhone = Tools::getDeviceType() == MDEVICE_PHONE;
    inst.mLanguage = Tools::get_lang();
    inst.mFieldSize = MDisplay::getGameRatio().key;
    return;
  }
  if (message == "GAMECENTER_DONE") {
    MPTK::logMessage("GAMECENTER_DONE");
    n.profile->SetGPLogin(true);
    return;
  }
  if (message == "GAMECENTER_FAILED") {
    MPTK::logMessage("GAMECENTER_FAILED");
    n.profile->SetGPLogin(false);
    return;
  }
  Json::Value event;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // Whatever matched nothing above is tried as JSON. Text that does not parse is dropped without a
  // log line.
  if (reader->parse(message.data(), message.data() + message.size(), &event, &errors))
    n.social->SetEventFromFacebook(event);
}

void Client::Swrve_message(const char* text) {
  if (text) GetNeighbours().map->InitSwrveAction(text);
}

void Client::Query_message(int id, const char* text) { GetNeighbours().profile->QueryMessage(id, text); }

// Saves and reports while the services still have focus, then lets the base class lose it, and
// only then unloads textures through the background message.
void Client::LostFocus() {
  Neighbours& n = GetNeighbours();
  TInstances& inst = TInstances::GetTInst();
  MPTK::logMessage("LostFocus");
  n.profile->ServerTimeLostFocus();
  n.profile->SaveProfile();
  if (n.level->HasPausableTimedBoard()) n.level->PauseLevel();
  auto number = [](long v) { return StrFormat("%ld", v); };
  MPromo::SwrveUserUpdate("level", number(n.profile->GetCurrentMatch3Level()));
  MPromo::SwrveUserUpdate("carriage_level", number(n.profile->GetCarriageLevel()));
  MPromo::SwrveUserUpdate("coins", number(n.profile->GetCoins()));
  MPromo::SwrveUserUpdate("DU_version", StrFormat("%g", n.profile->GetUpdateVersion()));
  MPromo::SwrveUserUpdate("ProgressID", n.profile->GetProgressId());
  MPromo::SwrveUserUpdate("DeviceID", n.profile->GetDeviceId());
  MPromo::SwrveUserUpdate("GameLanguage", inst.mLanguage);
  MPromo::SwrveUserUpdate("SystemLanguage", Tools::get_lang());
  MPromo::SwrveUserUpdate("PurchaseCount", number(n.profile->GetPurchaseCount()));
  MPromo::SwrveUserUpdate("Device_type", inst.mIsPhone ? "Phone" : "Tablet");
  if (n.profile->IsFacebookLogged()) {
    MPromo::SwrveUserUpdate("playing_friends", number(n.social->GetPlayingFriendCount()));
    MPromo::SwrveUserUpdate("friends", number(n.social->GetFriendCount()));
  }
  MPromo::SwrveUserUpdate("sound", GetSfxVolume() < 1 ? "off" : "on");
  MPromo::SwrveUserUpdate("music", GetMusicVolume() < 1 ? "off" : "on");
  KivoAppBase::LostFocus();
  WriteToRegistry();
  if (GetImageManager()) GetImageManager()->CleanSharedImages(false);
  // Runs the same branch as the platform's own message: it notes the background time, refreshes
  // the local notifications and unloads the flow's textures.
  FaceBook_message("ENTER_BACKGROUND");
  n.economy->StatsOnFocusLost();
}

void Client::GotFocus() {
  Neighbours& n = GetNeighbours();
  TInstances& inst = TInstances::GetTInst();
  MPTK::logMessage("GotFocus");
  n.profile->ServerTimeGotFocus();
  inst.mInternet = Tools::isInternet();
  n.social->CheckRequests("");
  // Cheat mode does not outlast a change of focus. While it is on, the first-session-end events
  // are not sent.
  inst.mCheatMode = false;
  inst.mInternet = Tools::isInternet();
  KivoAppBase::GotFocus();
  // Comes after the base class has regained focus. It restores the textures that LostFocus had
  // unloaded.
  FaceBook_message("ENTER_FOREGROUND");
  n.economy->StocksCheckGotFocus();
  n.economy->OfferEvent(0);
}

// Runs from what is on the screen down to the services beneath it: widgets, flow, stage, then the
// managers and the profile, with server time and queries near the end. A new service belongs after
// everything that still uses it while being destroyed.
void Client::ShutdownHook() {
  Neighbours& n = GetNeighbours();
  // Dropped here, ahead of the base class's shut-down, rather than left to the destructor.
  mConnectImage.Release();
  if (n.social->HasOwnRecord()) n.social->ReleaseOwnAvatar();
  n.social->FriendRelease();
  n.windows->LocalNotifShutdown();
  n.profile->SupportShutdown();
  n.profile->ParseShutdown();
  if (GetWidgetManager()) GetWidgetManager()->RemoveAllWidgets(false, false);
  // Screens removed just now delete themselves through the safe-delete list;
  // their destructors still reach the singletons, so they go first.
  ProcessSafeDeleteList();
  RoraduManager::ShutDown();
  // Before the managers go, so no sprite or window reaches a dead stage.
  VoruZuvuder::Stage::ShutdownCenterStage();
  n.foundation->ResourcesShutdown();
  n.foundation->SoundShutdown();
  n.profile->CloudShutdown();
  Settings::ShutDown();
  n.social->FacebookShutdown();
  DataManager::Shutdown();
  n.profile->ProfileShutdown();
  n.profile->SyncShutdown();
  MIAPInterface::cleanup();
  n.economy->StatsShutdown();
  n.economy->TriggerShutdown();
  n.map->LocalBotsShutdown();
  n.economy->StocksShutdown();
  n.economy->StoreShutdown();
  n.economy->OfferShutdown();
  n.social->NotificationsShutdown();
  n.profile->ServerTimeShutdown();
  n.profile->QueryShutdown();
  // The effects are gone with their windows; their shared renderer goes last.
  TMyPyro::DestroyPyroGraphics();
  KivoAppBase::ShutdownHook();
}

}  // namespace Kivo
