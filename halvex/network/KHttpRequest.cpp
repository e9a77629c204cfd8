/*
 * Builds and sends one HTTP request and collects its outcome. The constructor registers the object
 * with the request table and gets an id; sendRequest splits the address, writes the request text
 * and passes it to the socket under that id. The outcome appears in the table's entry, and the
 * polling methods fetch it through takeOutcome while holding the table's lock. The user agent and
 * the cookies are shared between requests under the same lock. Headers and body must be set after
 * initialize, which clears them, and before sendRequest.
 */
#include "halvex/network/KHttpRequest.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <map>

#include "halvex/android/Bridge.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KRequestManager.h"
#include "halvex/network/KSocket.h"

namespace {

const char kVersion10[] = "HTTP/1.0";
const char kVersion11[] = "HTTP/1.1";
const char kLineEnd[] = "\r\n";

// Guarded by the request table's lock.
std::string gUserAgent;
struct Cookie {
  std::string name, value;
  bool secure = false;
};
// Keyed by host with one cookie each: setting another for the same host replaces the first,
// whatever its name.
std::map<std::string, Cookie> cookies;

// Separate for each thread; markNetworkThread sets it for the calling thread only.
thread_local bool tNetworkThread = false;

bool hasLineBreak(const std::wstring& w) {
  for (wchar_t c : w) {
    // Tests the low byte because narrow sends just that: the character 0x010A would go out as a
    // line feed and start a new header line.
    unsigned char b = static_cast<unsigned char>(c & 0xFF);
    if (b == '\r' || b == '\n' || b == 0) return true;
  }
  return false;
}

}  // namespace

KHttpRequest::KHttpRequest() {
  KRequestManager* table = KRequestManager::GetInstance();
  id_ = table->PushQuery(this);
  loadUserAgent();
}

KHttpRequest::~KHttpRequest() {
  // Looks at the pointer directly, so a request that ends when there is no table skips the
  // removal.
  if (KRequestManager::gInstance) KRequestManager::gInstance->removeQuery(id_);
}

void KHttpRequest::markNetworkThread() { tNetworkThread = true; }

void KHttpRequest::loadUserAgent() {
  // A network thread never fetches the agent; it uses what another thread has stored.
  if (tNetworkThread) return;
  KRequestManager* table = KRequestManager::GetInstance();
  {
    MMutexLock lock(table->mutex());
    if (!gUserAgent.empty()) return;
  }
  // Called with the lock released, so other requests need not wait for it. Two threads may both
  // get here; the second check below keeps the first agent stored.
  std::string agent = ToolsGetUserAgent();
  MMutexLock lock(table->mutex());
  if (gUserAgent.empty()) gUserAgent = agent;
}

std::string KHttpRequest::userAgent() {
  MMutexLock lock(KRequestManager::GetInstance()->mutex());
  return gUserAgent;
}

// Empties the answer, headers and body and makes a new socket. It does not clear sent_, so a
// request that was already sent stays used up.
void KHttpRequest::initialize() {
  response_ = KHttp::Answer();
  headers_.clear();
  body_.clear();
  socket_.reset(new KNetwork::KSocket);
  KNetwork::KSocket::initialize();
  initialized_ = true;
}

void KHttpRequest::addHeader(const std::wstring& name, const std::wstring& value) {
  headers_.emplace_back(name, value);
}

// Replaces any earlier body, and keeps only the low byte of each character.
void KHttpRequest::addBody(const std::wstring& text) { body_ = KHttp::narrow(text); }

void KHttpRequest::setRequestListener(const std::string& tag,
                                      Halvex::KHttpRequestListener* listener) {
  tag_ = tag;
  listener_ = listener;
}

KHttpRequest::sURL KHttpRequest::parseURL(const std::wstring& url) {
  sURL u;
  std::wstring rest;
  size_t scheme = url.find(L"://");
  // The scheme needs at least four characters before "://"; otherwise the whole text is taken as
  // host and path over http.
  if (scheme != std::wstring::npos && scheme >= 4) {
    u.protocol = url.substr(0, scheme);
    rest = url.substr(scheme + 3);
  } else {
    u.protocol = L"http";
    rest = url;
  }
  uint16_t port = u.protocol == L"https" ? 443 : 80;
  // The port is held in network byte order throughout, hence htons at each assignment.
  u.port = htons(port);
  size_t slash = rest.find(L'/');
  if (slash == std::wstring::npos) {
    // "host" or "host:port" with nothing after it.
    size_t colon = rest.find(L':');
    if (colon != std::wstring::npos) {
      u.port = htons(static_cast<uint16_t>(std::wcstol(rest.c_str() + colon + 1, nullptr, 10)));
      rest.resize(colon);
    }
    u.host = rest;
    return u;
  }
  size_t colon = rest.find(L':');
  // Only a colon before the first slash introduces a port; a later one is part of the path or
  // query.
  if (colon != std::wstring::npos && colon < slash) {
    u.host = rest.substr(0, colon);
    std::wstring digits = rest.substr(colon + 1, slash - colon - 1);
    u.port = htons(static_cast<uint16_t>(std::wcstol(digits.c_str(), nullptr, 10)));
  } else {
    u.host = rest.substr(0, slash);
  }
  rest = rest.substr(slash);
  size_t q = rest.find(L'?');
  if (q == std::wstring::npos) {
    u.path = rest;
    return u;
  }
  u.path = q == 0 ? L"/" : rest.substr(0, q);
  rest = rest.substr(q);
  // The query keeps its "?", so path + query restores the request target as it was written.
  u.query = rest;
  for (;;) {
    size_t sep = rest.find(L'?');
    if (sep == std::wstring::npos) sep = rest.find(L'&');
    if (sep == std::wstring::npos) break;
    rest = rest.substr(sep + 1);
    size_t eq = rest.find(L'=');
    size_t amp = rest.find(L'&');
    // A name with no "=" before the next "&" is stored with an empty value.
    if (eq == std::wstring::npos || (amp != std::wstring::npos && amp < eq)) {
      u.params.emplace_back(rest.substr(0, amp), L"");
    } else {
      u.params.emplace_back(
          rest.substr(0, eq),
          rest.substr(eq + 1, amp == std::wstring::npos ? std::wstring::npos : amp - eq - 1));
    }
    if (amp == std::wstring::npos) break;
    // Keeps the "&" in front, which the next round finds as its separator.
    rest = rest.substr(amp);
  }
  return u;
}

// Refuses blanks, control characters and anything above 0xFF, so the address cannot break the
// request line and narrow loses nothing.
bool KHttpRequest::isValidURL(const std::wstring& url) {
  if (url.empty()) return false;
  for (wchar_t c : url)
    if (c <= 0x20 || c == 0x7F || c > 0xFF) return false;
  return true;
}

std::string KHttpRequest::getCookieString(const std::string& host, bool overTls) {
  MMutexLock lock(KRequestManager::GetInstance()->mutex());
  auto it = cookies.find(host);
  // A secure cookie is held back on a plain connection.
  if (it == cookies.end() || (it->second.secure && !overTls)) return std::string();
  // The leading blank is part of the result because the caller writes "Cookie:" without one. Name
  // "a" and value "b" return " a=b".
  std::string text = " " + it->second.name + "=" + it->second.value + ";";
  if (text.size() > 4095) {
    // A text over the limit drops the cookies of every host, not just this one.
    cookies.clear();
    return std::string();
  }
  text.pop_back();
  return text;
}

std::string KHttpRequest::getContentEncoding(eEncodingType encoding) {
  return encoding == eEncodingGzip ? "gzip" : "";
}

KHttpRequest::eEncodingType KHttpRequest::getContentEncoding(const std::wstring& text) {
  return text.find(L"gzip") != std::wstring::npos ? eEncodingGzip : eEncodingNone;
}

// `encoding` goes in as the wish and comes out as what was done: if deflating fails the body is
// sent plain, and buildRequest must not announce gzip.
std::string KHttpRequest::encodeBody(const std::string& body, eEncodingType& encoding) {
  if (encoding != eEncodingGzip) return body;
  std::string out;
  if (KHttp::gzipDeflate(body, out)) return out;
  encoding = eEncodingNone;
  return body;
}

std::string KHttpRequest::buildRequest(sRequestType type, const std::wstring& url) {
  const sURL& u = url_;
  std::string r;
  if (type == eRequestGet) {
    // Sent as the caller wrote it: re-encoding a query that was never
    // decoded would break signed addresses.
    if (httpVersion == 1)
      r = "GET " + KHttp::narrow(u.path + u.query) + " " + kVersion11;
    else
      r = "GET " + KHttp::narrow(url) + " " + kVersion10;
  } else {
    r = "POST " + KHttp::narrow(u.path) + " " + (httpVersion == 1 ? kVersion11 : kVersion10);
  }
  r += kLineEnd;
  std::string host = KHttp::narrow(u.host);
  r += "Host: " + host + kLineEnd;
  r += "User-Agent: " + userAgent() + kLineEnd;
  r += std::string("X-vanteo-fix: 1") + kLineEnd;
  std::string cookie = getCookieString(host, u.protocol == L"https");
  if (!cookie.empty()) r += "Cookie:" + cookie + kLineEnd;
  for (const auto& h : headers_)
    r += KHttp::narrow(h.first) + ": " + KHttp::narrow(h.second) + kLineEnd;
  if (httpVersion == 1) r += std::string("Connection: close") + kLineEnd;
  std::string body;
  if (type == eRequestPost) {
    // Works on a copy, so a fallback to plain leaves the member as the caller set it.
    eEncodingType coding = encoding;
    body = encodeBody(body_, coding);
    if (coding == eEncodingGzip) r += "Content-Encoding: " + getContentEncoding(coding) + kLineEnd;
    // Counts the bytes after encoding, the ones that really follow the blank line.
    r += "Content-Length: " + std::to_string(body.size()) + kLineEnd;
    r += std::string("Accept-Encoding: identity, gzip") + kLineEnd;
  }
  r += kLineEnd;
  r += body;
  return r;
}

bool KHttpRequest::sendRequest(sRequestType type, const std::wstring& url) {
  if (!initialized_) initialize();
  KRequestManager* table = KRequestManager::GetInstance();
  bool headersOk = true;
  for (const auto& h : headers_)
    if (hasLineBreak(h.first) || hasLineBreak(h.second)) headersOk = false;
  // An object sends once. A second call is refused without reporting a failure to the table, so
  // the first request's outcome is not disturbed.
  if (sent_ || !isValidURL(url) || !headersOk) {
    MPTK::logMessage("KHttpRequest: request refused (bad address or header)");
    if (!sent_) table->requestFailed(id_, "bad request");
    sent_ = true;
    return false;
  }
  sent_ = true;
  // createConnect and buildRequest both read url_, so it has to be filled first.
  url_ = parseURL(url);
  socket_->createConnect(url_);
  std::string text = buildRequest(type, url);
  MPTK::logMessage("-----------------START REQUEST---------------------");
  return socket_->sendData(id_, text);
}

// Call with the table's lock held, as the entry belongs to the table. It takes the outcome once;
// until then, and on later calls, it changes nothing.
void KHttpRequest::takeOutcome() {
  if (settled_) return;
  KRequestManager* table = KRequestManager::GetInstance();
  KRequestManager::Entry* e = table->find(id_);
  if (!e || e->state == KRequestManager::State::Pending) return;
  settled_ = true;
  if (e->state == KRequestManager::State::Failed) {
    failed_ = true;
    response_ = KHttp::Answer();
    // Status "0" makes isError report a failed request as an error.
    response_.status = "0";
    response_.reason = e->failure;
    return;
  }
  // Moves the answer out, so the body is not copied and the entry is left with a blank one.
  response_ = std::move(e->answer);
  e->answer = KHttp::Answer();
  // The cast relies on both enumerations using the same numbers.
  encoding = static_cast<eEncodingType>(response_.encoding);
}

void KHttpRequest::setCookie(const std::string& host, const std::string& name,
                             const std::string& value, bool secure) {
  MMutexLock lock(KRequestManager::GetInstance()->mutex());
  cookies[host] = {name, value, secure};
}

bool KHttpRequest::isResponseReceived() {
  {
    MMutexLock lock(KRequestManager::GetInstance()->mutex());
    takeOutcome();
  }
  // A failed request never counts as received; callers learn of it through isFailed.
  if (!settled_ || failed_) return false;
  MPTK::logMessage("-----------------END REQUEST---------------------");
  return true;
}

bool KHttpRequest::isFailed() {
  MMutexLock lock(KRequestManager::GetInstance()->mutex());
  takeOutcome();
  return failed_;
}

const std::string& KHttpRequest::getData() {
  // Called for its side effect: it fetches the outcome if there is one. Before that the caller
  // sees the initial values.
  isFailed();
  return response_.body;
}

const std::string& KHttpRequest::getErrorCode() {
  isFailed();
  return response_.status;
}

const std::string& KHttpRequest::getErrorString() {
  isFailed();
  return response_.reason;
}

bool KHttpRequest::isError() {
  isFailed();
  int code = std::atoi(response_.status.c_str());
  // 200 to 299 and 304 are no errors. While the request is pending the default status "200" gives
  // false as well, so false alone does not mean finished.
  return code < 200 || (code >= 300 && code != 304);
}

void KHttpRequest::cleanup() { KNetwork::KSocket::cleanup(); }
