// The backend query queue: every cloud-function call outside the profile's
// own channels is numbered here, sent by ParseManager, polled on the frame,
// and its answer handed to the member function of whoever asked.
#pragma once

#include <json/json.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

class MParseRestRequest;

// Base of every object that receives backend answers. Going away forgets
// its pending queries, so a late answer finds nobody and is dropped.
class IQueryCallbackListener {
 public:
  IQueryCallbackListener() = default;
  IQueryCallbackListener(const IQueryCallbackListener&) = delete;
  IQueryCallbackListener& operator=(const IQueryCallbackListener&) = delete;
  virtual ~IQueryCallbackListener();
  virtual void dummy(int) {}

  const std::set<int>& PendingQueries() const { return mPending; }

 private:
  friend class QueryManager;
  std::set<int> mPending;
};

typedef void (IQueryCallbackListener::*QueryCallback)(int id, std::string answer);

// Turns a listener's own answer member into the stored callback form.
template <class Listener>
QueryCallback AsQueryCallback(void (Listener::*member)(int, std::string)) {
  return static_cast<QueryCallback>(member);
}

struct Query {
  IQueryCallbackListener* listener = nullptr;
  QueryCallback callback = nullptr;
  int id = -1;
};

class QueryManager {
 public:
  static QueryManager* GetInstance();
  static void Shutdown();

  // The query's id, or -1 when it cannot go out (no connection, or no
  // backend settings); then nothing is kept and no answer ever comes.
  int Push_query(Json::Value query, IQueryCallbackListener* listener, QueryCallback callback);
  void Query_message(int id, std::string answer);
  // Once a frame while focus is held: poll the requests, then hand out at
  // most one answer held back during the absence.
  void CheckQueue();
  void DeleteQuery(int id);
  int GenerateNewId() { return ++mLastId; }
  void ApplyLostFocusInterval(long long seconds);

  // The application's focus state; answers are held back while it is lost.
  void SetFocusLost(bool lost) { mFocusLost = lost; }
  bool IsFocusLost() const { return mFocusLost; }
  // Where the connection state comes from (the device by default).
  void SetInternetCheck(bool (*check)()) { mInternet = check; }

  size_t PendingCount() const { return mQueries.size(); }
  size_t DeferredCount() const { return mDeferred.size(); }

 private:
  QueryManager();
  ~QueryManager();

  static QueryManager* sInstance;
  std::map<int, Query> mQueries;
  std::deque<std::pair<int, std::string>> mDeferred;
  int mLastId = -1;
  bool mFocusLost = false;
  bool (*mInternet)() = nullptr;
};

// One HTTP request per query, to the cloud function the query names.
class ParseManager {
 public:
  static constexpr long long kTimeoutSeconds = 20;

  static ParseManager* GetInstance();
  static void Shutdown();

  // False, with the missing setting logged by name, when the backend
  // settings are incomplete; such queries are refused like offline ones.
  bool Ready();
  void SendParseMessage(int id, Json::Value query);
  void Update();
  void ApplyLostFocusInterval(long long seconds);

  // Replaces what the server settings gave (tests, and the settings'
  // reload); empty values count as missing.
  void Configure(const std::string& appId, const std::string& restKey, const std::string& url);

  // The answer texts made here when the backend gave none of its own.
  static std::string ErrorAnswer(const std::string& code, const std::string& description);
  static std::string TimeoutAnswer();

  size_t RequestCount() const { return mRequests.size(); }

 private:
  ParseManager() = default;
  ~ParseManager();
  void LoadSettings();

  static ParseManager* sInstance;
  std::map<int, std::pair<MParseRestRequest*, long long>> mRequests;
  std::string mRestKey, mAppId, mUrl;
  bool mConfigured = false;
};
