/*
 * Builds small WAV files for tests to play, points OpenAL Soft's output at a file and measures
 * what was written there. A typical run sets the output with useWaveWriter, plays a dcWav, waits
 * in waitForOutput until enough bytes are on disk, then passes the file through readWav and
 * windowLevels. The reader copes with a file still being written, whose header sizes may not be
 * final.
 */
#include "tests/support/WavCapture.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/support/TestSupport.h"

namespace testsupport {
namespace {

// The caller checks that four bytes are there. The uint8_t casts keep bytes above 0x7f from
// turning negative: 44 AC 00 00 gives 44100.
uint32_t le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks until the first "data". The "fmt " chunk has to come before it, or channels is
// still 0 and the file is refused. Samples are appended, so wav should come in empty.
bool readWav(const std::string& path, Wav& wav, std::string& why) {
  std::string b = readFile(path);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return why = "not a RIFF/WAVE file", false;
  int format = 0, bits = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = le32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      format = le16(b, body);
      wav.channels = le16(b, body + 2);
      wav.rate = static_cast<int>(le32(b, body + 4));
      bits = le16(b, body + 14);
      // 0xFFFE marks the extensible header, where the real format code is in the first two bytes
      // of the sub-format, 24 bytes into the chunk.
      if (format == 0xFFFE && body + 26 <= b.size()) format = le16(b, body + 24);
    } else if (id == "data") {
      // The writer may not have patched the size in: take what is there.
      size_t end = size == 0 || body + size > b.size() ? b.size() : body + size;
      if (wav.channels <= 0 || (!(format == 1 && bits == 16) && !(format == 3 && bits == 32)))
        return why = "unexpected sample format " + std::to_string(format) + "/" +
                     std::to_string(bits),
               false;
      // One sample is read per frame, the first channel's. For 16-bit stereo a frame is 2 * 16 / 8
      // = 4 bytes, so two are read and two skipped. An incomplete last frame is left out.
      size_t frame = static_cast<size_t>(wav.channels) * bits / 8;
      for (size_t p = body; p + frame <= end; p += frame) {
        if (format == 1) {
          // Dividing by 32768 maps the lowest value to exactly -1 and the highest, 32767, to just
          // under 1.
          wav.samples.push_back(static_cast<int16_t>(le16(b, p)) / 32768.f);
        } else {
          uint32_t u = le32(b, p);
          float f;
          std::memcpy(&f, &u, 4);
          wav.samples.push_back(f);
        }
      }
      return true;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte that its
    // size does not count.
    at = body + size + (size & 1);
  }
  return why = "no data chunk", false;
}

bool useWaveWriter(const std::string& configPath, const std::string& file,
                   const std::string& channels, const std::string& extra) {
  if (!writeFile(configPath, "[general]\ndrivers=wave\nchannels=" + channels +
                                 "\nsample-type=int16\nfrequency=44100\n" + extra +
                                 "[wave]\nfile=" + file + "\n"))
    return false;
  setenv("ALSOFT_CONF", configPath.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return true;
}

std::string pcmWav(int rate, int channels, int bits, const std::string& pcm) {
  auto put32 = [](std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [](std::string& b, uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  std::string b = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  put32(b, static_cast<uint32_t>(36 + pcm.size()));
  b += "WAVEfmt ";
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<uint16_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 44100 Hz, stereo, 16-bit gives 176400 and 4.
  put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(b, static_cast<uint16_t>(channels * bits / 8));
  put16(b, static_cast<uint16_t>(bits));
  b += "data";
  put32(b, static_cast<uint32_t>(pcm.size()));
  return b + pcm;
}

std::string dcWav(int rate, float level, float seconds) {
  // The level must stay within -1..1 to fit 16 bits. 0.5 becomes 16383, which readWav returns as
  // about 0.49997, so compare levels with a tolerance.
  const int16_t v = static_cast<int16_t>(level * 32767.f);
  std::string pcm;
  for (int i = 0, n = static_cast<int>(rate * seconds); i < n; ++i) {
    pcm += char(v & 0xFF);
    pcm += char((v >> 8) & 0xFF);
  }
  return pcmWav(rate, 1, 16, pcm);
}

std::vector<float> windowLevels(const Wav& wav, size_t window) {
  std::vector<float> levels;
  // Only full windows count: 10 samples with a window of 4 give two levels. The window must be
  // above zero, or the loop would not advance.
  for (size_t at = 0; at + window <= wav.samples.size(); at += window) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += wav.samples[i];
    levels.push_back(static_cast<float>(sum / window));
  }
  return levels;
}

long fileSize(const std::string& path) {
  struct stat st;
  // -1 for a missing file lets waitForOutput treat a file not yet created as too short.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool waitForOutput(const std::string& wav, long bytes) {
  // 6000 waits of 10 ms make up the minute. The size is of the whole file, header included.
  for (int i = 0; i < 6000 && fileSize(wav) < bytes; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fileSize(wav) >= bytes;
}

}  // namespace testsupport
