// The tar header walk and the "fileset.map" parser over arbitrary bytes.
// Every entry either reports must lie inside the input; reading it from
// the input lets the address sanitizer check that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "halvex/resource/MResourceFiles.h"
#include "halvex/resource/MTarIndex.h"

namespace {

void checkEntry(const uint8_t* data, size_t size, int32_t offset, int32_t length) {
  if (offset < 0 || length < 0 || static_cast<uint64_t>(offset) + length > size) std::abort();
  // Read the entry through a memory file over a copy of exactly its bytes,
  // with seeks and reads that run over both ends.
  unsigned char* copy = new unsigned char[length > 0 ? length : 1];
  std::memcpy(copy, data + offset, static_cast<size_t>(length));
  MResourceFileZip file(copy, static_cast<unsigned int>(length));
  unsigned char buffer[64];
  file.seek(MRESOURCE_SEEK_SET, -3);
  file.read(buffer, sizeof buffer);
  file.seek(MRESOURCE_SEEK_END, -5);
  file.read(buffer, sizeof buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Header names are at most 99 bytes, long names at most 511.
  const auto addWalked = [data, size](const std::string& name, int32_t offset, int32_t length) {
    if (name.size() > 511) std::abort();
    checkEntry(data, size, offset, length);
  };
  const auto addMapped = [data, size](const std::string&, int32_t offset, int32_t length) {
    checkEntry(data, size, offset, length);
  };
  MTarIndex::walk(
      [data, size](int64_t position, void* buffer, size_t n) {
        if (position < 0 || static_cast<uint64_t>(position) + n > size) return false;
        std::memcpy(buffer, data + position, n);
        return true;
      },
      static_cast<int64_t>(size), "fuzz.tar", addWalked);
  MTarIndex::parseMap(reinterpret_cast<const char*>(data), size, static_cast<int64_t>(size),
                      addMapped);
  return 0;
}
