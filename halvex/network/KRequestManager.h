// The process-wide table of requests in flight: id -> (request, outcome).
// Request threads hand their outcome over here; a request's destructor
// removes its entry, waiting while its listener is still running on
// another thread, and wakes a thread still reading for it.
#pragma once

#include <map>
#include <string>
#include <thread>

#include "halvex/network/KHttpAnswer.h"

class KHttpRequest;
class MMutex;

class KRequestManager {
 public:
  static KRequestManager* gInstance;
  static KRequestManager* GetInstance();
  // Wakes every request thread, waits for them and frees the table.
  static void cleanup();

  int PushQuery(KHttpRequest* request);
  bool isActive(int id);
  bool isResponseReceived(int id);
  std::string getData(int id);
  void removeQuery(int id);

  // From a request thread: the whole answer (its header block and body, as
  // parseAnswer takes them), or why there is none.
  void dataReceived(int id, std::string head, std::string body);
  void requestFailed(int id, const std::string& why);

  // The socket a thread reads for `id`, so that removing the entry wakes it;
  // false when the id is gone. -1 forgets it before the thread closes it.
  bool attachSocket(int id, int fd);

  MMutex& mutex() { return *mutex_; }

 private:
  enum class State { Pending, Answered, Failed };
  struct Entry {
    KHttpRequest* request = nullptr;
    State state = State::Pending;
    KHttp::Answer answer;
    std::string failure;
    int socket = -1;
    bool delivering = false;
    std::thread::id deliverer;
  };

  KRequestManager();
  ~KRequestManager();
  int GenerateNewId() { return ++lastId_; }
  void deliver(int id);
  Entry* find(int id);

  std::map<int, Entry> table_;
  int lastId_ = -1;
  MMutex* mutex_;
  struct Waiter;
  Waiter* waiter_;

  friend class KHttpRequest;
};
