// The bridge to the running Java activity (com.halvex.lib.HalvexActivity):
// each function calls one activity method by name and signature. A method
// the activity lacks, or one that throws, gives the fallback shown (nothing,
// false, 0 or ""), with no Java exception left pending. Strings are UTF-8.
// Callable from any thread the JNI helper can attach.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The activity object. The activity's init and kill natives replace it while
// other threads may be calling the bridge, so it is kept behind a lock: a call
// holds a local reference of its own for its whole duration.
//
// Makes `activity` the bridge's activity (null: none), releasing the one
// before it.
void BridgeSetActivity(JNIEnv* env, jobject activity);
// A new local reference to the activity, which the caller deletes; null when
// there is none.
jobject BridgeNewActivityRef(JNIEnv* env);

// --- package files and start-up ---
// A file inside the package: a descriptor of its own (the caller closes it),
// where the file's bytes start in it, their count, and a handle to release
// with Tools_CloseAssetFile.
bool Tools_OpenAssetFile(const std::string& path, int& fd, int& start, int& length, jobject& file);
void Tools_CloseAssetFile(jobject file);
void Tools_SetProgressBar();
void Tools_SetContentView();
// The progress bar, a 200 ms pause, then the content view.
void Tools_Init();
std::string Tools_GetObbFullPathName();
void Tools_FlipBackBuffer();
std::string ToolsGetUserAgent();

// --- device facts ---
float Tools_GetScreenMagnitude();
std::string Tools_GetAndroidId();
bool Tools_IsInternet();
bool Tools_IsPhoneDevice();
bool Tools_IsFireTV();
std::string Tools_GetDeviceName();
std::string Tools_GetAppVersion();
std::string Tools_GetBundleString(const std::string& key);
bool Tools_GetDevMode();

// --- links and Google sign-in ---
void Tools_OpenUrl(const std::string& url);
bool Tools_IsGoogleAccountLogged();
void Tools_LoginToGoogle();

// --- local notifications ---
void Tools_LocalNotifSend(const std::string& text, const std::string& key, double delaySeconds);
void Tools_LocalNotifCancel(const std::string& key);
void Tools_LocalNotifCancelAll();

// --- leaderboards and achievements ---
void Tools_GameCenterAuthenticate();
bool Tools_GameCenterIsPlayerAuthenticated();
void Tools_GameCenterLoadAchievements();
void Tools_GameCenterReportAchievement(const std::string& id, float percent);
void Tools_GameCenterSetPoint(const std::string& leaderboard, int score);
void Tools_GameCenterShowLeaderboards(const std::string& leaderboard);

// --- Facebook (answers come back as Facebook messages) ---
void Tools_FacebookLogin(const std::vector<std::string>& permissions, bool flag);
void Tools_FacebookLogout();
void Tools_FacebookGetAccountInfo(const std::string& fields);
void Tools_FacebookGetFriends(const std::string& fields);
void Tools_FacebookGetInvitablesFriends(const std::string& graphPath);
void Tools_FacebookGetAllRequests(const std::string& text);
void Tools_FacebookDeleteRequest(const std::string& requestId);
void Tools_FacebookSendRequest(const std::string& text);
void Tools_FacebookPublishWithGraph(const std::string& text);

// --- store (answers come back through the purchase and product natives) ---
void Tools_StoreKitListRequest(const std::vector<std::string>& productIds);
void Tools_StoreKitProUpgrade(const std::string& productId);

// --- analytics ---
void Tools_SwrveSendEvent(const std::string& name);
void Tools_SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values);
void Tools_SwrveUserUpdate(const std::string& key, const std::string& value);
void Tools_SwrvePurchaseItem(const std::string& item, const std::string& currency, int cost,
                             int quantity);
void Tools_SwrveCurrencyGiven(const std::string& currency, int amount);
std::string Tools_SwrveGetResources(const std::string& resource, const std::string& key);
void Tools_SwrveSetBundleReward(const std::string& bundle, int type, const std::string& item,
                                int count, float value);
void Tools_SwrveClearBundleReward(const std::string& bundle);
void Tools_AdjPurchaseEvent(const std::string& eventToken, float price,
                            const std::string& currency);
void Tools_UpsightSendEventPayload(const std::string& name, const std::string& s1,
                                   const std::string& s2, const std::string& s3,
                                   const std::string& s4, const std::string& s5,
                                   const std::vector<std::string>& keys,
                                   const std::vector<std::string>& values);
void Tools_UpsightRevenue(int amount);
