// OpenAL Soft's wave writer as the audio output of a test: what the process
// plays lands in a WAV file that the test reads back and measures.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A WAV file as the writer leaves it: the first channel, as floats in -1..1.
struct Wav {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;
};

bool readWav(const std::string& path, Wav& wav, std::string& why);

// Points OpenAL Soft at the wave writer with `file` as its output, 44.1 kHz
// 16-bit, before the first device opens. `extra` goes into [general].
bool useWaveWriter(const std::string& configPath, const std::string& file,
                   const std::string& channels, const std::string& extra = std::string());

// A RIFF/WAVE file around the PCM bytes.
std::string pcmWav(int rate, int channels, int bits, const std::string& pcm);
// Mono 16-bit at a constant level (-1..1): the easiest signal to measure,
// since overlapping copies add up whatever their offsets.
std::string dcWav(int rate, float level, float seconds);
// Mean level of the first channel over consecutive windows of `window`
// samples.
std::vector<float> windowLevels(const Wav& wav, size_t window);

long fileSize(const std::string& path);
// Lets audio run until the writer has produced `bytes`; gives up after a
// minute (a stuck writer, not a slow one).
bool waitForOutput(const std::string& wav, long bytes);

}  // namespace testsupport
