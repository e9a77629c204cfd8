// Thin fronts over the Java bridge for Facebook, leaderboards and
// achievements, and local notifications. They keep no state; Facebook
// answers come back later as Facebook messages through the activity's
// native.
#pragma once

#include <string>
#include <vector>

class MFacebookInterface {
 public:
  static void login(const std::vector<std::string>& permissions, bool flag);
  static void Logout();
  static void getAccountInfo(const std::string& fields);
  static void getFriends(const std::string& fields);
  // Asks for "/me/invitable_friends", with "?fields=" and the names joined
  // by "," when there are any.
  static void GetInvitableFriends(const std::vector<std::string>& fieldNames);
  static void GetAllRequests(const std::string& text);
  static void DeleteRequest(const std::string& requestId);
  static void SendRequest(const std::string& text);
  static void PublishWithGraph(const std::string& text);
};

class MGameCenterManager {
 public:
  static void GameCenter_Authenticate();
  // False while offline, without asking the Java side.
  static bool GameCenter_IsPlayerAuthenticated();
  static void GameCenter_SetPoint(int score, const std::string& leaderboardId);
  static void GameCenter_ShowLeaderBoard(const std::string& leaderboardId);
  static void GameCenter_LoadAchievements();
  static void GameCenter_ReportAchievement(const std::string& achievementId, float percent);
};

class MNotificationManager {
 public:
  static void Send(const std::string& text, const std::string& key, double delaySeconds);
  static void Cancel(const std::string& key);
  static void CancelAll();
};
