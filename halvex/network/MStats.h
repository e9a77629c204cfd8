// The queue of the game's own analytics events: each event becomes a
// one-line JSON object with a time stamp, goes out in form POSTs of ten to
// the stats service, and the newest hundred are kept in "statsCache.prf"
// across runs.
//
// A batch the service does not take (no answer, a time-out, a non-2xx
// status) goes back to the front of the queue for the next sync; an answer
// that was taken starts the next batch on the next frame, on the main
// thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "halvex/network/KHttpRequest.h"

class MMutex;

namespace Halvex {

class MStats : public KHttpRequestListener {
 public:
  static MStats* instance;
  static MStats* getInstance();
  static void cleanup();

  void onResponseReceived(const std::string& tag, KHttpRequest* request) override;
  ~MStats() override;

  // Only the first call counts. The URL and key come from the server
  // settings; `folder` ends in "/".
  void initialize(const std::string& url, const std::string& apiKey, const std::wstring& folder);
  void report(const std::map<std::string, std::string>& pairs);
  void report(const std::string& text);
  void sync();
  void save();

  bool isInFlight();
  size_t queued();

  // The JSON text of one event: its pairs with a key, and "dateTime".
  static std::string generateJsonRequest(const std::map<std::string, std::string>& pairs);

  bool syncPaused = false;

 private:
  MStats();
  void loadRequests();
  bool saveRequests(const std::string& json);
  std::vector<std::string> getMessagesForSync();
  std::string saveFile() const;

  int batchSize_ = 10;
  int saveLimit_ = 100;
  bool inFlight_ = false;
  std::vector<std::string> queue_;
  bool initialized_ = false;
  std::vector<KHttpRequest*> requests_;
  std::vector<std::string> batch_;  // what the request in flight carries
  MMutex* lock_;
  std::string url_;
  std::wstring folder_;
  std::string apiKey_;
};

}  // namespace Halvex
