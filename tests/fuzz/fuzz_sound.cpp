// Feeds one input to the sound effects' WAV and Ogg Vorbis decoders.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "halvex/audio/MAudio.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  setenv("ALSOFT_DRIVERS", "null", 1);  // decoding needs no output
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MAudioAL* sound = new MAudioAL;
  std::vector<unsigned char> pcm;
  sound->initAsWAV(data, size, pcm);
  pcm.clear();
  sound->initAsOGG(data, size, pcm);
  return 0;
}
