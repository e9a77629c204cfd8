#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>

#include "halvex/network/KHttpAnswer.h"
#include "halvex/network/KHttpRequest.h"

namespace {

using KHttp::Answer;

TEST(HttpAnswer, StatusHeadersAndBody) {
  struct Case {
    const char* name;
    std::string answer;
    std::string status, reason, body;
  } cases[] = {
      {"reason keeps its blank", "HTTP/1.1 404 Not Found\r\n\r\nx", "404", " Not Found", "x"},
      {"no reason", "HTTP/1.1 200\r\n\r\nbare", "200", "", "bare"},
      {"short line", "HTTP/1.0 5\r\n\r\nx", "5", "", "x"},
      {"tiny line", "HTTP\r\n\r\nx", "", "", "x"},
      {"no line end", "hello", "200", "", ""},
      {"no blank line", "HTTP/1.0 201 Made\r\nX-A: 1\r\n", "201", " Made", ""},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       "200", " OK", "hello"},
      {"chunk extension",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;a=b\r\nhi\r\n0\r\n", "200", " OK",
       "hi"},
      {"chunked without end stays",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", "200", " OK",
       "5\r\nhello\r\n"},
      {"chunk past the end stays", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nff\r\nab",
       "200", " OK", "ff\r\nab"},
      {"overflowing chunk size stays",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1ffffffffffffffff\r\nab\r\n0\r\n\r\n",
       "200", " OK", "1ffffffffffffffff\r\nab\r\n0\r\n\r\n"},
      {"bad chunk size stays",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n", "200", " OK",
       "zz\r\nab\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    Answer a;
    ASSERT_TRUE(KHttp::parseAnswer(c.answer, a, 1 << 20)) << c.name;
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.reason, c.reason) << c.name;
    EXPECT_EQ(a.body, c.body) << c.name;
  }
}

TEST(HttpAnswer, HeaderLines) {
  Answer a;
  ASSERT_TRUE(KHttp::parseAnswer(
      "HTTP/1.1 200 OK\r\nNoColon\r\nX-A:tight\r\nX-B:   spaced\r\nSet-Cookie: s=1=2; Path=/\r\n"
      "X-Empty:\r\n\r\n",
      a, 1 << 20));
  std::vector<std::pair<std::wstring, std::wstring>> want = {{L"x-a", L"tight"},
                                                             {L"x-b", L"spaced"},
                                                             {L"set-cookie", L"s=1=2; Path=/"},
                                                             {L"x-empty", L""}};
  EXPECT_EQ(a.headers, want);
  EXPECT_TRUE(a.hasCookie);
  EXPECT_EQ(a.cookieName, "s");
  EXPECT_EQ(a.cookieValue, "1=2");
  EXPECT_FALSE(a.cookieSecure);
}

TEST(HttpAnswer, ChunkSizes) {
  struct Case {
    std::string line;
    bool ok;
    size_t size;
  } cases[] = {{"0", true, 0},
               {"1A", true, 26},
               {" ff ", true, 255},
               {"10;x=y", true, 16},
               {"", false, 0},
               {"-1", false, 0},
               {"1 2", false, 0},
               {"0x10", false, 0},
               {"ffffffffffffffff", true, ~size_t(0)},
               {"10000000000000000", false, 0}};
  for (const Case& c : cases) {
    size_t size = 0;
    EXPECT_EQ(KHttp::parseChunkSize(c.line, size), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(size, c.size) << c.line;
    }
  }
}

TEST(HttpAnswer, GzipRoundTripAndLimits) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
  std::string packed;
  ASSERT_TRUE(KHttp::gzipDeflate(text, packed));
  // The fixed member header, then CRC-32 and length at the end.
  EXPECT_EQ(packed.substr(0, 10), std::string("\x1F\x8B\x08\x01\0\0\0\0\x02\xFF", 10));
  std::string out;
  EXPECT_EQ(KHttp::gzipInflate(packed, out, 1 << 20), KHttp::Inflated::Ok);
  EXPECT_EQ(out, text);
  // Past the cap: refused, not cut.
  EXPECT_EQ(KHttp::gzipInflate(packed, out, text.size() - 1), KHttp::Inflated::TooLarge);
  // Damaged: what came before the damage.
  std::string damaged = packed.substr(0, packed.size() / 2);
  EXPECT_EQ(KHttp::gzipInflate(damaged, out, 1 << 20), KHttp::Inflated::Ok);
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(text.compare(0, out.size(), out), 0);
  // Not gzip at all: empty.
  EXPECT_EQ(KHttp::gzipInflate("plain text", out, 1 << 20), KHttp::Inflated::Ok);
  EXPECT_TRUE(out.empty());
}

TEST(HttpAnswer, SmallBodiesStayCodedInGzip) {
  // Deflate output larger than the input must still make a whole member.
  std::string packed;
  ASSERT_TRUE(KHttp::gzipDeflate("abc", packed));
  EXPECT_EQ(packed.substr(packed.size() - 8), std::string("\xC2\x41\x24\x35\x03\0\0\0", 8));
  KHttpRequest::eEncodingType coding = KHttpRequest::eEncodingGzip;
  std::string body = KHttpRequest::encodeBody("abc", coding);
  EXPECT_EQ(coding, KHttpRequest::eEncodingGzip);
  std::string back;
  EXPECT_EQ(KHttp::gzipInflate(body, back, 100), KHttp::Inflated::Ok);
  EXPECT_EQ(back, "abc");
}

TEST(HttpAnswer, GzipBombIsRefused) {
  std::string zeros(8 << 20, '\0'), packed;
  ASSERT_TRUE(KHttp::gzipDeflate(zeros, packed));
  Answer a;
  EXPECT_FALSE(
      KHttp::parseAnswer("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + packed, a, 1 << 20));
  EXPECT_TRUE(KHttp::parseAnswer("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + packed, a,
                                 16 << 20));
  EXPECT_EQ(a.body.size(), zeros.size());
  EXPECT_EQ(a.encoding, KHttp::Coding::Gzip);
}

TEST(HttpUrl, Parsing) {
  struct Case {
    std::wstring url, protocol, host, path;
    int port;
    std::vector<std::pair<std::wstring, std::wstring>> params;
  } cases[] = {
      {L"http://h.example:8080/a/b", L"http", L"h.example", L"/a/b", 8080, {}},
      {L"https://h.example/x", L"https", L"h.example", L"/x", 443, {}},
      {L"https://h.example:8443/x", L"https", L"h.example", L"/x", 8443, {}},
      {L"h.example/x", L"http", L"h.example", L"/x", 80, {}},
      {L"http://h.example", L"http", L"h.example", L"/", 80, {}},
      {L"http://h.example:81", L"http", L"h.example", L"/", 81, {}},
      {L"http://h.example/p?a=1&b&c=3",
       L"http",
       L"h.example",
       L"/p",
       80,
       {{L"a", L"1"}, {L"b", L""}, {L"c", L"3"}}},
      {L"http://h.example/p?a=%2F&last",
       L"http",
       L"h.example",
       L"/p",
       80,
       {{L"a", L"%2F"}, {L"last", L""}}},
      {L"http://h.example/?q=1", L"http", L"h.example", L"/", 80, {{L"q", L"1"}}},
      {L"http://h.example:x/", L"http", L"h.example", L"/", 0, {}},
  };
  for (const Case& c : cases) {
    KHttpRequest::sURL u = KHttpRequest::parseURL(c.url);
    std::string name(c.url.begin(), c.url.end());
    EXPECT_EQ(u.protocol, c.protocol) << name;
    EXPECT_EQ(u.host, c.host) << name;
    EXPECT_EQ(u.path, c.path) << name;
    EXPECT_EQ(ntohs(u.port), c.port) << name;
    EXPECT_EQ(u.params, c.params) << name;
  }
}

TEST(HttpUrl, Validation) {
  EXPECT_TRUE(KHttpRequest::isValidURL(L"http://h/p?a=%20&b=\xE9"));
  for (const wchar_t* bad : {L"", L"http://h/a b", L"http://h/a\r\nX-Injected: 1", L"http://h/\t",
                             L"http://h/\x7F", L"http://h/\x2028"})
    EXPECT_FALSE(KHttpRequest::isValidURL(bad)) << std::wstring(bad).size();
}

}  // namespace
