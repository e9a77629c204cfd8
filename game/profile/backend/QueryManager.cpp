/*
 * Keeps a numbered table of backend queries and hands each answer to the listener member stored
 * under its number. Push_query records a query and passes it to ParseManager; answers enter
 * through Query_message, which holds them back while focus is lost, and CheckQueue later releases
 * them one per call. The table and the listeners' pending sets must name the same ids, so code
 * that adds or removes an entry updates both.
 */
#include "game/profile/backend/QueryManager.h"

#include "game/foundation/data/TInstances.h"
#include "halvex/core/MPTK.h"

namespace {
bool deviceInternet() { return Kivo::TInstances::GetTInst().isInternet(); }
}  // namespace

IQueryCallbackListener::~IQueryCallbackListener() {
  std::set<int> pending;
  // Emptied first, because DeleteQuery erases from mPending and would upset a loop running over
  // it.
  pending.swap(mPending);
  for (int id : pending) QueryManager::GetInstance()->DeleteQuery(id);
}

QueryManager* QueryManager::sInstance = nullptr;

QueryManager* QueryManager::GetInstance() {
  if (!sInstance) sInstance = new QueryManager();
  return sInstance;
}

void QueryManager::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

QueryManager::QueryManager() : mInternet(deviceInternet) { ParseManager::GetInstance(); }

QueryManager::~QueryManager() {
  // Listeners that outlive the queue must not reach back into it.
  for (auto& entry : mQueries) {
    if (entry.second.listener) entry.second.listener->mPending.erase(entry.first);
  }
}

int QueryManager::Push_query(Json::Value query, IQueryCallbackListener* listener,
                             QueryCallback callback) {
  if (!mInternet || !mInternet()) return -1;
  if (!ParseManager::GetInstance()->Ready()) return -1;
  const int id = GenerateNewId();
  // Recorded before sending, so the id is known when its answer arrives. The first id is 0, since
  // mLastId starts at -1.
  mQueries[id] = Query{listener, callback, id};
  if (listener) listener->mPending.insert(id);
  ParseManager::GetInstance()->SendParseMessage(id, query);
  return id;
}

void QueryManager::Query_message(int id, std::string answer) {
  if (mFocusLost) {
    mDeferred.emplace_back(id, std::move(answer));
    return;
  }
  auto it = mQueries.find(id);
  if (it == mQueries.end()) return;
  // A copy, so the call does not rest on an entry the callback may erase.
  Query query = it->second;
  if (query.listener && query.callback) (query.listener->*query.callback)(id, answer);
  // The callback may have deleted the query or its listener.
  it = mQueries.find(id);
  if (it == mQueries.end()) return;
  if (it->second.listener) it->second.listener->mPending.erase(id);
  mQueries.erase(it);
}

void QueryManager::CheckQueue() {
  if (mFocusLost) return;
  ParseManager::GetInstance()->Update();
  if (!mDeferred.empty()) {
    std::pair<int, std::string> next = std::move(mDeferred.front());
    mDeferred.pop_front();
    Query_message(next.first, std::move(next.second));
  }
}

void QueryManager::DeleteQuery(int id) {
  auto it = mQueries.find(id);
  if (it == mQueries.end()) return;
  if (it->second.listener) it->second.listener->mPending.erase(id);
  mQueries.erase(it);
}

void QueryManager::ApplyLostFocusInterval(long long seconds) {
  ParseManager::GetInstance()->ApplyLostFocusInterval(seconds);
}
