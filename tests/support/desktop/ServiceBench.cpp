/*
 * Joins the desktop providers, the backend rig, a forked file server and the manual clocks into
 * one bench. backend() and files() start their part on the first call and return the same one
 * afterwards; each then rebuilds the CA bundle through trust(), which reads the members just set.
 * frame() steps the clock first, then delivers platform answers, then polls the query queue. Much
 * of the state touched here is process-wide, so the destructor has to put it back for the next
 * test.
 */
#include "tests/support/desktop/ServiceBench.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>

#include "KivoRavez/util/PathUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/QueryManager.h"
#include "game/profile/backend/ServerTime.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/network/KSocket.h"
#include "host/Clock.h"
#include "tests/support/AppDataFolder.h"

namespace testsupport {

// FileServer ----------------------------------------------------------------

FileServer::FileServer(const std::string& root, const std::string& cert, const std::string& key)
    : root_(root) {
  int out[2];
  // On failure the port stays 0 and the pid -1, so files() reports the server as not started and
  // the destructor has nothing to kill.
  if (pipe(out) != 0) return;
  // Worked out before the fork: the child only execs.
  const std::string script = sourceDir() + "/tests/halvex/network/http_peer.py";
  const std::string py = python();
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(py.c_str(), py.c_str(), script.c_str(), "--tls", cert.c_str(), key.c_str(), "--root",
          root.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from
    // the test program.
    _exit(127);
  }
  // The parent must drop its write end: otherwise a child that dies without printing a port would
  // leave the read below waiting instead of meeting end of file.
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  if (f && std::fscanf(f, "%d", &port_) != 1) port_ = 0;
  if (f) std::fclose(f);
}

FileServer::~FileServer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Reaps the killed child, so no zombie is left.
    waitpid(pid_, nullptr, 0);
  }
}

std::string FileServer::url(const std::string& name) const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/files/" + name;
}

bool FileServer::put(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(root_) / name;
  std::error_code ec;
  // A name may hold subfolders. An error here is not reported by itself but shows up as a failed
  // write.
  std::filesystem::create_directories(path.parent_path(), ec);
  return writeFile(path.string(), bytes);
}

std::vector<std::string> FileServer::fetched() const {
  // Asked by Python with the same CA, so the answer does not go through the
  // client under test.
  const std::string script =
      "import json, ssl, sys, urllib.request\n"
      "c = ssl.create_default_context(cafile=sys.argv[2])\n"
      "print(urllib.request.urlopen(sys.argv[1], context=c, timeout=30).read().decode())\n";
  const std::string text =
      output(python() + " -c " + shellQuote(script) + " " +
             shellQuote("https://127.0.0.1:" + std::to_string(port_) + "/fetched") + " " +
             shellQuote(ca_));
  std::vector<std::string> names;
  // A reply that does not parse is a null value and gives an empty list, the same as no downloads.
  for (const Json::Value& v : parseJson(text)) names.push_back(v.asString());
  return names;
}

// BenchClocks ---------------------------------------------------------------

uint32_t BenchClocks::milliseconds() const { return host::Clock::milliseconds(); }

time_t BenchClocks::wall() const { return host::Clock::wallTime(); }

long long BenchClocks::server() const { return ServerTime::GetInstance()->GetTime(); }

// Example: at 2500 ms, setting 1767225600 stores the epoch 1767225598, and the 2 whole seconds
// counted bring the reading back to 1767225600.
void BenchClocks::setWall(time_t t) {
  // The wall clock is the epoch plus the whole seconds of the manual count.
  host::Clock::setWallEpoch(t - static_cast<time_t>(host::Clock::milliseconds() / 1000));
}

void BenchClocks::setServer(long long t) {
  ServerTime::GetInstance()->CalculateTimeOffset(static_cast<unsigned long long>(t));
  // Before backend() has succeeded there is no rig here, and only the game's own offset changes.
  if (rig_) {
    EXPECT_TRUE(rig_->freezeClock(t)) << rig_->why();
  }
}

void BenchClocks::advanceMs(double ms) { host::Clock::advance(ms); }

// ServiceBench --------------------------------------------------------------

ServiceBench::ServiceBench() {
  host::Clock::setManual(true);
  clocks.setWall(1767225600);
  appData_ = useAppDataFolder(desktop_.appData.path());
  Kivo::TInstances::GetTInst().mInternet = true;
  certs_ = dir_.file("certs");
}

ServiceBench::~ServiceBench() {
  files_.reset();
  QueryManager::Shutdown();
  ParseManager::Shutdown();
  ServerTime::Shutdown();
  if (rig_) {
    // Held calls must go on before the wait below, or their client threads would still be waiting
    // for an answer.
    rig_->release();
    rig_->realClock();
  }
  KNetwork::KSocket::waitForThreads(20000);
  // Comes after the wait, so that work queued by the finishing threads is run too.
  MMainThreadQueue::drain();
  KNetwork::KSocket::setCAFile("");
  Kivo::SetAppDataFolderSource(nullptr);
  host::Clock::setWallEpoch(0);
  host::Clock::setWallTime(0);
  host::Clock::setManual(false);
}

bool ServiceBench::startProviders(const std::vector<std::string>& extra) {
  // A relaunch skips the script and keeps the provider files as they are.
  if (!providers_ && !desktop_.makeContent()) {
    why_ = "the content script did not make the providers' files";
    return false;
  }
  providers_ = desktop_.start(extra);
  if (!providers_) why_ = "the desktop activity did not start (no JVM?)";
  return providers_;
}

BackendRig* ServiceBench::backend() {
  if (rig_) return rig_;
  BackendRig& rig = BackendRig::shared();
  if (!rig.running()) {
    why_ = "the backend did not start: " + rig.why();
    return nullptr;
  }
  // The rig is shared by the whole test program, so records, faults and calls of an earlier test
  // are dropped first.
  if (!rig.reset()) {
    why_ = "the backend did not reset: " + rig.why();
    return nullptr;
  }
  // Set only after both checks, so a failed call can be repeated. trust() needs it to find the
  // rig's CA.
  rig_ = clocks.rig_ = &rig;
  trust();
  KNetwork::KSocket::setTimeouts(10000, 10000);
  QueryManager::GetInstance()->SetInternetCheck([] { return true; });
  ParseManager::GetInstance()->Configure(BackendRig::kAppId, BackendRig::kRestKey,
                                         rig.functionsUrl());
  return rig_;
}

FileServer* ServiceBench::files() {
  if (files_) return files_.get();
  // Certificates are kept when a retry follows a server that did not start.
  if (!fileExists(certs_ + "/good.pem")) {
    std::filesystem::create_directories(certs_);
    const int made = run("sh " + shellQuote(sourceDir() + "/tests/halvex/network/make_certs.sh") +
                         " " + shellQuote(certs_) + " >/dev/null 2>&1");
    if (made != 0) {
      why_ = "make_certs.sh failed";
      return nullptr;
    }
  }
  std::filesystem::create_directories(dir_.file("files"));
  files_ = std::make_unique<FileServer>(dir_.file("files"), certs_ + "/good.pem",
                                        certs_ + "/good.key");
  if (files_->port() <= 0) {
    files_.reset();
    why_ = "the file server did not start";
    return nullptr;
  }
  files_->ca_ = certs_ + "/ca.pem";
  trust();
  return files_.get();
}

void ServiceBench::trust() {
  // One file with the CAs of every part started.
  std::string bundle;
  // Rewritten in full each time, so the order in which the parts start does not matter.
  if (files_) bundle += readFile(certs_ + "/ca.pem");
  if (rig_) bundle += readFile(rig_->caFile());
  const std::string path = dir_.file("trusted.pem");
  EXPECT_TRUE(writeFile(path, bundle));
  KNetwork::KSocket::setCAFile(path);
}

bool ServiceBench::frame() {
  // The desktop bench does not step the clock a second time unless clocksOnFrames() was called on
  // it.
  if (clocks.frames_ > 0) host::Clock::advance(1000.0 / 60.0);
  ++clocks.frames_;
  bool ok = true;
  // The desktop frame drains the main-thread queue itself; without providers it is drained here.
  if (providers_)
    ok = desktop_.frame();
  else
    MMainThreadQueue::drain();
  if (rig_) {
    QueryManager::GetInstance()->CheckQueue();
    // A backend call takes real time: the frames wait a little for it.
    if (ParseManager::GetInstance()->RequestCount() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ok;
}

}  // namespace testsupport
