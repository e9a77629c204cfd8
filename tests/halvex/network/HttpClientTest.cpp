#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "halvex/network/KHttpAnswer.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/network/KRequestManager.h"
#include "halvex/network/KSocket.h"
#include "tests/halvex/network/PeerSupport.h"

namespace {

using KHttp::widen;
using nettest::Peer;
using nettest::settle;

class HttpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    KNetwork::KSocket::setTimeouts(10000, 10000);
    KNetwork::KSocket::setAnswerLimit(32u << 20);
    ASSERT_GT(peer.port(), 0);
  }
  void TearDown() override { EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000)); }

  // Sends and waits; the request is answered or failed afterwards.
  std::unique_ptr<KHttpRequest> exchange(KHttpRequest::sRequestType type, const std::wstring& url,
                                         int version = 0, const std::string& body = "",
                                         bool gzip = false) {
    auto r = std::make_unique<KHttpRequest>();
    r->initialize();
    r->httpVersion = version;
    if (!body.empty()) r->addBody(widen(body));
    if (gzip) r->setEncoding(KHttpRequest::eEncodingGzip);
    EXPECT_TRUE(r->sendRequest(type, url));
    EXPECT_TRUE(settle(*r));
    return r;
  }
  std::string host() const { return "127.0.0.1"; }
  std::string hostPort() const { return "127.0.0.1:" + std::to_string(peer.port()); }

  Peer peer;
};

TEST_F(HttpClient, RequestBytesOnTheWire) {
  const std::string fixed = "Host: 127.0.0.1\r\nUser-Agent: \r\nX-vanteo-fix: 1\r\n";
  struct Case {
    const char* name;
    KHttpRequest::sRequestType type;
    int version;
    std::string path, body, want;
  } cases[] = {
      {"GET 1.0 sends the whole address", KHttpRequest::eRequestGet, 0, "/echo?a=1&b", "",
       "GET http://" + hostPort() + "/echo?a=1&b HTTP/1.0\r\n" + fixed + "\r\n"},
      {"GET 1.1 sends path and query as written", KHttpRequest::eRequestGet, 1,
       "/echo?sig=a%2Fb+c&x", "",
       "GET /echo?sig=a%2Fb+c&x HTTP/1.1\r\n" + fixed + "Connection: close\r\n\r\n"},
      {"POST drops the query", KHttpRequest::eRequestPost, 0, "/echo?q=1", "{\"a\":1}",
       "POST /echo HTTP/1.0\r\n" + fixed +
           "Content-Length: 7\r\nAccept-Encoding: identity, gzip\r\n\r\n{\"a\":1}"},
      {"POST 1.1 empty", KHttpRequest::eRequestPost, 1, "/echo", "",
       "POST /echo HTTP/1.1\r\n" + fixed +
           "Connection: close\r\nContent-Length: 0\r\nAccept-Encoding: identity, gzip\r\n\r\n"},
  };
  for (const Case& c : cases) {
    auto r = exchange(c.type, peer.url(c.path), c.version, c.body);
    ASSERT_TRUE(r->isResponseReceived()) << c.name;
    EXPECT_EQ(r->getData(), c.want) << c.name;
  }
}

TEST_F(HttpClient, HeadersInOrderAndGzipBody) {
  std::string big(100000, 'q');
  auto r = std::make_unique<KHttpRequest>();
  r->initialize();
  r->addHeader(L"X-One", L"1");
  r->addHeader(L"x-two", L"two words");
  r->addBody(widen(big));
  r->setEncoding(KHttpRequest::eEncodingGzip);
  ASSERT_TRUE(r->sendRequest(KHttpRequest::eRequestPost, peer.url("/echo")));
  ASSERT_TRUE(settle(*r));
  ASSERT_TRUE(r->isResponseReceived());
  const std::string& got = r->getData();
  size_t split = got.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  std::string head = got.substr(0, split + 2);
  EXPECT_NE(head.find("X-vanteo-fix: 1\r\nX-One: 1\r\nx-two: two words\r\n"
                      "Content-Encoding: gzip\r\nContent-Length: "),
            std::string::npos)
      << head;
  std::string body = got.substr(split + 4), plain;
  EXPECT_EQ(
      head.find("Content-Length: " + std::to_string(body.size()) + "\r\n") != std::string::npos,
      true);
  ASSERT_EQ(KHttp::gzipInflate(body, plain, 1 << 20), KHttp::Inflated::Ok);
  EXPECT_EQ(plain, big);
}

TEST_F(HttpClient, AnswersDecode) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "compressed text, ";
  struct Case {
    const char* path;
    bool answered;
    std::string status, reason, body;
    bool error;
  } cases[] = {
      {"/raw/plain", true, "200", " OK", "hello", false},
      {"/raw/notfound", true, "404", " Not Found", "missing", true},
      {"/raw/notmodified", true, "304", " Not Modified", "", false},
      {"/raw/s199", true, "199", " Odd", "", true},
      {"/raw/s299", true, "299", " Odd", "", false},
      {"/raw/s300", true, "300", " Odd", "", true},
      {"/raw/noreason", true, "200", "", "bare", false},
      {"/raw/short", true, "5", "", "x", true},
      {"/raw/nocrlf", true, "200", "", "", false},
      {"/raw/nobody", true, "200", " OK", "", false},
      {"/raw/headers", true, "200", " OK", "ok", false},
      {"/raw/chunked", true, "200", " OK", "hello world", false},
      {"/raw/chunked-open", true, "200", " OK", "5\r\nhello\r\n", false},
      {"/raw/gzip", true, "200", " OK", text, false},
      {"/raw/gzip-chunked", true, "200", " OK", text, false},
      // A close with no bytes is no answer at all.
      {"/raw/empty", false, "0", "no answer", "", true},
  };
  for (const Case& c : cases) {
    auto r = exchange(KHttpRequest::eRequestGet, peer.url(c.path));
    EXPECT_EQ(r->isResponseReceived(), c.answered) << c.path;
    EXPECT_EQ(r->isFailed(), !c.answered) << c.path;
    EXPECT_EQ(r->getErrorCode(), c.status) << c.path;
    EXPECT_EQ(r->getErrorString(), c.reason) << c.path;
    EXPECT_EQ(r->getData(), c.body) << c.path;
    EXPECT_EQ(r->isError(), c.error) << c.path;
  }
  auto damaged = exchange(KHttpRequest::eRequestGet, peer.url("/raw/gzip-damaged"));
  ASSERT_TRUE(damaged->isResponseReceived());
  EXPECT_EQ(text.compare(0, damaged->getData().size(), damaged->getData()), 0);
  EXPECT_EQ(damaged->encoding, KHttpRequest::eEncodingGzip);
}

TEST_F(HttpClient, CookiePerHostReplayedAndReplaced) {
  auto cookieLine = [&] {
    auto echo = exchange(KHttpRequest::eRequestGet, peer.url("/echo"), 1);
    const std::string& req = echo->getData();
    size_t at = req.find("Cookie:");
    return at == std::string::npos ? std::string() : req.substr(at, req.find("\r\n", at) - at);
  };
  EXPECT_EQ(cookieLine(), "");
  exchange(KHttpRequest::eRequestGet, peer.url("/raw/cookie1"));
  EXPECT_EQ(cookieLine(), "Cookie: sid=abc");
  exchange(KHttpRequest::eRequestGet, peer.url("/raw/cookie2"));
  EXPECT_EQ(cookieLine(), "Cookie: sid=def");
  // A Secure cookie never goes back over plain HTTP.
  exchange(KHttpRequest::eRequestGet, peer.url("/raw/cookie-secure"));
  EXPECT_EQ(cookieLine(), "");
  EXPECT_EQ(KHttpRequest::getCookieString(host(), true), " sid=tls");
  // Another host of the same machine has none.
  auto other = exchange(KHttpRequest::eRequestGet, peer.url("/echo", "http", "localhost"));
  EXPECT_EQ(other->getData().find("Cookie:"), std::string::npos);
  // An oversized cookie empties the jar.
  KHttpRequest::setCookie(host(), "big", std::string(5000, 'v'));
  EXPECT_EQ(KHttpRequest::getCookieString(host()), "");
  EXPECT_EQ(cookieLine(), "");
}

TEST_F(HttpClient, UnsafeRequestsAreRefused) {
  struct Case {
    std::wstring url, header;
  } cases[] = {{L"http://127.0.0.1/a b", L"ok"},
               {L"http://127.0.0.1/a\r\nX-Evil: 1", L"ok"},
               {L"http://127.0.0.1/fine", L"v\r\nX-Evil: 1"},
               {L"http://127.0.0.1/fine", std::wstring(L"v\0w", 3)}};
  for (const Case& c : cases) {
    KHttpRequest r;
    r.initialize();
    r.addHeader(L"X-A", c.header);
    EXPECT_FALSE(r.sendRequest(KHttpRequest::eRequestGet, c.url));
    EXPECT_TRUE(r.isFailed());
    EXPECT_TRUE(r.isError());
    EXPECT_FALSE(r.isResponseReceived());
  }
}

TEST_F(HttpClient, StalledAndEndlessPeersFailWithinTheTimeOut) {
  KNetwork::KSocket::setTimeouts(10000, 300);
  KNetwork::KSocket::setAnswerLimit(1 << 20);
  struct Case {
    const char* path;
    const char* why;
  } cases[] = {{"/stall", "timed out"},
               {"/endless", "answer too large"},
               {"/raw/gzip-bomb", "answer too large"}};
  for (const Case& c : cases) {
    auto r = exchange(KHttpRequest::eRequestGet, peer.url(c.path));
    EXPECT_TRUE(r->isFailed()) << c.path;
    EXPECT_TRUE(r->isError()) << c.path;
    EXPECT_EQ(r->getErrorString(), c.why) << c.path;
    EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000)) << c.path;
  }
}

TEST_F(HttpClient, RefusedConnectionFails) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);  // nothing listens there now
  auto r = exchange(KHttpRequest::eRequestGet,
                    widen("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/"));
  EXPECT_TRUE(r->isFailed());
  EXPECT_EQ(r->getErrorString(), "connect failed");
}

TEST_F(HttpClient, DeletingARequestEndsItsThread) {
  // The read time-out is far away: only the delete can end the thread soon.
  KNetwork::KSocket::setTimeouts(10000, 600000);
  for (int i = 0; i < 3; ++i) {
    auto* r = new KHttpRequest;
    r->initialize();
    ASSERT_TRUE(r->sendRequest(KHttpRequest::eRequestGet, peer.url("/stall")));
    // Let it connect and block in its read; the peer holds the request open.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    delete r;
  }
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
}

TEST_F(HttpClient, ShutDownEndsRequestsInFlight) {
  KNetwork::KSocket::setTimeouts(10000, 600000);
  auto* stalled = new KHttpRequest;
  stalled->initialize();
  ASSERT_TRUE(stalled->sendRequest(KHttpRequest::eRequestGet, peer.url("/stall")));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  KRequestManager::cleanup();
  EXPECT_EQ(KRequestManager::gInstance, nullptr);
  EXPECT_EQ(KNetwork::KSocket::runningThreads(), 0);
  EXPECT_FALSE(stalled->isResponseReceived());
  delete stalled;  // after the table: nothing left to remove
  KHttpRequest::cleanup();
  // Requests made afterwards start a fresh table.
  auto r = exchange(KHttpRequest::eRequestGet, peer.url("/raw/plain"));
  EXPECT_TRUE(r->isResponseReceived());
}

struct Recorder : Halvex::KHttpRequestListener {
  std::atomic<int> calls{0};
  std::atomic<bool> sawAnswer{false}, sawFailure{false}, onOwnerThread{false};
  std::string tag, body;
  std::thread::id owner = std::this_thread::get_id();
  bool deleteIt = false;
  void onResponseReceived(const std::string& t, KHttpRequest* r) override {
    tag = t;
    body = r->getData();
    sawAnswer = r->isResponseReceived();
    sawFailure = r->isFailed();
    onOwnerThread = std::this_thread::get_id() == owner;
    if (deleteIt) delete r;
    ++calls;
  }
};

TEST_F(HttpClient, ListenerIsCalledOnTheNetworkThreadForAnswersAndFailures) {
  struct Case {
    const char* path;
    bool answered;
  } cases[] = {{"/raw/plain", true}, {"/raw/empty", false}};
  for (const Case& c : cases) {
    Recorder rec;
    rec.deleteIt = true;
    auto* r = new KHttpRequest;
    r->initialize();
    r->setRequestListener("probe", &rec);
    ASSERT_TRUE(r->sendRequest(KHttpRequest::eRequestGet, peer.url(c.path)));
    ASSERT_TRUE(KNetwork::KSocket::waitForThreads(20000));
    EXPECT_EQ(rec.calls, 1) << c.path;
    EXPECT_EQ(rec.tag, "probe");
    EXPECT_EQ(rec.sawAnswer, c.answered) << c.path;
    EXPECT_EQ(rec.sawFailure, !c.answered) << c.path;
    EXPECT_FALSE(rec.onOwnerThread);
    if (c.answered) {
      EXPECT_EQ(rec.body, "hello");
    }
  }
}

// The owner deletes a request while its listener is still using it: the
// delete must wait for the listener (the sanitizer build sees any misuse).
TEST_F(HttpClient, DeleteWaitsForARunningListener) {
  struct Slow : Halvex::KHttpRequestListener {
    std::atomic<bool> entered{false}, done{false};
    void onResponseReceived(const std::string&, KHttpRequest* r) override {
      entered = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      body = r->getData();
      done = true;
    }
    std::string body;
  } slow;
  auto* r = new KHttpRequest;
  r->initialize();
  r->setRequestListener("slow", &slow);
  ASSERT_TRUE(r->sendRequest(KHttpRequest::eRequestGet, peer.url("/raw/plain")));
  while (!slow.entered) std::this_thread::yield();
  delete r;
  EXPECT_TRUE(slow.done);
  EXPECT_EQ(slow.body, "hello");
}

TEST_F(HttpClient, BigDownload) {
  const int size = 5 << 20;
  auto r = exchange(KHttpRequest::eRequestGet, peer.url("/big/" + std::to_string(size)));
  ASSERT_TRUE(r->isResponseReceived());
  ASSERT_EQ(r->getData().size(), size_t(size));
  for (size_t i = 0; i < r->getData().size(); i += 65521)
    ASSERT_EQ(static_cast<unsigned char>(r->getData()[i]), (i % 65536) % 256) << i;
}

class HttpsClient : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    certs = new testsupport::TempDir;
    ASSERT_EQ(testsupport::run("sh " + testsupport::sourceDir() +
                               "/tests/halvex/network/make_certs.sh " + certs->path()),
              0);
  }
  static void TearDownTestSuite() {
    delete certs;
    certs = nullptr;
  }
  void SetUp() override {
    KNetwork::KSocket::setTimeouts(10000, 10000);
    KNetwork::KSocket::setCAFile(certs->file("ca.pem"));
  }
  void TearDown() override {
    KNetwork::KSocket::setCAFile("");
    EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  }
  static std::unique_ptr<KHttpRequest> get(const std::wstring& url) {
    auto r = std::make_unique<KHttpRequest>();
    r->initialize();
    EXPECT_TRUE(r->sendRequest(KHttpRequest::eRequestGet, url));
    EXPECT_TRUE(settle(*r));
    return r;
  }
  static testsupport::TempDir* certs;
};
testsupport::TempDir* HttpsClient::certs = nullptr;

TEST_F(HttpsClient, TrustedCertificateForTheNameIsAccepted) {
  Peer peer(certs->file("good.pem"), certs->file("good.key"));
  ASSERT_GT(peer.port(), 0);
  for (const char* host : {"localhost", "127.0.0.1"}) {
    auto r = get(peer.url("/raw/plain", "https", host));
    ASSERT_TRUE(r->isResponseReceived()) << host << " " << r->getErrorString();
    EXPECT_EQ(r->getData(), "hello");
  }
  auto echo = get(peer.url("/echo?x=1", "https", "localhost"));
  ASSERT_TRUE(echo->isResponseReceived());
  EXPECT_EQ(echo->getData().find("GET https://localhost:" + std::to_string(peer.port()) +
                                 "/echo?x=1 HTTP/1.0\r\nHost: localhost\r\n"),
            0u);
}

TEST_F(HttpsClient, BadCertificatesAreRefused) {
  struct Case {
    const char* cert;
    const char* host;
  } cases[] = {{"wrong", "localhost"},
               {"stranger", "localhost"},
               {"expired", "localhost"},
               {"wrong", "127.0.0.1"}};
  for (const Case& c : cases) {
    Peer peer(certs->file(std::string(c.cert) + ".pem"), certs->file(std::string(c.cert) + ".key"));
    ASSERT_GT(peer.port(), 0);
    auto r = get(peer.url("/raw/plain", "https", c.host));
    EXPECT_TRUE(r->isFailed()) << c.cert;
    EXPECT_EQ(r->getErrorString(), "TLS handshake failed") << c.cert;
    EXPECT_EQ(r->getData(), "") << c.cert;
  }
}

TEST_F(HttpsClient, SystemRootsDoNotKnowTheTestCA) {
  KNetwork::KSocket::setCAFile("");
  Peer peer(certs->file("good.pem"), certs->file("good.key"));
  auto r = get(peer.url("/raw/plain", "https", "localhost"));
  EXPECT_TRUE(r->isFailed());
}

}  // namespace
