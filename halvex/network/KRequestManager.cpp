/*
 * Keeps the outcome of each request under its id, guarded by one lock. A request thread ends by
 * reporting an answer or a failure; the entry's state is set first, then the listener, if there is
 * one, is called with the lock released. Without a listener the outcome stays in the entry for
 * polling. Removing an entry is how a request is given up: later reports for that id find nothing
 * and are dropped.
 */
#include "halvex/network/KRequestManager.h"

#include <sys/socket.h>

#include <condition_variable>

#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/network/KSocket.h"

KRequestManager* KRequestManager::gInstance = nullptr;

namespace {

// Lets a condition variable wait on the table's recursive lock, which the
// waiting thread holds exactly once.
struct MutexRef {
  MMutex& m;
  void lock() { m.getlock(); }
  void unlock() { m.unlock(); }
};

}  // namespace

struct KRequestManager::Waiter {
  std::condition_variable_any delivered;
};

KRequestManager::KRequestManager() : mutex_(new MMutex), waiter_(new Waiter) {}

KRequestManager::~KRequestManager() {
  delete waiter_;
  delete mutex_;
}

KRequestManager* KRequestManager::GetInstance() {
  // Made on the owner's thread by the first request, before any thread runs.
  if (!gInstance) gInstance = new KRequestManager;
  return gInstance;
}

void KRequestManager::cleanup() {
  KRequestManager* m = gInstance;
  if (!m) return;
  {
    // The lock is held for this block only: the woken threads need it to see that their id is
    // gone, so waiting with it held would stall them.
    MMutexLock lock(m->mutex_);
    for (auto& e : m->table_)
      if (e.second.socket >= 0) shutdown(e.second.socket, SHUT_RDWR);
    m->table_.clear();
  }
  // Woken threads end at once; one still resolving a name ends at the
  // resolver's own time-out. Freeing the table under it would be worse than
  // keeping it.
  if (!KNetwork::KSocket::waitForThreads(5000)) {
    MPTK::logMessage("KRequestManager: request threads still running at cleanup");
    return;
  }
  delete m;
  gInstance = nullptr;
}

KRequestManager::Entry* KRequestManager::find(int id) {
  auto it = table_.find(id);
  return it == table_.end() ? nullptr : &it->second;
}

int KRequestManager::PushQuery(KHttpRequest* request) {
  MMutexLock lock(mutex_);
  // Ids count up from 0 and are not reused within one table, so a late thread cannot reach a newer
  // request's entry.
  int id = GenerateNewId();
  table_[id].request = request;
  return id;
}

bool KRequestManager::isActive(int id) {
  MMutexLock lock(mutex_);
  return find(id) != nullptr;
}

bool KRequestManager::isResponseReceived(int id) {
  MMutexLock lock(mutex_);
  Entry* e = find(id);
  return e && e->state == State::Answered;
}

std::string KRequestManager::getData(int id) {
  MMutexLock lock(mutex_);
  Entry* e = find(id);
  return e ? e->answer.body : std::string();
}

void KRequestManager::removeQuery(int id) {
  MMutexLock lock(mutex_);
  MutexRef ref{*mutex_};
  for (;;) {
    Entry* e = find(id);
    if (!e) return;
    // The listener may delete its own request; anyone else waits for it.
    if (e->delivering && e->deliverer != std::this_thread::get_id()) {
      // Gives up the lock while waiting, so deliver() can retake it. The entry is then looked up
      // afresh, as the listener may have erased it.
      waiter_->delivered.wait(ref);
      continue;
    }
    // Only shut down, not closed: the request thread owns the descriptor and closes it after its
    // blocked call returns.
    if (e->socket >= 0) shutdown(e->socket, SHUT_RDWR);
    table_.erase(id);
    return;
  }
}

bool KRequestManager::attachSocket(int id, int fd) {
  MMutexLock lock(mutex_);
  Entry* e = find(id);
  if (!e) return false;
  e->socket = fd;
  return true;
}

void KRequestManager::dataReceived(int id, std::string head, std::string body) {
  // Parsed here, on the request's thread, once.
  KHttp::Answer answer;
  if (head.empty()) {
    requestFailed(id, "no answer");
    return;
  }
  if (!KHttp::parseAnswer(std::move(head), std::move(body), answer,
                          KNetwork::KSocket::answerLimit())) {
    requestFailed(id, "answer too large");
    return;
  }
  {
    MMutexLock lock(mutex_);
    Entry* e = find(id);
    if (!e) return;
    e->state = State::Answered;
    if (answer.hasCookie && e->request) {
      const std::wstring& h = e->request->getURL().host;
      KHttpRequest::setCookie(KHttp::narrow(h), answer.cookieName, answer.cookieValue,
                              answer.cookieSecure);
    }
    // Moved last, because the cookie fields are read from it above.
    e->answer = std::move(answer);
  }
  deliver(id);
}

void KRequestManager::requestFailed(int id, const std::string& why) {
  {
    MMutexLock lock(mutex_);
    Entry* e = find(id);
    if (!e) return;
    e->state = State::Failed;
    e->failure = why;
  }
  deliver(id);
}

void KRequestManager::deliver(int id) {
  MMutexLock lock(mutex_);
  Entry* e = find(id);
  if (!e || !e->request || !e->request->listener_) return;
  KHttpRequest* request = e->request;
  MPTK::logMessage("KRequestManager: data received via callback");
  request->takeOutcome();
  // Marked before the lock is released; otherwise another thread could remove the entry and
  // destroy the request while its listener runs.
  e->delivering = true;
  e->deliverer = std::this_thread::get_id();
  // Copied, since the listener may delete the request and its tag with it.
  std::string tag = request->tag_;
  Halvex::KHttpRequestListener* listener = request->listener_;
  mutex_->unlock();
  listener->onResponseReceived(tag, request);
  mutex_->getlock();
  // `e` may dangle by now, so the id is looked up again.
  if (Entry* still = find(id)) still->delivering = false;
  waiter_->delivered.notify_all();
  MPTK::logMessage("KRequestManager: finalize");
}
