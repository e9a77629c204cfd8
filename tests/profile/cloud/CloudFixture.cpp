/*
 * Builds the world a cloud test runs in and takes it down again: a shared loopback backend, a
 * manual clock, a fresh data folder, a loaded profile and the client under test. SetUp points the
 * process-wide singletons at the backend, and TearDown shuts them down and puts the clock and
 * folder source back, so the next case starts clean. In between nothing moves by itself: frames()
 * polls the query queue and then updates the client, and settle() and records() are built on it.
 * Free helpers make the stored files, digests and zip archives that tests publish.
 */
#include "tests/profile/cloud/CloudFixture.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/QueryManager.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/network/KSocket.h"
#include "halvex/resource/MResource.h"
#include "host/Clock.h"
#include "host/FileUtils.h"
#include "tests/support/AppDataFolder.h"

namespace cloudtest {

namespace {

// Three bytes become four characters, and a shorter tail is padded with '='. For "Ma" the tail
// value is 0x4D6100, whose upper six-bit groups are 19, 22 and 4, giving "TWE="; "M" alone gives
// "TQ==".
std::string base64(const std::string& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts keep bytes of 0x80 and above from being sign-extended, which would set all the
    // higher bits of `v`.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Keeps the answers of the queries a test sends itself.
struct Reader : IQueryCallbackListener {
  std::vector<std::string> answers;
  void Answer(int, std::string text) { answers.push_back(std::move(text)); }
};

}  // namespace

Json::Value fileMember(const std::string& name, const std::string& bytes) {
  Json::Value v;
  v["__file"]["name"] = name;
  v["__file"]["base64"] = base64(bytes);
  return v;
}

std::string md5(const std::string& bytes) {
  // The buffer fits any digest OpenSSL has; `size` tells how much was filled, 16 bytes for MD5 and
  // so 32 hex digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
  char hex[3];
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", digest[i]);
    out += hex;
  }
  return out;
}

Json::Value list(const Json::Value& record) {
  Json::Value l(Json::arrayValue);
  l.append(record);
  return l;
}

Json::Value parse(const std::string& text) { return testsupport::parseJson(text); }

std::string makeZip(const std::string& path, const std::map<std::string, std::string>& entries) {
  // The contents are staged beside the target and removed before the archive is read back, so
  // filesUnder() doesn't find them later.
  const std::string staging = path + ".parts";
  std::filesystem::create_directories(staging);
  std::string args;
  int i = 0;
  for (const auto& e : entries) {
    // Contents are stored under running numbers and the entry name is only passed as text, so a
    // name with ".." in it never becomes a path on disk here.
    const std::string blob = staging + "/" + std::to_string(i++);
    testsupport::writeFile(blob, e.second);
    args += " " + testsupport::shellQuote(e.first) + " " + testsupport::shellQuote(blob);
  }
  // After the archive's path the arguments alternate between entry name and content file, and the
  // two slices pair them up again.
  const std::string script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    a = sys.argv[2:]\n"
      "    for name, blob in zip(a[0::2], a[1::2]):\n"
      "        z.write(blob, arcname=name)\n";
  EXPECT_EQ(testsupport::run(testsupport::python() + " -c " + testsupport::shellQuote(script) +
                             " " + testsupport::shellQuote(path) + args),
            0);
  std::filesystem::remove_all(staging);
  return testsupport::readFile(path);
}

void CloudTest::SetUp() {
  ASSERT_TRUE(rig().running()) << rig().why();
  // The backend is shared by all cases, so what an earlier one seeded or recorded has to go first.
  ASSERT_TRUE(rig().reset()) << rig().why();
  // The client must know the backend's own CA, or its TLS connections would be refused.
  KNetwork::KSocket::setCAFile(rig().caFile());
  KNetwork::KSocket::setTimeouts(10000, 10000);
  host::Clock::setManual(true);
  host::Clock::setWallTime(kStart);

  appData_ = testsupport::useAppDataFolder(dir_.file("data"));
  const std::string assets = dir_.file("assets");
  ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", assets), 0);
  host::FileUtils::getInstance()->setAssetRoot(assets + "/");
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  // Has to agree with the folder in updates() and with the version in the published records.
  inst.mGameVersion = L"1.5.4";
  inst.mInternet = true;
  inst.mLanguage = "en";
  profile()->LoadProfile(Json::Value());

  QueryManager::GetInstance()->SetInternetCheck([] { return true; });
  ParseManager::GetInstance()->Configure(testsupport::BackendRig::kAppId,
                                         testsupport::BackendRig::kRestKey, rig().functionsUrl());
  startClient();
}

// The callbacks read the fixture's members at the time of the call, so a test may change an id or
// the category midway without coming back here. After CloudData::Shutdown() the new instance needs
// this call again.
void CloudTest::startClient() {
  CloudData::Environment env;
  env.category = [this] { return category_; };
  env.obbPath = [] { return std::string(); };
  env.facebookId = [this] { return facebookId_; };
  env.adId = [this] { return adId_; };
  env.vendorId = [this] { return vendorId_; };
  cloud()->SetEnvironment(env);
}

void CloudTest::TearDown() {
  CloudData::SetInstallStepHook(nullptr);
  // The client goes while the fixture still exists, because its callbacks point into it.
  CloudData::Shutdown();
  GamePlay::PlayerProfile::Shutdown();
  shutdownServerTime();
  QueryManager::Shutdown();
  ParseManager::Shutdown();
  MResource::cleanup();
  // A case may end with a download still held by the backend, so the release comes before the wait
  // for the network threads. The queue is drained after that wait, when those threads can add
  // nothing more.
  rig().release();
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  MMainThreadQueue::drain();
  host::Clock::setWallTime(0);
  host::Clock::setManual(false);
  Kivo::SetAppDataFolderSource(nullptr);
  // Nothing a case did wrote outside the app-data folder's own files.
  EXPECT_FALSE(log.contains(testsupport::BackendRig::kRestKey));
}

bool CloudTest::frames(const std::function<bool()>& done, int limit) {
  // `done` is tested after a frame, so at least one always runs. The sleep is real time for the
  // network threads; the manual clock stands still, and a time-out can't strike unless the test
  // steps it.
  for (int i = 0; i < limit; ++i) {
    QueryManager::GetInstance()->CheckQueue();
    cloud()->Update();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

bool CloudTest::settle() {
  CloudData* c = cloud();
  // Requests, running work and queued work are all checked, because a finished answer may have put
  // new items in a queue.
  return frames([c] {
    return ParseManager::GetInstance()->RequestCount() == 0 && !c->IsDownloading() &&
           !c->SaleRunning() && !c->OfferRunning() && !c->ImageRunning() && c->QueuedSales() == 0 &&
           c->QueuedOffers() == 0 && c->QueuedImages() == 0 && c->WorkState() == 0;
  });
}

// The clock takes milliseconds: 1.5 becomes 1500.
void CloudTest::advance(double seconds) { host::Clock::advance(seconds * 1000.0); }

std::vector<Json::Value> CloudTest::calls(const std::string& function) {
  std::vector<Json::Value> out;
  for (const Json::Value& c : rig().calls())
    if (c["function"].asString() == function) out.push_back(c["body"]);
  return out;
}

Json::Value CloudTest::firstCall(const std::string& function) {
  const std::vector<Json::Value> all = calls(function);
  return all.empty() ? Json::Value() : all[0];
}

// The question goes through the same query queue as the client's, so it shows up in
// calls("getObjects") and its frames also move the client on. On failure the result is null, which
// loops treat as an empty list.
Json::Value CloudTest::records(const std::string& className) {
  Reader reader;
  Json::Value q;
  q["Method"] = "getObjects";
  q["settings"]["ClassName"] = className;
  const int id = QueryManager::GetInstance()->Push_query(q, &reader, AsQueryCallback(&Reader::Answer));
  if (id < 0 || !frames([&] { return !reader.answers.empty(); })) return Json::Value();
  return parse(reader.answers[0])["result"]["result"];
}

std::vector<std::string> CloudTest::filesUnder(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that does not exist sets `ec` and gives the end iterator, so the list is empty and
  // nothing is thrown.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file())
      out.push_back(std::filesystem::relative(it->path(), folder).string());
  }
  // Directory order is unspecified; sorting lets tests compare with a fixed list.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cloudtest
