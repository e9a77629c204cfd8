/*
 * Turns the raw bytes of an HTTP answer into an Answer, and packs or unpacks gzip data.
 * parseAnswer cuts the bytes at the first blank line, reads the status line and headers, undoes
 * chunking, then gzip, and last picks out the cookie. The later steps look headers up by
 * lower-case name, so parseHeaders has to run before them. announcedSize runs the same header
 * parser over an answer that may still be arriving. The functions share no mutable state.
 */
#include "halvex/network/KHttpAnswer.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace KHttp {

namespace {

const char kLineEnd[] = "\r\n";

// Goes through unsigned char so that a byte such as 0xE9 becomes 233 and not a negative value.
// narrow gives the same byte back.
std::wstring widen(const std::string& s, size_t from, size_t to) {
  std::wstring w;
  w.reserve(to - from);
  for (size_t i = from; i < to; ++i) w.push_back(static_cast<unsigned char>(s[i]));
  return w;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool contains(const std::wstring& text, const wchar_t* part) {
  return text.find(part) != std::wstring::npos;
}

std::wstring trimmed(const std::wstring& w) {
  size_t a = 0, b = w.size();
  while (a < b && (w[a] == L' ' || w[a] == L'\t')) ++a;
  while (b > a && (w[b - 1] == L' ' || w[b - 1] == L'\t')) --b;
  return w.substr(a, b - a);
}

// Changes A to Z only, independent of the locale; other characters pass through.
std::wstring lowered(std::wstring w) {
  for (auto& c : w)
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
  return w;
}

// Header lines of [from, to): "name: value", the value without leading
// blanks. Lines without a colon carry nothing and are skipped.
void parseHeaders(const std::string& text, size_t from, size_t to, Answer& out) {
  size_t pos = from;
  while (pos < to) {
    size_t end = text.find(kLineEnd, pos);
    // The search may find a line end beyond the range, or none; the last line then stops at `to`.
    if (end == std::string::npos || end > to) end = to;
    size_t colon = text.find(':', pos);
    // A colon found beyond this line's end belongs to a later line and does not count.
    if (colon != std::string::npos && colon < end) {
      std::wstring name = lowered(widen(text, pos, colon));
      size_t v = colon + 1;
      while (v < end && isBlank(text[v])) ++v;
      // Repeated names are all kept, in the order they came.
      out.headers.emplace_back(std::move(name), widen(text, v, end));
    }
    pos = end + 2;
  }
}

}  // namespace

std::string narrow(const std::wstring& w) {
  std::string s;
  s.reserve(w.size());
  for (wchar_t c : w) s.push_back(static_cast<char>(c & 0xFF));
  return s;
}

std::wstring widen(const std::string& bytes) { return widen(bytes, 0, bytes.size()); }

// Leaves `size` alone on failure. "1A;x" gives 26: 1, then 1 * 16 + 10, and the extension is
// ignored.
bool parseChunkSize(const std::string& line, size_t& size) {
  size_t i = 0, n = line.size();
  while (i < n && isBlank(line[i])) ++i;
  size_t digits = 0;
  size_t value = 0;
  for (; i < n && std::isxdigit(static_cast<unsigned char>(line[i])); ++i, ++digits) {
    char c = line[i];
    unsigned d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    // Tested before multiplying: above this bound the shift by one hex digit would overflow
    // size_t.
    if (value > (static_cast<size_t>(-1) >> 4)) return false;
    value = value * 16 + d;
  }
  if (digits == 0) return false;
  while (i < n && isBlank(line[i])) ++i;
  if (i < n && line[i] != ';') return false;
  size = value;
  return true;
}

// Builds the text aside, so `out` is unchanged on failure. With "3\r\nabc\r\n0\r\n" the first size
// line leaves pos at 3, "abc" is appended, pos moves to 8, and the zero size ends the loop with
// "abc".
bool decodeChunked(const std::string& body, std::string& out, size_t limit) {
  std::string result;
  size_t pos = 0;
  for (;;) {
    size_t end = body.find(kLineEnd, pos);
    if (end == std::string::npos) return false;
    size_t size;
    if (!parseChunkSize(body.substr(pos, end - pos), size)) return false;
    pos = end + 2;
    // Whatever follows the zero-size line, trailers included, is not looked at.
    if (size == 0) break;
    // Both tests subtract instead of adding, so a huge size cannot wrap round. The first also
    // keeps pos within the body, which compare needs in order not to throw.
    if (size > body.size() - pos || size > limit - std::min(limit, result.size())) return false;
    result.append(body, pos, size);
    pos += size;
    // The line end after the chunk's bytes.
    if (body.compare(pos, 2, kLineEnd) != 0) return false;
    pos += 2;
  }
  out.swap(result);
  return true;
}

Inflated gzipInflate(const std::string& input, std::string& output, size_t limit) {
  output.clear();
  if (input.empty()) return Inflated::Ok;
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  // 15 is the largest window; adding 16 makes zlib accept the gzip wrapper only.
  if (inflateInit2(&zs, 15 + 16) != Z_OK) return Inflated::Failed;
  std::string out;
  // The buffer starts at twice the input, at least 256 bytes, and doubles when full, but never
  // beyond limit. An input of 100 bytes goes 256, 512, 1024.
  out.resize(std::min(limit, std::max<size_t>(input.size() * 2, 256)));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  zs.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT32_MAX));
  size_t produced = 0;
  bool tooLarge = false;
  for (;;) {
    // A full buffer at the limit without the stream's end counts as too large. The loop is left by
    // break so that inflateEnd still runs.
    if (produced == out.size()) {
      if (out.size() >= limit) {
        tooLarge = true;
        break;
      }
      out.resize(std::min(limit, out.size() * 2));
    }
    size_t room = std::min<size_t>(out.size() - produced, UINT32_MAX);
    // Taken afresh in each round, since resize may have moved the buffer.
    zs.next_out = reinterpret_cast<Bytef*>(&out[produced]);
    zs.avail_out = static_cast<uInt>(room);
    int rc = inflate(&zs, Z_NO_FLUSH);
    // zlib lowers avail_out by what it wrote, so the difference is this round's output.
    produced += room - zs.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK && rc != Z_BUF_ERROR) break;         // damage: keep what came before
    if (rc == Z_BUF_ERROR && zs.avail_out != 0) break;  // truncated input
  }
  // Only the first member counts; later ones are ignored like trailing bytes.
  if (inflateEnd(&zs) != Z_OK) return Inflated::Failed;
  if (tooLarge) return Inflated::TooLarge;
  // Cuts off the unused tail of the buffer.
  out.resize(produced);
  output.swap(out);
  return Inflated::Ok;
}

bool gzipDeflate(const std::string& input, std::string& output) {
  static const unsigned char kHeader[10] = {0x1F, 0x8B, 0x08, 0x01, 0, 0, 0, 0, 0x02, 0xFF};
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  // A negative window size asks for raw deflate data without a wrapper, which is why the header
  // and trailer are added by hand here.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  std::string out(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
  // deflateBound gives the worst case for these settings, so one deflate call with Z_FINISH can
  // complete. Anything but Z_STREAM_END is a failure.
  size_t bound = deflateBound(&zs, input.size());
  out.resize(sizeof kHeader + bound);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  zs.avail_in = static_cast<uInt>(input.size());
  zs.next_out = reinterpret_cast<Bytef*>(&out[sizeof kHeader]);
  zs.avail_out = static_cast<uInt>(bound);
  int rc = deflate(&zs, Z_FINISH);
  size_t written = bound - zs.avail_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return false;
  out.resize(sizeof kHeader + written);
  // The trailer covers the uncompressed input, not the deflated bytes. Low byte first: 0x12345678
  // is written as 78 56 34 12.
  uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size()));
  uint32_t size = static_cast<uint32_t>(input.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
  output.swap(out);
  return true;
}

size_t announcedSize(const std::string& start) {
  size_t split = start.find("\r\n\r\n");
  if (split == std::string::npos) return 0;
  Answer head;
  // Starts at 0, so the status line passes through as well; without a colon it is skipped.
  parseHeaders(start, 0, split, head);
  for (const auto& h : head.headers) {
    if (h.first != L"content-length") continue;
    std::string digits = narrow(trimmed(h.second));
    size_t n;
    // Hexadecimal would take more than decimal; only plain digits count.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
        digits.size() > 15)
      return 0;
    // At most 15 digits get here, so stoull cannot throw. With the blank line found at 34 and a
    // length of 5, the result is 34 + 4 + 5 = 43.
    n = std::stoull(digits);
    return split + 4 + n;
  }
  return 0;
}

bool parseAnswer(std::string answer, Answer& out, size_t limit) {
  size_t split = answer.find("\r\n\r\n");
  if (split == std::string::npos) return parseAnswer(std::move(answer), std::string(), out, limit);
  std::string body = answer.substr(split + 4);
  // The head keeps its blank line because the two-part version searches for it again.
  answer.resize(split + 4);
  return parseAnswer(std::move(answer), std::move(body), out, limit);
}

bool parseAnswer(std::string head, std::string body, Answer& out, size_t limit) {
  out = Answer();
  // An empty answer succeeds with the defaults, status "200" included.
  if (head.empty()) return true;
  size_t lineEnd = head.find(kLineEnd);
  if (lineEnd != std::string::npos) {
    // "HTTP/1.1 404 Not Found": the code at 9, the reason from 12 on with
    // its blank; short or odd lines give what is there.
    if (lineEnd > 9)
      out.status = head.substr(9, std::min<size_t>(3, lineEnd - 9));
    else
      out.status.clear();
    out.reason = lineEnd > 12 ? head.substr(12, lineEnd - 12) : std::string();
  }
  size_t split = head.find("\r\n\r\n");
  // Without a blank line only the status and reason are filled in.
  if (split == std::string::npos) return true;
  // With no header lines the first line end is the start of the blank line itself, and there is
  // nothing to parse.
  if (lineEnd < split) parseHeaders(head, lineEnd + 2, split, out);
  out.body = std::move(body);

  // Chunking is the outer layer, so it has to come off before the gzip data can be read.
  for (const auto& h : out.headers) {
    if (contains(h.first, L"transfer-encoding") && lowered(trimmed(h.second)) == L"chunked") {
      std::string decoded;
      if (decodeChunked(out.body, decoded, limit)) out.body.swap(decoded);
    }
  }
  for (const auto& h : out.headers) {
    if (!contains(h.first, L"content-encoding")) continue;
    out.encoding = contains(h.second, L"gzip") ? Coding::Gzip : Coding::None;
    if (out.encoding == Coding::Gzip) {
      std::string inflated;
      // A bomb is refused outright; a stream that cannot start gives nothing.
      if (gzipInflate(out.body, inflated, limit) == Inflated::TooLarge) return false;
      out.body.swap(inflated);
    }
  }
  // Each usable cookie overwrites the one before, so the last wins. "id=a=b; Path=/; Secure" gives
  // the name "id", the value "a=b" and the secure flag.
  for (const auto& h : out.headers) {
    if (!contains(h.first, L"set-cookie")) continue;
    const std::string line = narrow(h.second);
    const size_t semi = line.find(';');
    const std::string value = line.substr(0, semi);
    size_t eq = value.find('=');
    // A pair without "=" is passed over and leaves an earlier cookie in place.
    if (eq == std::string::npos) continue;
    out.hasCookie = true;
    out.cookieName = value.substr(0, eq);
    out.cookieValue = value.substr(eq + 1);
    out.cookieSecure = false;
    for (size_t at = semi; at != std::string::npos;) {
      const size_t next = line.find(';', at + 1);
      std::string attribute = line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
      attribute.erase(0, attribute.find_first_not_of(" \t"));
      attribute.erase(attribute.find_last_not_of(" \t") + 1);
      for (char& c : attribute) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (attribute == "secure") out.cookieSecure = true;
      at = next;
    }
  }
  return true;
}

}  // namespace KHttp
