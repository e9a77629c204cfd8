#include "halvex/network/KSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KRequestManager.h"

namespace KNetwork {

namespace {

MMutex* gLock = nullptr;
SSL_CTX* gContext = nullptr;
std::string gCAFile;
std::atomic<int> gConnectMs{30000};
std::atomic<int> gIoMs{30000};
std::atomic<size_t> gAnswerLimit{32u << 20};

std::mutex gThreadsMutex;
std::condition_variable gThreadsDone;
int gThreads = 0;

// With the shared lock held.
void makeContext() {
  if (gContext) SSL_CTX_free(gContext);
  gContext = SSL_CTX_new(TLS_client_method());
  if (!gContext) {
    MPTK::logMessage("KSocket::initialize ssl_ctx creation failed: %lu", ERR_get_error());
    return;
  }
  SSL_CTX_set_min_proto_version(gContext, TLS1_2_VERSION);
  SSL_CTX_set_verify(gContext, SSL_VERIFY_PEER, nullptr);
  bool roots = gCAFile.empty()
                   ? SSL_CTX_set_default_verify_paths(gContext) == 1
                   : SSL_CTX_load_verify_locations(gContext, gCAFile.c_str(), nullptr) == 1;
  if (!roots) MPTK::logMessage("KSocket: cannot load the trusted certificates");
}

// Counts a request thread from its start to its very end.
struct ThreadCount {
  ThreadCount() {
    std::lock_guard<std::mutex> g(gThreadsMutex);
    ++gThreads;
  }
  ~ThreadCount() {
    std::lock_guard<std::mutex> g(gThreadsMutex);
    if (--gThreads == 0) gThreadsDone.notify_all();
  }
};

bool isIPv4(const std::string& host) {
  in_addr a;
  return inet_pton(AF_INET, host.c_str(), &a) == 1;
}

// Resolves, connects within the connect time-out and arms the read and
// write time-outs. The socket is handed to the table before connecting, so
// giving the request up wakes a connect too. -1 with `why` set on failure.
int connectTo(int id, const std::string& host, uint16_t portNetOrder, bool log, std::string& why) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  // A dotted address needs no resolver.
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
      why = "cannot resolve the host";
      return -1;
    }
    std::memcpy(&addr, found->ai_addr, sizeof addr);
    freeaddrinfo(found);
  }
  addr.sin_port = portNetOrder;
  char text[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  if (log) MPTK::logMessage("host ip:%s", text);

  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    why = "cannot open a socket";
    return -1;
  }
  if (!KRequestManager::GetInstance()->attachSocket(id, fd)) {
    close(fd);
    why = "given up";
    return -1;
  }
  int rc = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    rc = poll(&p, 1, gConnectMs.load());
    int err = 0;
    socklen_t len = sizeof err;
    if (rc == 0) {
      errno = ETIMEDOUT;
      rc = -1;
    } else if (rc > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err != 0) {
      errno = err;
      rc = -1;
    } else if (rc > 0) {
      rc = 0;
    }
  }
  if (rc != 0) {
    char buf[128];
    const char* msg = strerror_r(errno, buf, sizeof buf);
    MPTK::logMessage("Socket connect error: %s", msg);
    why = errno == ETIMEDOUT ? "timed out" : "connect failed";
    KRequestManager::GetInstance()->attachSocket(id, -1);
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int ms = gIoMs.load();
  timeval tv{ms / 1000, (ms % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

bool timedOut() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// The request's exchange over a connected socket, plain or TLS. Hands the
// outcome to the table.
void exchange(KSocket::callbackDataStruct* d) {
  KRequestManager* table = KRequestManager::GetInstance();
  const std::string& req = d->request;
  size_t sent = 0;
  while (sent < req.size()) {
    long n;
    if (d->ssl) {
      size_t w = 0;
      n = SSL_write_ex(d->ssl, req.data() + sent, req.size() - sent, &w) == 1 ? long(w) : -1;
    } else {
      n = send(d->socket, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
    }
    if (n <= 0) {
      if (!d->ssl) {
        char buf[128];
        MPTK::logMessage("Socket send error: %s", strerror_r(errno, buf, sizeof buf));
      }
      table->requestFailed(d->id, timedOut() ? "timed out" : "send failed");
      return;
    }
    sent += size_t(n);
  }

  // The header block and the body are kept apart, so a large body is
  // written once, into room its Content-Length announced.
  std::string head, body;
  bool inBody = false;
  const size_t limit = KSocket::answerLimit();
  const size_t room = 65536;
  std::unique_ptr<char[]> buffer(new char[room]);  // not cleared: recv fills it
  char* buf = buffer.get();
  for (;;) {
    long n;
    bool clean = false;
    if (d->ssl) {
      size_t got = 0;
      int ok = SSL_read_ex(d->ssl, buf, room, &got);
      if (ok == 1) {
        n = long(got);
      } else {
        int err = SSL_get_error(d->ssl, 0);
        // A peer that closes without close_notify ends the answer too, as
        // for plain HTTP/1.0.
        clean = err == SSL_ERROR_ZERO_RETURN ||
                (err == SSL_ERROR_SSL &&
                 ERR_GET_REASON(ERR_peek_last_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING);
        n = clean ? 0 : -1;
      }
    } else {
      n = recv(d->socket, buf, room, 0);
      if (n < 0 && errno == EINTR) continue;
    }
    if (n == 0) break;
    if (n < 0) {
      if (!table->isActive(d->id)) return;
      table->requestFailed(d->id, timedOut() ? "timed out" : "read failed");
      return;
    }
    // A request deleted meanwhile: stop and drop what came.
    if (!table->isActive(d->id)) return;
    if (head.size() + body.size() + size_t(n) > limit) {
      table->requestFailed(d->id, "answer too large");
      return;
    }
    if (inBody) {
      body.append(buf, size_t(n));
      continue;
    }
    // The block's end may straddle two reads.
    size_t from = head.size() > 3 ? head.size() - 3 : 0;
    head.append(buf, size_t(n));
    size_t split = head.find("\r\n\r\n", from);
    if (split == std::string::npos) continue;
    inBody = true;
    size_t announced = KHttp::announcedSize(head);
    if (announced > split + 4) body.reserve(std::min(announced, limit) - (split + 4));
    body.assign(head, split + 4, std::string::npos);
    head.resize(split + 4);
  }
  table->dataReceived(d->id, std::move(head), std::move(body));
}

void finish(KSocket::callbackDataStruct* d) {
  KRequestManager::GetInstance()->attachSocket(d->id, -1);
  if (d->ssl) SSL_free(d->ssl);
  if (d->socket >= 0) close(d->socket);
  ERR_clear_error();
  delete d;
}

}  // namespace

KSocket::~KSocket() = default;

void KSocket::initialize() {
  if (!gLock) gLock = new MMutex;
  MMutexLock lock(gLock);
  // The desktop host names the CA file it was given (--ca-file); a file set
  // here before, or later, wins.
  static bool hostAsked = false;
  if (!hostAsked) {
    hostAsked = true;
    const char* host = std::getenv("HALVEX_CA_FILE");
    if (gCAFile.empty() && host && *host) gCAFile = host;
  }
  if (!gContext) makeContext();
}

void KSocket::cleanup() {
  if (gLock) {
    MMutexLock lock(gLock);
    if (gContext) SSL_CTX_free(gContext);
    gContext = nullptr;
  }
  delete gLock;
  gLock = nullptr;
}

void KSocket::setCAFile(const std::string& path) {
  if (!gLock) gLock = new MMutex;
  MMutexLock lock(gLock);
  gCAFile = path;
  // Sessions already made keep the context they were made from.
  if (gContext) makeContext();
}

void KSocket::setTimeouts(int connectMs, int ioMs) {
  gConnectMs = connectMs > 0 ? connectMs : 1;
  gIoMs = ioMs > 0 ? ioMs : 1;
}

void KSocket::setAnswerLimit(size_t bytes) { gAnswerLimit = bytes; }
size_t KSocket::answerLimit() { return gAnswerLimit.load(); }

int KSocket::runningThreads() {
  std::lock_guard<std::mutex> g(gThreadsMutex);
  return gThreads;
}

bool KSocket::waitForThreads(int ms) {
  std::unique_lock<std::mutex> g(gThreadsMutex);
  return gThreadsDone.wait_for(g, std::chrono::milliseconds(ms), [] { return gThreads == 0; });
}

bool KSocket::createConnect(const KHttpRequest::sURL& url) {
  url_ = url;
  return true;
}

bool KSocket::sendData(int id, const std::string& text) {
  request_ = text;
  proceed(id, url_, request_);
  return true;
}

void KSocket::proceed(int id, const KHttpRequest::sURL& url, const std::string& text) {
  auto* d = new callbackDataStruct;
  d->id = id;
  d->url = url;
  d->request = text;
  bool tls = url.protocol == L"https";
  if (tls) {
    MMutexLock lock(gLock);
    if (gContext) d->ssl = SSL_new(gContext);
  }
  // Counted before it starts, so a wait right after sending sees it.
  auto* count = new ThreadCount;
  std::thread([d, tls, count] {
    std::unique_ptr<ThreadCount> counted(count);
    // OpenSSL writes to the socket itself (alerts, even inside a read); a
    // peer that already hung up must give this thread EPIPE, not end the
    // process with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    if (tls)
      threadFunctionSSL(d);
    else
      threadFunction(d);
    // OpenSSL frees its per-thread state only when the thread's keys are
    // destroyed, after this body returns and after the count says the
    // thread is done; free it now, so a process that waited for its
    // threads and exits does not leave it behind half-freed.
    OPENSSL_thread_stop();
  }).detach();
}

void KSocket::threadFunction(callbackDataStruct* d) {
  KHttpRequest::markNetworkThread();
  std::string host = KHttp::narrow(d->url.host);
  MPTK::logMessage("hostPath: %s", host.c_str());
  std::string why;
  d->socket = connectTo(d->id, host, d->url.port, true, why);
  if (d->socket < 0) {
    KRequestManager::GetInstance()->requestFailed(d->id, why);
    finish(d);
    return;
  }
  exchange(d);
  finish(d);
}

void KSocket::threadFunctionSSL(callbackDataStruct* d) {
  KHttpRequest::markNetworkThread();
  KRequestManager* table = KRequestManager::GetInstance();
  std::string host = KHttp::narrow(d->url.host);
  std::string why = "TLS handshake failed";
  if (!d->ssl) {
    table->requestFailed(d->id, "no TLS context");
    finish(d);
    return;
  }
  d->socket = connectTo(d->id, host, d->url.port, false, why);
  if (d->socket < 0) {
    table->requestFailed(d->id, why);
    finish(d);
    return;
  }
  // The name the certificate must carry, and the one the server is told.
  bool named = isIPv4(host)
                   ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(d->ssl), host.c_str()) == 1
                   : SSL_set1_host(d->ssl, host.c_str()) == 1 &&
                         SSL_set_tlsext_host_name(d->ssl, host.c_str()) == 1;
  SSL_set_fd(d->ssl, d->socket);
  if (!named || SSL_connect(d->ssl) != 1) {
    long verify = SSL_get_verify_result(d->ssl);
    MPTK::logMessage(
        "KSocket: TLS handshake with %s failed: %s", host.c_str(),
        verify != X509_V_OK ? X509_verify_cert_error_string(verify) : "protocol error");
    table->requestFailed(d->id, errno == EAGAIN ? "timed out" : "TLS handshake failed");
    finish(d);
    return;
  }
  exchange(d);
  finish(d);
}

}  // namespace KNetwork
