/*
 * Queues analytics events as JSON text and posts them in batches, one request at a time. report
 * adds to queue_, sync moves the oldest events into batch_ and sends them, and onResponseReceived
 * drops that batch or puts it back. initialize must run first; it also loads the events that save
 * wrote in an earlier run. lock_ guards the queue, the batch and the request list, since answers
 * arrive on a network thread.
 */
#include "halvex/network/MStats.h"

#include <json/json.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "halvex/core/MMainThreadQueue.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MConvert.h"
#include "halvex/util/MStartupJson.h"
#include "halvex/util/MUtf8.h"
#include "host/FileUtils.h"

namespace Halvex {

MStats* MStats::instance = nullptr;

namespace {

const char kSaveFile[] = "statsCache.prf";

std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  // An empty indentation makes the writer put the whole value on one line.
  b["indentation"] = "";
  return Json::writeString(b, v) + "\n";
}

// application/x-www-form-urlencoded: everything but the unreserved bytes is
// escaped, so a value can carry "&", "=" and line feeds.
std::string formValue(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Sized for the worst case, where each byte turns into three characters.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // An equals sign is 0x3D: the high half gives 3, the low half D, and it goes out as %3D.
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Only values are escaped, so a key must not hold reserved characters. The map sorts the keys: the
// form sync sends has apikey, then body, then type.
std::string generateRequest(const std::map<std::string, std::string>& fields) {
  std::string body;
  for (const auto& f : fields) {
    if (f.first.empty()) continue;
    body += f.first + "=" + formValue(f.second) + "&";
  }
  // Drops the "&" after the last pair; popping from an empty string would be undefined.
  if (!body.empty()) body.pop_back();
  return body;
}

bool isSuccess(KHttpRequest* r) {
  if (r->isFailed()) return false;
  // Text that is not a number gives 0 and so counts as a failure.
  int code = std::atoi(r->getErrorCode().c_str());
  return code >= 200 && code < 300;
}

}  // namespace

MStats::MStats() : lock_(new MMutex) {}

MStats::~MStats() {
  std::vector<KHttpRequest*> requests;
  {
    MMutexLock lock(lock_);
    // With the list emptied, a listener that runs during the deletes below does not find its
    // request and leaves it alone, so nothing is deleted twice.
    requests.swap(requests_);
  }
  // Outside the lock: a request waits for a listener that may want it.
  for (KHttpRequest* r : requests) delete r;
  delete lock_;
}

MStats* MStats::getInstance() {
  if (!instance) instance = new MStats;
  return instance;
}

void MStats::cleanup() {
  MStats* s = instance;
  // Cleared before the delete, so a sync still waiting in the main thread queue finds no instance.
  instance = nullptr;
  delete s;
}

std::string MStats::saveFile() const { return MUtf8::fromWide(folder_) + kSaveFile; }

void MStats::initialize(const std::string& url, const std::string& apiKey,
                        const std::wstring& folder) {
  if (initialized_) return;
  url_ = url;
  apiKey_ = apiKey;
  folder_ = folder;
  initialized_ = true;
  {
    MMutexLock lock(lock_);
    queue_.clear();
  }
  loadRequests();
}

std::string MStats::generateJsonRequest(const std::map<std::string, std::string>& pairs) {
  Json::Value root(Json::objectValue);
  for (const auto& p : pairs)
    if (!p.first.empty()) root[p.first] = p.second;
  // Set last, so it replaces a pair of the same name. The time is stored as text, not as a number.
  root["dateTime"] = std::to_string(static_cast<long long>(std::time(nullptr)));
  return compact(root);
}

void MStats::report(const std::map<std::string, std::string>& pairs) {
  report(generateJsonRequest(pairs));
}

void MStats::report(const std::string& text) {
  if (!initialized_) {
    MPTK::logMessage("MStats: report() not inited");
    return;
  }
  MMutexLock lock(lock_);
  queue_.push_back(text);
}

// Takes up to batchSize_ events off the front: 23 queued events leave as 10, 10 and 3. sync calls
// this with lock_ already held, so the mutex has to let the same thread lock it again.
std::vector<std::string> MStats::getMessagesForSync() {
  MMutexLock lock(lock_);
  size_t n = std::min(queue_.size(), static_cast<size_t>(batchSize_));
  std::vector<std::string> batch(queue_.begin(), queue_.begin() + n);
  queue_.erase(queue_.begin(), queue_.begin() + n);
  return batch;
}

void MStats::sync() {
  if (!initialized_) {
    MPTK::logMessage("MStats: sync() not inited");
    return;
  }
  MMutexLock lock(lock_);
  // batch_ holds one batch, so a second sync while one is out would overwrite events that may
  // still have to go back.
  if (inFlight_ || queue_.empty()) return;
  inFlight_ = true;
  // Each sync that sends clears the pause, so syncPaused has to be set after it to stop the chain
  // of batches.
  syncPaused = false;
  batch_ = getMessagesForSync();

  Json::Value array(Json::arrayValue);
  Json::CharReaderBuilder rb;
  std::unique_ptr<Json::CharReader> reader(rb.newCharReader());
  for (size_t i = 0; i < batch_.size(); ++i) {
    Json::Value event;
    const std::string& text = batch_[i];
    if (!reader->parse(text.data(), text.data() + text.size(), &event, nullptr)) {
      MPTK::logMessage("MStats:: sync() invalid message %s", text.c_str());
      continue;
    }
    array[static_cast<Json::ArrayIndex>(i)] = event;
  }
  std::map<std::string, std::string> fields = {
      {"apikey", apiKey_}, {"body", compact(array)}, {"type", "batch"}};
  std::string form = generateRequest(fields);

  auto* r = new KHttpRequest;
  r->initialize();
  r->addHeader(L"Content-Type", L"application/x-www-form-urlencoded");
  r->addBody(KHttp::widen(form));
  r->setRequestListener("stats", this);
  // Listed before it is sent, because onResponseReceived ignores a request that is not in the
  // list.
  requests_.push_back(r);
  r->sendRequest(KHttpRequest::eRequestPost, KHttp::widen(url_));
}

void MStats::onResponseReceived(const std::string&, KHttpRequest* request) {
  MMutexLock lock(lock_);
  bool mine = false;
  for (auto it = requests_.begin(); it != requests_.end(); ++it) {
    if (*it != request) continue;
    mine = true;
    requests_.erase(it);
    break;
  }
  // An unlisted request belongs to the destructor, which deletes it.
  if (!mine) return;
  // Never the server's text as a format.
  MPTK::logMessage("MStats: response is %s : %s", request->getData().c_str(),
                   request->getErrorCode().c_str());
  // Worked out before the delete, as the status is read from the request.
  bool taken = isSuccess(request);
  delete request;
  if (!taken) {
    // Back to the front, in order, for the next sync.
    queue_.insert(queue_.begin(), batch_.begin(), batch_.end());
    MPTK::logMessage("MStats: batch not taken, %d events kept", static_cast<int>(batch_.size()));
  }
  // Emptied only now, since a batch that was not taken is copied back from here.
  batch_.clear();
  inFlight_ = false;
  // A new request is made on the main thread, never on this network one.
  if (taken && !syncPaused)
    MMainThreadQueue::post([] {
      // Looked up when the task runs, since cleanup may have come in between.
      if (instance) instance->sync();
    });
}

bool MStats::isInFlight() {
  MMutexLock lock(lock_);
  return inFlight_;
}

size_t MStats::queued() {
  MMutexLock lock(lock_);
  return queue_.size();
}

void MStats::save() {
  if (!initialized_) {
    MPTK::logMessage("MStats: save() not inited");
    return;
  }
  std::string json;
  {
    MMutexLock lock(lock_);
    // With nothing queued, the save file is left as it is.
    if (queue_.empty()) return;
    size_t n = std::min(queue_.size(), static_cast<size_t>(saveLimit_));
    Json::Value requests(Json::arrayValue);
    // Skips the oldest events when there are too many: of 130 queued, indices 30 to 129 are saved,
    // in order.
    for (size_t i = queue_.size() - n; i < queue_.size(); ++i)
      requests.append(MConvert::base64_encode(queue_[i]));
    Json::Value root(Json::objectValue);
    root["requests"] = requests;
    json = compact(root);
    MPTK::logMessage("MStats: save called, saving %d requests", static_cast<int>(n));
  }
  // Written after the lock is released, so a slow disk does not hold up a report or an answer on
  // another thread.
  saveRequests(json);
}

bool MStats::saveRequests(const std::string& json) {
  // Replaced whole or not at all: a crash mid-write keeps the old events.
  if (!host::writeFileAtomically(saveFile(), json.data(), json.size())) {
    MPTK::logMessage("MStats: saveRequests can't create/open saveFile");
    return false;
  }
  MPTK::logMessage("MStats: saveRequests write %d bytes to saveFile",
                   static_cast<int>(json.size()));
  return true;
}

void MStats::loadRequests() {
  std::string path = saveFile();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MPTK::logMessage("MStats: loadRequests failed, can't open saveFile");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Closed before the removal below, as Windows may refuse to remove an open file.
  in.close();
  std::string s = text.str();
  Json::Value root;
  // On a parse failure the queue stays as it was and the file is not removed.
  if (!MStartupJson::parse(s.data(), s.size(), root)) {
    MPTK::logMessage("MStats loadRequests failed, can't parse saved data");
    return;
  }
  {
    MMutexLock lock(lock_);
    // JsonCpp does not allow a lookup by name in, say, an array, so a root that is not an object
    // counts as holding no events.
    const Json::Value& requests = root.isObject() ? root["requests"] : Json::Value::nullSingleton();
    if (requests.isArray())
      for (const Json::Value& r : requests)
        if (r.isString()) queue_.push_back(MConvert::base64_decode(r.asString()));
    MPTK::logMessage("MStats: loadRequest complete, loaded %d requests",
                     static_cast<int>(queue_.size()));
  }
  // Removed once its events are in the queue, or the next run could load and send them again.
  std::remove(path.c_str());
  MPTK::logMessage("MStats: loadRequest saveFile deleted");
}

}  // namespace Halvex
