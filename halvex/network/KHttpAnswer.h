// The answer side of an HTTP exchange, kept apart from the sockets so the
// parser can be driven by tests and the fuzzer: status line, headers,
// chunked transfer coding and gzip content coding, all bounds-checked.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace KHttp {

// Each character cut to its low byte: what a wide text becomes on the wire.
std::string narrow(const std::wstring& wide);
// Each byte as one character: how byte texts (URLs, bodies) enter a request.
std::wstring widen(const std::string& bytes);

enum class Coding { None = 0, Gzip = 1 };

struct Answer {
  std::vector<std::pair<std::wstring, std::wstring>> headers;  // names lower-cased
  std::string body;
  std::string status = "200";
  std::string reason;  // keeps the blank in front of the phrase
  Coding encoding = Coding::None;
  // The last Set-Cookie's name and value, when the answer carries one.
  bool hasCookie = false;
  std::string cookieName;
  std::string cookieValue;
  // Set with the Secure attribute: it goes back over TLS only.
  bool cookieSecure = false;
};

// Parses a whole answer. False when it cannot be used at all: a gzip body
// that would inflate past `limit` bytes. A broken chunked body is left as it
// came; a damaged gzip body gives what inflated before the damage.
bool parseAnswer(std::string answer, Answer& out, size_t limit);
// The same for an answer read in two parts: `head` up to and including the
// blank line (or everything, when the answer has none, with `body` empty)
// and the bytes after it, taken over without a copy.
bool parseAnswer(std::string head, std::string body, Answer& out, size_t limit);

// The whole answer's size that the header block announces (its length plus
// Content-Length), or 0 when it does not say or the block is incomplete.
size_t announcedSize(const std::string& answerStart);

enum class Inflated { Ok, TooLarge, Failed };

// "gzip" wrapper only (raw deflate and zlib streams are refused). Grows the
// output geometrically. A damaged stream is Ok with what came before the
// damage; TooLarge when the output would pass `limit`; Failed when the
// inflater cannot start. Only Ok fills `output`.
Inflated gzipInflate(const std::string& input, std::string& output, size_t limit);

// One gzip member: header 1F 8B 08 01 00 00 00 00 02 FF, raw deflate data,
// CRC-32 and length (little-endian). False when deflating fails.
bool gzipDeflate(const std::string& input, std::string& output);

// Strict hexadecimal chunk size: digits only (extensions after ";" and
// surrounding blanks allowed), no overflow. False for anything else.
bool parseChunkSize(const std::string& line, size_t& size);

// Undoes chunked coding into `out`; false when a size is bad or the text
// ends before the zero-size chunk.
bool decodeChunked(const std::string& body, std::string& out, size_t limit);

}  // namespace KHttp
