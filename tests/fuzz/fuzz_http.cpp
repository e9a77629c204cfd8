// The HTTP answer parser over arbitrary bytes: status line, headers,
// chunked and gzip bodies. The inflate cap must hold whatever the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "halvex/network/KHttpAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t limit = 1 << 20;
  std::string answer(reinterpret_cast<const char*>(data), size);
  KHttp::Answer a;
  if (KHttp::parseAnswer(answer, a, limit)) {
    if (a.body.size() > answer.size() && a.body.size() > limit) std::abort();
    if (a.status.size() > 3) std::abort();
  }
  size_t announced = KHttp::announcedSize(answer);
  if (announced != 0 && announced < answer.find("\r\n\r\n") + 4) std::abort();
  std::string plain;
  if (KHttp::gzipInflate(answer, plain, limit) == KHttp::Inflated::Ok && plain.size() > limit)
    std::abort();
  std::string chunks;
  if (KHttp::decodeChunked(answer, chunks, limit) && chunks.size() > answer.size()) std::abort();
  return 0;
}
