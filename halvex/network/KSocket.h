// The transport of one request: a TCP connection, optionally TLS, run on a
// detached thread that hands what it got to the request table.
#pragma once

#include <openssl/ssl.h>

#include <cstddef>
#include <string>

#include "halvex/network/KHttpRequest.h"

class MMutex;

namespace KNetwork {

class KSocket {
 public:
  // What a request thread owns.
  struct callbackDataStruct {
    int socket = -1;
    int id = -1;
    KHttpRequest::sURL url;
    std::string request;
    SSL* ssl = nullptr;
  };

  KSocket() = default;
  ~KSocket();

  // Makes the shared lock and the TLS client context (TLS 1.2 or later,
  // chain and name checked). Idempotent. OpenSSL 3 does its own locking, so
  // the lock guards only the context and its settings.
  static void initialize();
  static void cleanup();

  // Settings shared by every request. The CA file (PEM) replaces the
  // system's trusted roots; empty goes back to them. Until one is set, the
  // first initialize takes the file the host names in HALVEX_CA_FILE.
  static void setCAFile(const std::string& path);
  static void setTimeouts(int connectMs, int ioMs);
  static void setAnswerLimit(size_t bytes);
  static size_t answerLimit();

  // Request threads still running, and a wait for them to end (false when
  // some are still running after `ms`).
  static int runningThreads();
  static bool waitForThreads(int ms);

  bool createConnect(const KHttpRequest::sURL& url);
  bool sendData(int id, const std::string& text);

 private:
  void proceed(int id, const KHttpRequest::sURL& url, const std::string& text);
  static void threadFunction(callbackDataStruct* data);
  static void threadFunctionSSL(callbackDataStruct* data);

  KHttpRequest::sURL url_;
  std::string request_;
};

}  // namespace KNetwork
