// The game's REST backend on loopback for tests: tests/backend/backend.py
// with a database and an HTTPS server of its own, in the cluster the ctest
// fixture made (HALVEX_BACKEND_CLUSTER), or in a cluster of its own when the
// test program runs alone. The server goes with the object, and with the
// test program however that ends (its end closes the rig's input).
#pragma once

#include <json/json.h>
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace testsupport {

// A JSON text's value; null, with *ok false, when it does not parse.
Json::Value parseJson(const std::string& text, bool* ok = nullptr);

class BackendRig {
 public:
  // The keys the sample content's server settings hold.
  static constexpr const char* kAppId = "local-app-id";
  static constexpr const char* kRestKey = "local-rest-key";

  // The one rig of a test program: started on first use, stopped at exit.
  static BackendRig& shared();

  BackendRig();
  ~BackendRig();
  BackendRig(const BackendRig&) = delete;
  BackendRig& operator=(const BackendRig&) = delete;

  // False when the backend did not start; why() says what went wrong.
  bool running() const { return port_ > 0; }
  const std::string& why() const { return why_; }
  int port() const { return port_; }
  // "https://127.0.0.1:<port>/1/functions/"
  const std::string& functionsUrl() const { return url_; }
  // The test CA the server's certificate is signed by.
  const std::string& caFile() const { return ca_; }
  // The folder the server keeps its files in.
  const std::string& filesDir() const { return files_; }
  pid_t pid() const { return pid_; }

  // One master-key control; its "result", or null with why() set when the
  // control failed.
  Json::Value control(const std::string& name, const Json::Value& body = Json::Value());

  // Empties every class, drops planned faults, held calls and the call log,
  // and puts the clock back to real time.
  bool reset();
  // The records as stored, in the backend's encoded form.
  Json::Value seed(const std::string& className, const Json::Value& records);
  // Every call of a function since the last reset: {"function", "body",
  // "keys": {"appId", "restKey"}} with whether each key matched.
  Json::Value calls();
  bool freezeClock(long long unixSeconds);
  bool realClock();
  // The next `count` calls of `function` meet the fault: {"kind": "delay",
  // "ms"}, {"kind": "hold"}, {"kind": "status", "status", "reason", "body"},
  // {"kind": "close"}, {"kind": "unparsable"} or {"kind": "error", "form":
  // "true" | "object" | "timeout" | "result"}. The function "files" stands
  // for the downloads of stored files.
  bool fault(const std::string& function, Json::Value fault, int count = 1);
  int held();
  // Lets held calls go on to their function; how many went.
  int release(const std::string& function = "");

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;   // our end of the rig's standard input
  FILE* out_ = nullptr;  // and of its standard output
  int port_ = 0;
  std::string url_, ca_, files_, why_;
};

}  // namespace testsupport
