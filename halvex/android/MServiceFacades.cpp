/*
 * Stateless forwarding to the bridge for social, score and notification calls. Most functions pass
 * their arguments on untouched; the exceptions build a request path, check the connection or
 * reorder arguments.
 */
#include "halvex/android/MServiceFacades.h"

#include "halvex/android/Bridge.h"
#include "halvex/android/Tools.h"

// Returning means only that the request was handed over. An answer enters through
// nativeFacebookMessage, waits in the main-thread queue and reaches MDisplay::Facebook_message
// when a later tick drains it.
void MFacebookInterface::login(const std::vector<std::string>& permissions, bool flag) {
  Tools_FacebookLogin(permissions, flag);
}

void MFacebookInterface::Logout() { Tools_FacebookLogout(); }

void MFacebookInterface::getAccountInfo(const std::string& fields) {
  Tools_FacebookGetAccountInfo(fields);
}

void MFacebookInterface::getFriends(const std::string& fields) { Tools_FacebookGetFriends(fields); }

void MFacebookInterface::GetInvitableFriends(const std::vector<std::string>& fieldNames) {
  std::string path = "/me/invitable_friends";
  // The first name brings the query prefix, later ones a comma: "id" and "name" give
  // "/me/invitable_friends?fields=id,name". Names are added as they are, without escaping.
  for (size_t i = 0; i < fieldNames.size(); ++i) path += (i ? "," : "?fields=") + fieldNames[i];
  Tools_FacebookGetInvitablesFriends(path);
}

void MFacebookInterface::GetAllRequests(const std::string& text) {
  Tools_FacebookGetAllRequests(text);
}

void MFacebookInterface::DeleteRequest(const std::string& requestId) {
  Tools_FacebookDeleteRequest(requestId);
}

void MFacebookInterface::SendRequest(const std::string& text) { Tools_FacebookSendRequest(text); }

void MFacebookInterface::PublishWithGraph(const std::string& text) {
  Tools_FacebookPublishWithGraph(text);
}

void MGameCenterManager::GameCenter_Authenticate() { Tools_GameCenterAuthenticate(); }

bool MGameCenterManager::GameCenter_IsPlayerAuthenticated() {
  // False can also mean that the bridge call itself fell back, so it does not prove that the
  // player is signed out.
  if (!Tools::isInternet()) return false;
  return Tools_GameCenterIsPlayerAuthenticated();
}

void MGameCenterManager::GameCenter_SetPoint(int score, const std::string& leaderboardId) {
  // The bridge takes the leaderboard first and the score second, the reverse of this function.
  Tools_GameCenterSetPoint(leaderboardId, score);
}

void MGameCenterManager::GameCenter_ShowLeaderBoard(const std::string& leaderboardId) {
  Tools_GameCenterShowLeaderboards(leaderboardId);
}

void MGameCenterManager::GameCenter_LoadAchievements() { Tools_GameCenterLoadAchievements(); }

void MGameCenterManager::GameCenter_ReportAchievement(const std::string& achievementId,
                                                      float percent) {
  Tools_GameCenterReportAchievement(achievementId, percent);
}

void MNotificationManager::Send(const std::string& text, const std::string& key,
                                double delaySeconds) {
  Tools_LocalNotifSend(text, key, delaySeconds);
}

void MNotificationManager::Cancel(const std::string& key) { Tools_LocalNotifCancel(key); }

void MNotificationManager::CancelAll() { Tools_LocalNotifCancelAll(); }
