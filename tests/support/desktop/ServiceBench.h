// What a social or economy test stands on: one app-data folder shared by
// the game and the desktop providers (the game's own folder below it, as on
// the desktop), the desktop activity's providers in the test JVM, the game's
// backend on loopback, a TLS file server over a folder, and the clocks,
// stepped by hand. The providers, the backend and the file server start on
// first use; the TLS client trusts the test CAs of the parts started.
//
// frame() is one frame of the game's outside traffic on the calling thread:
// the clocks step a sixtieth of a second, the providers' answers due then
// arrive, and the backend query queue hands out what has come back.
#pragma once

#include <json/json.h>
#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/backend/BackendRig.h"
#include "tests/support/desktop/DesktopBench.h"

namespace testsupport {

// http_peer.py over a folder, TLS with a certificate of the bench's test CA:
// "/files/<name>" is that file below the folder, nothing outside it.
class FileServer {
 public:
  FileServer(const std::string& root, const std::string& cert, const std::string& key);
  ~FileServer();
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:<port>/files/<name>"
  std::string url(const std::string& name) const;
  // Puts a file below the folder for the server to give.
  bool put(const std::string& name, const std::string& bytes);
  // The names asked for so far, in order.
  std::vector<std::string> fetched() const;

 private:
  std::string root_, ca_;
  pid_t pid_ = -1;
  int port_ = 0;
  friend class ServiceBench;
};

// The clocks the game reads, by hand: the application's milliseconds (the
// host's monotonic count, manual while the bench lives), the wall clock
// (Unix seconds, moving with the milliseconds), the server clock (the wall
// clock plus the offset the backend's time gives) and the frame count.
class BenchClocks {
 public:
  uint32_t milliseconds() const;
  time_t wall() const;
  long long server() const;
  long frames() const { return frames_; }

  void setWall(time_t t);
  // The server clock reads t now and moves with the wall clock; a running
  // backend's clock stands at t.
  void setServer(long long t);
  void advanceMs(double ms);

 private:
  friend class ServiceBench;
  long frames_ = 0;
  BackendRig* rig_ = nullptr;
};

class ServiceBench {
 public:
  ServiceBench();
  ~ServiceBench();
  ServiceBench(const ServiceBench&) = delete;
  ServiceBench& operator=(const ServiceBench&) = delete;

  // The providers' folder (their log, the store's ledger) and, below it, the
  // game's app-data folder (ending in "/"), which Kivo::GetAppDataFolder
  // answers while the bench lives.
  std::string providersFolder() const { return desktop_.appData.path(); }
  const std::string& appData() const { return appData_; }

  // The desktop providers over our content script's files, started (again:
  // the next launch over the same folders). False when the JVM is missing.
  bool startProviders(const std::vector<std::string>& extra = {});
  DesktopBench& providers() { return desktop_; }
  // The loopback backend, with the game's query queue pointed at it; null
  // with why() set when it did not start.
  BackendRig* backend();
  // The file server over a folder of the bench's own.
  FileServer* files();
  const std::string& why() const { return why_; }

  BenchClocks clocks;

  bool frame();
  // Frames until the condition holds; false when the limit passed first.
  template <typename Done>
  bool frameUntil(Done done, int limit = 20000) {
    return framesUntil(*this, done, limit);
  }

 private:
  void trust();

  TempDir dir_;
  DesktopBench desktop_;
  std::string appData_;
  std::string certs_;
  bool providers_ = false;
  BackendRig* rig_ = nullptr;
  std::unique_ptr<FileServer> files_;
  std::string why_;
};

}  // namespace testsupport
