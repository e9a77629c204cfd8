// One call of a cloud function on the REST backend: a JSON POST to the
// functions URL with the backend's two identifying headers, polled by its
// owner. The application id, REST key and base URL come from the caller's
// server settings; nothing here holds or logs them.
#pragma once

#include <string>

class KHttpRequest;

class MParseRestRequest {
 public:
  MParseRestRequest();
  ~MParseRestRequest();
  MParseRestRequest(const MParseRestRequest&) = delete;
  MParseRestRequest& operator=(const MParseRestRequest&) = delete;

  void setupParse(const std::string& applicationId, const std::string& restApiKey,
                  const std::string& baseUrl);
  void setData(const std::string& json) { data_ = json; }
  // Sends the call of `function` (base URL + name, joined as they stand).
  // At most once per object. The keys go only where they cannot be read on
  // the way: a call without an application id or REST key, or over plain
  // HTTP to another host than this machine, is refused unsent, an error
  // with the code "0".
  void execute(const std::string& function);

  bool isResponseReceived();
  // Besides HTTP error statuses, a call that ended without an answer
  // (refused, timed out) is an error, with the code "0".
  bool isError();
  std::string getData();
  std::string getErrorCode();
  std::string getErrorString();
  void terminate();

 private:
  KHttpRequest* request_ = nullptr;
  std::string applicationId_;
  std::string restApiKey_;
  std::string baseUrl_;
  std::string data_;
  bool terminated_ = false;
  std::string refused_;  // why execute sent nothing
};
