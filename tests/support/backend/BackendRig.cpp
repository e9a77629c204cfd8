/*
 * Runs the Python test backend as a child process and drives it over two pipes, one line of JSON
 * in each direction per request. The constructor starts it and waits for a first line with its
 * port, url and file locations. After that every command goes through control(), which sends a
 * line and blocks for the answer. Failures come back as a null value, in most cases with the
 * reason in why_.
 */
#include "tests/support/backend/BackendRig.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "tests/support/TestSupport.h"

namespace testsupport {

namespace {

std::string readLine(FILE* f) {
  char* line = nullptr;
  size_t room = 0;
  ssize_t n = f ? getline(&line, &room, f) : -1;
  std::string text = n > 0 ? std::string(line, size_t(n)) : std::string();
  // getline allocates the buffer, which has to be freed even when it read nothing. End of input
  // gives an empty text, which parse then rejects.
  free(line);
  return text;
}

bool parse(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder w;
  // No indentation keeps the whole value on one line, as the exchange is split at line ends.
  w["indentation"] = "";
  return Json::writeString(w, v);
}

}  // namespace

BackendRig& BackendRig::shared() {
  // Started at first use and shared by the whole process, so state left by one test is there for
  // the next until reset().
  static BackendRig rig;
  return rig;
}

BackendRig::BackendRig() {
  // Worked out before the fork: the child only execs.
  std::string py = python();
  std::string script = sourceDir() + "/tests/backend/backend.py";
  const char* cluster = std::getenv("HALVEX_BACKEND_CLUSTER");
  std::string clusterDir = cluster ? cluster : "";
  int toRig[2], fromRig[2];
  // With O_CLOEXEC the child's copies of the pipe ends close at exec, while the dup2 copies on 0
  // and 1 stay open. Otherwise the child would itself hold the writing end of its input and never
  // see it close.
  if (pipe2(toRig, O_CLOEXEC) != 0) return;
  if (pipe2(fromRig, O_CLOEXEC) != 0) {
    close(toRig[0]);
    close(toRig[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toRig[0], 0);
    dup2(fromRig[1], 1);
    if (clusterDir.empty())
      execl(py.c_str(), py.c_str(), script.c_str(), "serve", (char*)nullptr);
    else
      execl(py.c_str(), py.c_str(), script.c_str(), "serve", "--cluster", clusterDir.c_str(),
            (char*)nullptr);
    // Reached only when execl fails. The parent then reads end of input instead of a first line
    // and sets why_.
    _exit(127);
  }
  // The parent gives up the child's ends. If it kept the writing end of fromRig, readLine would
  // wait forever on a child that had died.
  close(toRig[0]);
  close(fromRig[1]);
  in_ = fdopen(toRig[1], "w");
  out_ = fdopen(fromRig[0], "r");
  Json::Value info;
  if (!parse(readLine(out_), info) || !info.isObject() || !info["port"].isInt()) {
    why_ = "the backend did not start (see its lines on standard error)";
    return;
  }
  port_ = info["port"].asInt();
  url_ = info["url"].asString();
  ca_ = info["ca"].asString();
  files_ = info["files"].asString();
}

BackendRig::~BackendRig() {
  // Closing its input stops the rig; it then takes its server and database.
  if (in_) fclose(in_);
  // The wait comes after in_ is closed, or it would not end, and before out_ is closed, so the
  // child can still write while it stops.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  if (out_) fclose(out_);
}

Json::Value BackendRig::control(const std::string& name, const Json::Value& body) {
  if (!in_ || !running()) {
    why_ = "the backend is not running";
    return Json::Value();
  }
  Json::Value line;
  line["control"] = name;
  // A null body is sent as {}, so the receiver always finds a value there.
  line["body"] = body.isNull() ? Json::Value(Json::objectValue) : body;
  std::string text = compact(line) + "\n";
  // Without the flush the line could stay in the buffer while both sides wait for each other.
  if (fputs(text.c_str(), in_) < 0 || fflush(in_) != 0) {
    why_ = "the backend has gone";
    return Json::Value();
  }
  Json::Value answer;
  if (!parse(readLine(out_), answer) || !answer.isObject()) {
    why_ = "the backend gave no answer to " + name;
    return Json::Value();
  }
  if (answer.isMember("error")) {
    why_ = name + ": " + answer["error"].asString();
    return Json::Value();
  }
  // An answer without "result" also gives null, and why_ is then left as it was.
  return answer["result"];
}

// Success means a result that is not null, so the backend has to answer even a plain command with
// some value; the clock and fault calls follow the same rule.
bool BackendRig::reset() { return !control("reset").isNull(); }

Json::Value BackendRig::seed(const std::string& className, const Json::Value& records) {
  Json::Value body;
  body["className"] = className;
  body["records"] = records;
  return control("seed", body);
}

Json::Value BackendRig::calls() { return control("log"); }

bool BackendRig::freezeClock(long long unixSeconds) {
  Json::Value body;
  body["mode"] = "frozen";
  body["time"] = Json::Int64(unixSeconds);
  return !control("clock", body).isNull();
}

bool BackendRig::realClock() {
  Json::Value body;
  body["mode"] = "real";
  return !control("clock", body).isNull();
}

bool BackendRig::fault(const std::string& function, Json::Value fault, int count) {
  // The fault is a copy, so the caller's value can be reused; members named "function" or "count"
  // are overwritten in it.
  fault["function"] = function;
  fault["count"] = count;
  return !control("fault", fault).isNull();
}

// A failed call gives null, which asInt turns into 0: it looks the same as nothing held. release()
// behaves alike.
int BackendRig::held() { return control("held").asInt(); }

int BackendRig::release(const std::string& function) {
  Json::Value body(Json::objectValue);
  if (!function.empty()) body["function"] = function;
  return control("release", body).asInt();
}

Json::Value parseJson(const std::string& text, bool* ok) {
  Json::Value v;
  bool parsed = parse(text, v);
  // The text "null" parses to the same value that a failure returns; only ok tells them apart.
  if (ok) *ok = parsed;
  return parsed ? v : Json::Value();
}

}  // namespace testsupport
