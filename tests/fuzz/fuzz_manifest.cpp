// Feeds one input to the resource manifest reader, as a file.
#include <android/log_desktop.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "KivoRavez/resources/ResourceManager.h"
#include "KivoRavez/util/StringUtils.h"

namespace {
std::string gPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  gPath = "/tmp/fuzz_manifest_" + std::to_string(getpid()) + ".xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(gPath.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  Kivo::ResourceManager manager;
  manager.ParseResourcesFile(Kivo::StringToWString(gPath));
  // Twice: a second manifest adds to the same groups and prefixes.
  manager.ParseResourcesFile(Kivo::StringToWString(gPath));
  return 0;
}
