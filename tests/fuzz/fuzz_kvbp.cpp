// Feeds one input to the binary properties reader and to the buffer's
// string readers.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/properties/KivoPropertiesParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kivo::Buffer buffer;
  buffer.SetData(data, size);
  Kivo::KivoProperties store;
  Kivo::KivoPropertiesParser parser(&store);
  parser.ParsePropertiesBinary(buffer, L"fuzz");

  // A second buffer over the same bytes, so these reads start at the first byte however far the
  // parser got.
  Kivo::Buffer strings;
  strings.SetData(data, size);
  // The end is tested once a round, so ReadString and ReadLong may also be called with nothing
  // left.
  while (!strings.AtEnd()) {
    strings.ReadUTF8String();
    strings.ReadString();
    strings.ReadLong();
  }
  return 0;
}
