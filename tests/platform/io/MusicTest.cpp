/*
 * Plays generated tones through the background music player, captures the mixed output in a wave
 * file and measures it. sox and oggenc make the tracks, OpenAL Soft is set up to write a file
 * instead of using a sound card, and the growing size of that file serves as the clock. Once the
 * player is destroyed and the device closed, the capture is read and searched for each tone by
 * frequency, which gives loudness, pitch and duration.
 */
#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/Audio.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavCapture.h"

namespace {

using testsupport::shellQuote;
using testsupport::TempDir;
using testsupport::fileSize;
using testsupport::readWav;
using testsupport::waitForOutput;
using testsupport::Wav;

// The amplitude of the tone at `freq` in the window (Goertzel).
double toneAmplitude(const float* x, size_t n, double freq, int rate) {
  // A sine of amplitude A gives a magnitude near A * n / 2, which the final 2 / n turns back into
  // A. Rounding can push the power slightly below zero, hence the max before the root.
  const double w = 2 * M_PI * freq / rate;
  const double k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    double s = x[i] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / n;
}

// Takes a copy because it sorts. An even count gives the upper middle value: 1, 2, 3, 4 yields 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// What a stretch of output holds: windows where one tone clearly sounds.
struct Tone {
  int windows = 0;
  double amplitude = 0;  // median over those windows
  // Holds half the zero crossings, since a sine crosses twice per cycle: 880 crossings in a second
  // give 440, the pitch in Hz.
  double crossingsPerSecond = 0;
};

Tone findTone(const Wav& wav, double freq, std::initializer_list<double> others) {
  const size_t n = 2048;
  std::vector<size_t> starts;
  std::vector<double> amps;
  for (size_t at = 0; at + n <= wav.samples.size(); at += n) {
    const float* x = wav.samples.data() + at;
    double a = toneAmplitude(x, n, freq, wav.rate);
    bool alone = a >= 0.02;
    // A window counts only if the other tones stay under 5 percent of this one, which leaves out
    // windows where one track gives way to the next.
    for (double o : others) alone = alone && toneAmplitude(x, n, o, wav.rate) < 0.05 * a;
    if (!alone) continue;
    starts.push_back(at);
    amps.push_back(a);
  }
  Tone t;
  t.windows = static_cast<int>(amps.size());
  t.amplitude = median(amps);
  // Zero crossings over the windows the tone fills, with some hysteresis so
  // that dither in quiet parts does not count.
  size_t crossings = 0, counted = 0;
  const float h = static_cast<float>(t.amplitude / 4);
  for (size_t k = 0; k < starts.size(); ++k) {
    // Leaves out windows that the tone fills only in part; their missing crossings would lower the
    // pitch.
    if (amps[k] < 0.9 * t.amplitude) continue;
    const float* x = wav.samples.data() + starts[k];
    int side = 0;
    for (size_t i = 0; i < n; ++i) {
      // Samples within h of zero keep the old side, so a crossing needs a swing from beyond one
      // limit to beyond the other.
      int now = x[i] > h ? 1 : x[i] < -h ? -1 : 0;
      if (now != 0 && side != 0 && now != side) ++crossings;
      if (now != 0) side = now;
    }
    counted += n;
  }
  if (counted) t.crossingsPerSecond = 0.5 * crossings * wav.rate / counted;
  return t;
}

// Lets the music run until it ends by itself; gives up after a minute.
bool waitUntilEnded(host::BackgroundMusic* music) {
  for (int i = 0; i < 6000 && music->isPlaying(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !music->isPlaying();
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wav_ = dir_.file("out.wav");
    // OpenAL Soft reads its configuration when the first device opens.
    ASSERT_TRUE(testsupport::useWaveWriter(dir_.file("alsoft.conf"), wav_, "stereo"));
    host::FileUtils::destroyInstance();
    host::FileUtils::getInstance()->setAssetRoot(dir_.path());
  }
  void TearDown() override {
    // Also needed when a failed ASSERT left the test early with the player still alive.
    host::BackgroundMusic::destroyInstance();
    host::FileUtils::destroyInstance();
  }

  // A one-second sine made with sox and encoded with oggenc.
  std::string makeTone(const std::string& name, int freq, int channels) {
    std::string raw = dir_.file(name + ".wav"), ogg = dir_.file(name + ".ogg");
    std::string cmd = "sox -n -r 44100 -c " + std::to_string(channels) + " -b 16 " +
                      shellQuote(raw) + " synth 1 sine " + std::to_string(freq) +
                      " vol 0.5 && oggenc -Q -q 6 -o " + shellQuote(ogg) + " " + shellQuote(raw);
    // EXPECT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(testsupport::run(cmd), 0) << cmd;
    return ogg;
  }

  TempDir dir_;
  std::string wav_;
};

TEST_F(MusicTest, PlaysLoopsAndScalesTheVolume) {
  const std::string a440 = makeTone("a440", 440, 1);
  makeTone("a880", 880, 1);
  makeTone("a660", 660, 2);
  host::BackgroundMusic* music = host::BackgroundMusic::getInstance();

  // Files that cannot be played.
  testsupport::LogCapture log;
  ASSERT_TRUE(testsupport::writeFile(dir_.file("fake.ogg"), "OggS but not really"));
  EXPECT_FALSE(music->play("missing.ogg", true));
  EXPECT_FALSE(music->play("fake.ogg", true));
  EXPECT_FALSE(music->play(nullptr, true));
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(log.contains("cannot play music " + dir_.file("missing.ogg")));
  ASSERT_TRUE(host::AudioDevice::isOpen()) << "the wave writer did not open";

  // A 440 Hz tone at full volume, looping, by absolute path.
  music->setVolume(1.f);
  ASSERT_TRUE(music->play(a440.c_str(), true));
  EXPECT_TRUE(music->isPlaying());
  // Bytes per second: rate, two channels, two bytes a sample, 176400 in all. Waiting for 1.6
  // seconds of output, 282240 bytes, goes well past the one-second file.
  const long perSecond = 44100 * 2 * 2;
  ASSERT_TRUE(waitForOutput(wav_, static_cast<long>(1.6 * perSecond)));
  EXPECT_TRUE(music->isPlaying()) << "a looping track outlasts its file";

  music->pause();
  EXPECT_FALSE(music->isPlaying());
  music->resume();
  EXPECT_TRUE(music->isPlaying());

  // An 880 Hz tone at half volume, once, by asset-relative path; it replaces
  // the first and ends by itself. Then a stereo one.
  music->setVolume(0.5f);
  ASSERT_TRUE(music->play("a880.ogg", false));
  EXPECT_TRUE(waitUntilEnded(music)) << "a track played once did not end";
  music->setVolume(1.f);
  ASSERT_TRUE(music->play("a660.ogg", false));
  EXPECT_TRUE(waitUntilEnded(music));
  const long ended = fileSize(wav_);
  ASSERT_TRUE(waitForOutput(wav_, ended + perSecond / 5));  // a little silence

  // Must come before readWav(): closing the device ends the writing.
  host::BackgroundMusic::destroyInstance();
  EXPECT_FALSE(host::AudioDevice::isOpen());

  Wav wav;
  std::string why;
  ASSERT_TRUE(readWav(wav_, wav, why)) << why;
  ASSERT_EQ(wav.rate, 44100);
  const double window = 2048.0 / wav.rate;
  Tone low = findTone(wav, 440, {660, 880}), high = findTone(wav, 880, {440, 660}),
       stereo = findTone(wav, 660, {440, 880});
  EXPECT_GT(low.amplitude, 0.1) << "the 440 Hz tone is missing or silent";
  EXPECT_NEAR(low.crossingsPerSecond, 440, 440 * 0.03);
  // One pass of the file fills about 21 windows of 46 ms each; more than 1.2 seconds takes 26, so
  // the tone must have started over.
  EXPECT_GT(low.windows * window, 1.2) << "the looping track did not loop";
  EXPECT_NEAR(high.crossingsPerSecond, 880, 880 * 0.03);
  EXPECT_GT(high.windows * window, 0.8);
  EXPECT_LT(high.windows * window, 1.05) << "the track played once sounded too long";
  // A ratio, so whatever gain the encoder and mixer add to both tones cancels out.
  EXPECT_NEAR(high.amplitude / low.amplitude, 0.5, 0.05) << "volume 0.5 against 1.0";
  EXPECT_GT(stereo.amplitude, 0.1) << "the stereo track is missing or silent";
  EXPECT_NEAR(stereo.crossingsPerSecond, 660, 660 * 0.03);
  EXPECT_GT(stereo.windows * window, 0.8);
}

TEST(BackgroundMusic, VolumeIsClampedToZeroToOne) {
  host::BackgroundMusic* music = host::BackgroundMusic::getInstance();
  EXPECT_FLOAT_EQ(music->getVolume(), 1.f);
  // Each pair is the value set and the value read back; NaN must end as 0 and not slip through the
  // comparisons.
  const float cases[][2] = {{0.25f, 0.25f}, {1.5f, 1.f}, {-0.5f, 0.f}, {NAN, 0.f}, {0.f, 0.f}};
  for (const auto& c : cases) {
    music->setVolume(c[0]);
    EXPECT_FLOAT_EQ(music->getVolume(), c[1]) << c[0];
  }
  music->stop();  // nothing playing: no effect
  music->pause();
  music->resume();
  EXPECT_FALSE(music->isPlaying());
  host::BackgroundMusic::destroyInstance();
}

}  // namespace
