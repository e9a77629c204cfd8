// The HTTP client against libcurl on loopback: 1,000 small GETs and one
// 20 MB download from an in-process server. Our client opens a connection
// per request (HTTP/1.0, no keep-alive); curl reuses one easy handle and its
// kept-alive connection, as a careful curl user would.
#include <android/log_desktop.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "bench/BenchRatio.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/network/KSocket.h"

namespace {

// Runs a small HTTP server on its own threads and times two clients that fetch the same bodies
// from it. A request passes from acceptLoop to a thread in serve, which answers and then either
// waits for the next request or closes, as the request asked. Our client reports through a
// listener, so ourGet blocks on a Waiter until the answer is in, while curl runs on the calling
// thread. Both clients hand back the body's size, with 0 for a failure, and the benchmarks check
// it against the expected size.
const size_t kSmall = 256;
const size_t kBig = 20u << 20;
const int kGets = 1000;

// A loopback HTTP/1.x server: keeps HTTP/1.1 connections open unless told
// to close, closes HTTP/1.0 ones after the answer.
class Server {
 public:
  Server() : big_(kBig, 'b'), small_(kSmall, 's') {
    // Marks the start of each 4096-byte block with the low byte of its number: offset 8192 gets 2,
    // and the marks repeat after 256 blocks.
    for (size_t i = 0; i < big_.size(); i += 4096) big_[i] = static_cast<char>(i >> 12);
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one, and getsockname reads it back for
    // url().
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Listening before the thread starts means a client can connect at once: the connection queues
    // until accept4 takes it.
    listen(fd_, 256);
    std::thread([this] { acceptLoop(); }).detach();
  }
  std::string url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void acceptLoop() {
    for (;;) {
      int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::thread([this, c] { serve(c); }).detach();
    }
  }
  static bool sendAll(int c, const char* p, size_t n) {
    while (n > 0) {
      // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into an
      // error return instead of a SIGPIPE that would end the process.
      ssize_t w = send(c, p, n, MSG_NOSIGNAL);
      if (w <= 0) return false;
      p += w;
      n -= size_t(w);
    }
    return true;
  }
  void serve(int c) {
    int one = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::string in;
    char buf[4096];
    for (;;) {
      size_t end;
      // A request head may arrive in several pieces, or with the start of the next one behind it.
      // The buffer outlives each round, and only the head and its four end bytes are erased.
      while ((end = in.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) {
          close(c);
          return;
        }
        in.append(buf, size_t(n));
      }
      std::string head = in.substr(0, end);
      in.erase(0, end + 4);
      std::string line = head.substr(0, head.find("\r\n"));
      // Our HTTP/1.0 requests give false here, so the connection closes after the body. Curl's
      // HTTP/1.1 requests loop back for another.
      bool keep = line.find("HTTP/1.1") != std::string::npos &&
                  head.find("Connection: close") == std::string::npos;
      const std::string& body = line.find("/big") != std::string::npos ? big_ : small_;
      std::string answer =
          "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
          "Content-Length: " +
          std::to_string(body.size()) + "\r\n" + (keep ? "" : "Connection: close\r\n") + "\r\n";
      if (!sendAll(c, answer.data(), answer.size()) || !sendAll(c, body.data(), body.size()) ||
          !keep) {
        close(c);
        return;
      }
    }
  }

  // Written only in the constructor, before any thread starts, so the serving threads can read
  // them without a lock.
  std::string big_, small_;
  int fd_ = -1;
  int port_ = 0;
};

Server& server() {
  // Never deleted, because the detached threads go on using it until the process ends. A plain
  // static object would be destroyed while they still run.
  static Server* s = new Server;
  return *s;
}

// Waits for the answer the way an owner with a listener does.
struct Waiter : Halvex::KHttpRequestListener {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  size_t size = 0;
  void onResponseReceived(const std::string&, KHttpRequest* r) override {
    std::lock_guard<std::mutex> g(m);
    size = r->isResponseReceived() ? r->getData().size() : 0;
    done = true;
    // Notifies with the lock held: the Waiter is on ourGet's stack, and ourGet cannot see done and
    // destroy it until this lock is released.
    cv.notify_all();
  }
};

size_t ourGet(const std::wstring& url) {
  Waiter w;
  auto* r = new KHttpRequest;
  r->initialize();
  r->setRequestListener("bench", &w);
  r->sendRequest(KHttpRequest::eRequestGet, url);
  {
    std::unique_lock<std::mutex> g(w.m);
    // The predicate covers an answer that came before the wait began, as well as spurious wakeups.
    w.cv.wait(g, [&] { return w.done; });
  }
  delete r;
  return w.size;
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

void BM_SmallGets_Halvex(benchmark::State& s) {
  android_log::setStderr(false);
  std::wstring url = wide(server().url("/small"));
  // One iteration is the whole batch of 1,000 requests, so the reported time is per batch and not
  // per GET.
  for (auto _ : s)
    for (int i = 0; i < kGets; ++i)
      if (ourGet(url) != kSmall) s.SkipWithError("short answer");
  KNetwork::KSocket::waitForThreads(10000);
}

void BM_Download20MB_Halvex(benchmark::State& s) {
  android_log::setStderr(false);
  std::wstring url = wide(server().url("/big"));
  for (auto _ : s)
    if (ourGet(url) != kBig) s.SkipWithError("short answer");
  KNetwork::KSocket::waitForThreads(10000);
}

size_t collect(char* p, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, size * n);
  // Curl takes any other count as a write error and ends the transfer.
  return size * n;
}

// One easy handle for the run: curl keeps its connection alive.
struct Curl {
  CURL* h = curl_easy_init();
  std::string body;
  explicit Curl(const std::string& url) {
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    // Curl keeps this address, so the object must stay where it is while the handle is in use.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "identity, gzip");
  }
  ~Curl() { curl_easy_cleanup(h); }
  size_t get() {
    // Clearing keeps the string's capacity, so later downloads of the same size do not have to
    // grow it again.
    body.clear();
    return curl_easy_perform(h) == CURLE_OK ? body.size() : 0;
  }
};

void BM_SmallGets_Curl(benchmark::State& s) {
  Curl c(server().url("/small"));
  for (auto _ : s)
    for (int i = 0; i < kGets; ++i)
      if (c.get() != kSmall) s.SkipWithError("short answer");
}

void BM_Download20MB_Curl(benchmark::State& s) {
  Curl c(server().url("/big"));
  c.body.reserve(kBig);
  for (auto _ : s)
    if (c.get() != kBig) s.SkipWithError("short answer");
}

}  // namespace

BENCHMARK(BM_SmallGets_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallGets_Curl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download20MB_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download20MB_Curl)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Must come before the first easy handle, and while no other thread is running yet.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int r = runBenchmarksWithRatios(argc, argv);
  curl_global_cleanup();
  return r;
}
