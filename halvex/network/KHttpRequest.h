// One HTTP or HTTPS exchange: the request is written by hand and sent on a
// thread of its own; the answer is collected whole, parsed once on that
// thread and kept in the request table until the owner polls for it or its
// listener is called.
//
// Unlike a bare socket loop, every exchange ends: connect and read
// time-outs and a cap on the answer's size (KNetwork::KSocket settings) turn
// a stalled or endless peer into a failure, which polling sees through
// isFailed() and a listener is called for, like an answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "halvex/network/KHttpAnswer.h"

class KHttpRequest;
namespace KNetwork {
class KSocket;
}

namespace Halvex {

class KHttpRequestListener {
 public:
  virtual ~KHttpRequestListener() {}
  // Called on the request's network thread once it is answered or has
  // failed. The request stays alive until this returns; the listener may
  // delete it here.
  virtual void onResponseReceived(const std::string& tag, KHttpRequest* request) = 0;
};

}  // namespace Halvex

class KHttpRequest {
 public:
  enum eEncodingType { eEncodingNone = 0, eEncodingGzip = 1 };
  enum sRequestType { eRequestPost = 0, eRequestGet = 1 };

  struct sURL {
    std::wstring protocol;
    std::wstring host;
    std::wstring path = L"/";
    uint16_t port = 0;  // network byte order
    std::vector<std::pair<std::wstring, std::wstring>> params;
    std::wstring query;  // the text from "?" on, exactly as written
  };

  KHttpRequest();
  ~KHttpRequest();
  KHttpRequest(const KHttpRequest&) = delete;
  KHttpRequest& operator=(const KHttpRequest&) = delete;

  void initialize();
  void addHeader(const std::wstring& name, const std::wstring& value);
  // Each character is cut to its low byte.
  void addBody(const std::wstring& text);
  void setEncoding(eEncodingType coding) { encoding = coding; }
  void setRequestListener(const std::string& tag, Halvex::KHttpRequestListener* listener);
  // False, with the request failed at once, when the URL holds a blank or a
  // control byte, a header holds a line break, or the request was sent
  // before.
  bool sendRequest(sRequestType type, const std::wstring& url);

  bool isResponseReceived();
  // True once the exchange has ended without an answer (refused, timed out,
  // too large, TLS refused...); isError() is then true too.
  bool isFailed();
  const std::string& getData();
  const std::string& getErrorCode();
  const std::string& getErrorString();
  bool isError();
  void terminate() {}

  int getId() const { return id_; }
  const sURL& getURL() const { return url_; }

  eEncodingType encoding = eEncodingNone;
  int httpVersion = 0;

  static void cleanup();

  // The process-wide user agent: asked of the Java side by requests made on
  // the owner's thread, never by a network thread.
  static void loadUserAgent();
  static std::string userAgent();
  // Set by request threads, so that nothing they start asks Java.
  static void markNetworkThread();

  static sURL parseURL(const std::wstring& url);
  // No blanks, control bytes, or characters past one byte.
  static bool isValidURL(const std::wstring& url);
  // A cookie set as Secure is left out unless the request goes over TLS.
  static std::string getCookieString(const std::string& host, bool overTls = true);
  // One cookie per host; a later one replaces it.
  static void setCookie(const std::string& host, const std::string& name, const std::string& value,
                        bool secure = false);
  static std::string getContentEncoding(eEncodingType encoding);
  static eEncodingType getContentEncoding(const std::wstring& text);
  // The body as it goes on the wire; a body that cannot be deflated goes
  // uncoded and `encoding` says so.
  static std::string encodeBody(const std::string& body, eEncodingType& encoding);
  // The request text of a parsed URL as it goes on the wire.
  std::string buildRequest(sRequestType type, const std::wstring& url);

  // Called with the table's lock held: copies the table's outcome once.
  void takeOutcome();

 private:
  bool initialized_ = false;
  bool sent_ = false;
  bool settled_ = false;  // the outcome has been taken from the table
  bool failed_ = false;
  KHttp::Answer response_;
  std::vector<std::pair<std::wstring, std::wstring>> headers_;
  std::string body_;
  std::unique_ptr<KNetwork::KSocket> socket_;
  int id_;
  Halvex::KHttpRequestListener* listener_ = nullptr;
  std::string tag_;
  sURL url_;

  friend class KRequestManager;
};
