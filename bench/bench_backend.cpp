// 1,000 records fetched by "getObjects" from the game's REST backend on
// loopback (parse-server over HTTPS, records in PostgreSQL): through the
// query queue, polled as the frame polls it, and answered to a listener that
// parses the text; against a careful libcurl user who keeps one connection
// alive and parses the body with jsoncpp.
#include <android/log_desktop.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <json/json.h>

#include "bench/BenchRatio.h"
#include "game/profile/backend/BackendAnswer.h"
#include "game/profile/backend/QueryManager.h"
#include "halvex/network/KSocket.h"
#include "tests/support/backend/BackendRig.h"

namespace {

const int kRecords = 1000;

testsupport::BackendRig& rig() { return testsupport::BackendRig::shared(); }

// The rig with its records, made once.
bool ready(benchmark::State& s) {
  // The static runs its initialiser on the first call only, so the second benchmark reuses the
  // records. A failed attempt is remembered too and is not tried again.
  static bool seeded = [] {
    if (!rig().running() || !rig().reset()) return false;
    Json::Value records(Json::arrayValue);
    for (int i = 0; i < kRecords; ++i) {
      Json::Value r;
      r["user"] = "dev-" + std::to_string(i % 7);
      r["Coins"] = i;
      r["Powerups"]["hammer"] = i % 5;
      records.append(r);
    }
    // Seeding counts as done only if all 1000 records came back; with fewer, every fetch would
    // later be judged short.
    return rig().seed("Devices", records).size() == static_cast<unsigned>(kRecords);
  }();
  // Reported on each call, not just the first, because each benchmark has its own state to mark as
  // skipped.
  if (!seeded) s.SkipWithError(("no backend: " + rig().why()).c_str());
  return seeded;
}

// The request both halves send. The limit equals the number of seeded records, so a complete
// answer holds exactly kRecords entries.
Json::Value query() {
  Json::Value q;
  q["Method"] = "getObjects";
  q["settings"]["ClassName"] = "Devices";
  q["settings"]["limit"] = kRecords;
  return q;
}

// Parses its answers as every handler does.
struct Counter : IQueryCallbackListener {
  // -1 means no answer yet and keeps the caller's loop polling. An answer that can't be parsed
  // sets 0, which ends the wait and is then reported as short.
  int records = -1;
  void Answer(int, std::string text) {
    Json::Value root;
    records =
        backend::ParseAnswer(text, &root) ? static_cast<int>(root["result"]["result"].size()) : 0;
  }
};

void BM_GetObjects1000_Halvex(benchmark::State& s) {
  if (!ready(s)) return;
  android_log::setStderr(false);
  KNetwork::KSocket::setCAFile(rig().caFile());
  QueryManager* queue = QueryManager::GetInstance();
  queue->SetInternetCheck([] { return true; });
  ParseManager::GetInstance()->Configure(testsupport::BackendRig::kAppId,
                                         testsupport::BackendRig::kRestKey, rig().functionsUrl());
  for (auto _ : s) {
    // The queue is given a pointer to this local, so it has to outlive the query; the loop below
    // leaves only once Answer has set the count.
    Counter counter;
    queue->Push_query(query(), &counter, AsQueryCallback(&Counter::Answer));
    while (counter.records < 0) {
      queue->CheckQueue();
      // The count is looked at only between pauses, so a measured fetch can include roughly one
      // pause of 100 microseconds or slightly more on top of the transfer and parsing.
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (counter.records != kRecords) s.SkipWithError("short answer");
  }
  QueryManager::Shutdown();
  ParseManager::Shutdown();
  KNetwork::KSocket::waitForThreads(10000);
}

// Write callback for libcurl, which may deliver one body in several pieces, so each is appended.
// The data has no terminating zero, hence the explicit length, and returning anything but the full
// byte count would abort the transfer.
size_t collect(char* p, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, size * n);
  return size * n;
}

void BM_GetObjects1000_Curl(benchmark::State& s) {
  if (!ready(s)) return;
  CURL* h = curl_easy_init();
  std::string body;
  Json::Value q = query();
  // The method name travels in the URL here, so it is taken out of the body.
  q.removeMember("Method");
  const std::string data = backend::CompactJson(q);
  const std::string url = rig().functionsUrl() + "getObjects";
  curl_slist* headers = nullptr;
  headers = curl_slist_append(
      headers, (std::string("X-Parse-Application-Id: ") + testsupport::BackendRig::kAppId).c_str());
  headers = curl_slist_append(
      headers, (std::string("X-Parse-REST-API-Key: ") + testsupport::BackendRig::kRestKey).c_str());
  headers = curl_slist_append(headers, "Content-Type: application/json");
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only the pointer to the post data, so the string must stay alive and unchanged
  // until the last transfer; the header list is held to the same rule and freed after the loop.
  // Setting this option also makes the request a POST.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, data.c_str());
  curl_easy_setopt(h, CURLOPT_CAINFO, rig().caFile().c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(h, CURLOPT_TCP_NODELAY, 1L);
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : s) {
    // Without this, each answer would be appended to the one before. Clearing normally keeps the
    // buffer, so later runs need not grow it again.
    body.clear();
    Json::Value root;
    std::string errors;
    // Reusing one handle lets libcurl keep the connection, so the TLS handshake is normally paid
    // on the first run only. The checks stop at the first failure, so a body is parsed only after
    // a good transfer.
    if (curl_easy_perform(h) != CURLE_OK ||
        !reader->parse(body.data(), body.data() + body.size(), &root, &errors) ||
        root["result"]["result"].size() != static_cast<unsigned>(kRecords)) {
      s.SkipWithError("short answer");
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(h);
}

}  // namespace

BENCHMARK(BM_GetObjects1000_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetObjects1000_Curl)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Global setup comes before any handle or benchmark thread exists, and the cleanup follows once
  // all benchmarks have returned.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int r = runBenchmarksWithRatios(argc, argv);
  curl_global_cleanup();
  return r;
}
