// Loopback peers for the network tests: the scripted Python server of this
// folder, plain or TLS, and waits for requests to end.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "halvex/network/KHttpRequest.h"
#include "tests/support/TestSupport.h"

namespace nettest {

// One http_peer.py process for the object's life.
class Peer {
 public:
  // With a certificate and key it speaks TLS.
  explicit Peer(const std::string& cert = "", const std::string& key = "") {
    int out[2];
    if (pipe(out) != 0) return;
    // Worked out before the fork: the child only execs.
    std::string script = testsupport::sourceDir() + "/tests/halvex/network/http_peer.py";
    std::string py = testsupport::python();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      if (cert.empty())
        execl(py.c_str(), py.c_str(), script.c_str(), (char*)nullptr);
      else
        execl(py.c_str(), py.c_str(), script.c_str(), "--tls", cert.c_str(), key.c_str(),
              (char*)nullptr);
      _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    if (f && std::fscanf(f, "%d", &port_) != 1) port_ = 0;
    if (f) std::fclose(f);
  }
  ~Peer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path (or https and localhost for TLS).
  std::wstring url(const std::string& path, const std::string& scheme = "http",
                   const std::string& host = "127.0.0.1") const {
    return KHttp::widen(scheme + "://" + host + ":" + std::to_string(port_) + path);
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Polls until the request is answered or has failed; false when neither
// happened within a generous bound (a hung client).
inline bool settle(KHttpRequest& r) {
  for (int i = 0; i < 30000; ++i) {
    if (r.isResponseReceived() || r.isFailed()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace nettest
