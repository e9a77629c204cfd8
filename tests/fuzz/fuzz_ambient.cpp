// Feeds one input to the ambient reader as a description file's text, then
// draws every parameter and runs each element's cycle for a few steps
// (no application: no samples, no sound).
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/ambient/TAmbient.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TAmbientINIReader reader;
  auto stream = reader.ReadText("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  float sum = 0;
  for (const auto& e : stream->GetElements()) {
    for (const auto& [key, param] : e->GetParams()) {
      sum += param.GetRandomValue();
      for (int i = 0; i <= param.count + 1; ++i) sum += param.GetValue(i);
    }
    e->Start();
    for (int i = 0; i < 4; ++i) e->Update(0.5f);
    e->StopSilence();
    e->Update(0.5f);
  }
  return sum == 42 ? 0 : 0;
}
