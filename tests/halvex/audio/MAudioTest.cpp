/*
 * Checks sound effects by ear and by state: some cases record OpenAL Soft's output to a WAV file
 * and measure its level in 10 ms windows, others ask the objects what they do under the null
 * output or without a device. Each case does its audio work in a child process, and there the
 * driver settings must be in place before the first load opens the device. A recorded case opens,
 * plays with silence between sounds, and then finish() closes the device and cuts the recording
 * into runs of sounding windows. The decoders are also called directly, on WAV bytes built in
 * memory and on Ogg files made by command-line tools.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "halvex/audio/MAudio.h"
#include "host/Audio.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavCapture.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

constexpr int kRate = 44100;
constexpr long kBytesPerSecond = kRate * 2;  // the writer's mono 16-bit output

// Polls every 5 ms for at least 10 s in all. The last query is the result, so a sound that never
// ends returns false instead of hanging the case.
bool waitUntilQuiet(MAudio& sound) {
  for (int i = 0; i < 2000 && sound.isSFXPlaying(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !sound.isSFXPlaying();
}

// Runs of windows that sound, each as the levels of its windows.
std::vector<std::vector<float>> soundingRuns(const std::vector<float>& levels) {
  std::vector<std::vector<float>> runs;
  bool in = false;
  for (float l : levels) {
    // Windows at or below 0.01 count as silence. Levels 0, 0.4, 0.4, 0, 0.1 give two runs, {0.4,
    // 0.4} and {0.1}. A run is opened on the step from silence to sound, so back() has a run to
    // add to.
    const bool sounding = l > 0.01f;
    if (sounding && !in) runs.emplace_back();
    if (sounding) runs.back().push_back(l);
    in = sounding;
  }
  return runs;
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values: 1, 2, 3,
// 4 gives 3. The median keeps the partly filled windows at a run's ends from pulling the level
// down.
float median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One recording per child process: OpenAL Soft reads its configuration once.
class RecordedAudio : public ::testing::Test {
 protected:
  // Has to come before the first load. The limiter and dither are off because either would change
  // the levels being measured.
  void open() {
    wav_ = dir_.file("out.wav");
    ASSERT_TRUE(testsupport::useWaveWriter(dir_.file("alsoft.conf"), wav_, "mono",
                                           "output-limiter=false\ndither=false\n"));
  }
  // A little silence, then the device closes and the file is complete.
  std::vector<std::vector<float>> finish() {
    // A twentieth of 88200 bytes is 4410, or 50 ms of sound.
    EXPECT_TRUE(testsupport::waitForOutput(wav_, testsupport::fileSize(wav_) + kBytesPerSecond / 20));
    host::AudioDevice::release();
    testsupport::Wav wav;
    std::string why;
    EXPECT_TRUE(testsupport::readWav(wav_, wav, why)) << why;
    EXPECT_EQ(wav.rate, kRate);
    // 441 samples make a window of 10 ms, so a run's size divided by 100 is its length in seconds.
    return soundingRuns(testsupport::windowLevels(wav, kRate / 100));
  }
  // Five windows of silence, enough to keep two sounds in separate runs.
  void pause() {
    ASSERT_TRUE(testsupport::waitForOutput(wav_, testsupport::fileSize(wav_) + kBytesPerSecond / 20));
  }
  std::string sound(const std::string& name, const std::string& bytes) {
    std::string path = dir_.file(name);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(writeFile(path, bytes));
    return path;
  }

  TempDir dir_;
  std::string wav_;
};

TEST_F(RecordedAudio, TheLevelIsTheVolumeTimesTheGlobalVolume) {
  testsupport::inChild([&] {
    open();
    const std::string path = sound("level.wav", testsupport::dcWav(kRate, 0.4f, 0.25f));
    MAudio full, half, third;
    ASSERT_TRUE(full.loadSFX(path.c_str(), 100, false, 1));
    ASSERT_TRUE(host::AudioDevice::isOpen()) << "the wave writer did not open";
    ASSERT_TRUE(half.loadSFX(path.c_str(), 100, false, 1));
    ASSERT_TRUE(third.loadSFX(path.c_str(), 100, false, 1));
    // The global volume is shared although it is set through one object: third never sets it and
    // still plays at 33 * 50 / 100 = 16.5, cut to 16. full keeps the level it was loaded with, as
    // its own volume is not set again afterwards.
    half.setGlobalVolume(50);
    half.setSFXVolume(50);   // 25
    third.setSFXVolume(33);  // 16
    // The getter gives the sound's own volume, not the level after the global one.
    EXPECT_FLOAT_EQ(third.getSFXVolume(), 33);

    // One at a time, so that the runs in the recording come in this order.
    for (MAudio* s : {&full, &half, &third}) {
      s->playSFX();
      ASSERT_TRUE(waitUntilQuiet(*s));
      pause();
    }
    for (MAudio* s : {&full, &half, &third}) s->freeSFX();
    half.setGlobalVolume(100);

    auto runs = finish();
    ASSERT_EQ(runs.size(), 3u);
    // The other two are measured against this run, which takes any constant gain of the output out
    // of the comparison.
    const float reference = median(runs[0]);
    EXPECT_NEAR(reference, 0.4f, 0.02f) << "full volume under a full global volume";
    EXPECT_NEAR(median(runs[1]) / reference, 0.25f, 0.01f) << "50 under a global 50";
    EXPECT_NEAR(median(runs[2]) / reference, 0.16f, 0.01f) << "33 under 50 is level 16";
    // A quarter of a second is 25 windows, give or take three.
    for (const auto& run : runs) EXPECT_NEAR(run.size() / 100.0, 0.25, 0.03) << "run length";
  });
}

TEST_F(RecordedAudio, ThreeSourcesOverlapAndAFourthPlayRestartsTheFirst) {
  testsupport::inChild([&] {
    open();
    const std::string path = sound("one.wav", testsupport::dcWav(kRate, 0.2f, 1.0f));
    MAudio s;
    ASSERT_TRUE(s.loadSFX(path.c_str(), 100, false, 3));
    for (int i = 0; i < 3; ++i) s.playSFX();
    // Once the three are well on, the fourth play takes source 0 back to the
    // start; the other two end on time and source 0 sounds on alone.
    ASSERT_TRUE(testsupport::waitForOutput(wav_, testsupport::fileSize(wav_) + kBytesPerSecond / 5));
    // The restart falls about 0.2 s in, so source 0 ends near 1.2 s and the other two near 1.0 s.
    // That leaves some 20 windows in which it sounds alone.
    ASSERT_TRUE(s.isSFXPlaying());
    s.playSFX();
    ASSERT_TRUE(waitUntilQuiet(s));
    s.freeSFX();

    auto runs = finish();
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<float>& run = runs[0];
    const float top = *std::max_element(run.begin(), run.end());
    // Each copy adds 0.2, so a fourth source would show as 0.8.
    EXPECT_NEAR(top, 0.6f, 0.03f) << "three copies at once, never four";
    int together = 0, alone = 0;
    for (size_t i = 0; i < run.size(); ++i) {
      if (run[i] > 0.55f) ++together;
      // Counts only after the three were heard together, so that a staggered start at one copy's
      // level is not taken for the end.
      if (run[i] > 0.15f && run[i] < 0.25f && together > 0) ++alone;
    }
    EXPECT_GE(together, 95) << "the three play side by side for their whole length";
    EXPECT_GE(alone, 10) << "the restarted source outlasts the other two";
    // The whole run is the first second plus the time source 0 went on alone.
    EXPECT_NEAR(run.size() / 100.0, 1.0 + alone / 100.0, 0.03);
  });
}

// Without a recording: OpenAL Soft's null output.
class Sounds : public ::testing::Test {
 protected:
  // The null driver throws the samples away but still lets time pass for the sources, so the
  // playing state can be tested without hardware.
  void useNullOutput() { setenv("ALSOFT_DRIVERS", "null", 1); }
  std::string sound(const std::string& name, const std::string& bytes) {
    std::string path = dir_.file(name);
    EXPECT_TRUE(writeFile(path, bytes));
    return path;
  }
  // Long enough not to end by itself while a case runs.
  std::string longSound(const std::string& name) {
    return sound(name, testsupport::dcWav(8000, 0.1f, 20.f));
  }
  TempDir dir_;
};

TEST_F(Sounds, LoadingClampsSourcesAndVolumeAndRefusesOtherNames) {
  testsupport::inChild([&] {
    useNullOutput();
    const std::string wav = testsupport::dcWav(8000, 0.1f, 0.1f);
    const std::string good = sound("tone.wav", wav);
    // Sources are held to 0 to 16 and the volume to 0 to 100. A load asking for -1 sources
    // succeeds and keeps none.
    struct {
      int sources;
      float volume;
      int keptSources;
      float keptVolume;
    } loads[] = {{20, 100, 16, 100}, {-1, 50, 0, 50}, {3, 150, 3, 100}, {1, -5, 1, 0}};
    for (const auto& c : loads) {
      MAudioAL s;
      ASSERT_TRUE(s.loadSFX(good.c_str(), c.volume, false, c.sources)) << c.sources;
      EXPECT_EQ(s.getSourceCount(), c.keptSources) << c.sources;
      EXPECT_FLOAT_EQ(s.getSFXVolume(), c.keptVolume) << c.volume;
      s.playSFX();
      // Volume does not enter into it: the last row plays at 0 and still counts as playing.
      EXPECT_EQ(s.isSFXPlaying(), c.keptSources > 0) << "a sound without sources never sounds";
      s.freeSFX();
      EXPECT_FALSE(s.isLoaded());
      EXPECT_EQ(s.getSourceCount(), 0);
    }

    // The same WAV bytes under names that are not ".wav" or ".ogg".
    const std::string refused[] = {sound("tone.mp3", wav), sound("tone", wav),
                                   sound("tone.WAV", wav), dir_.file("missing.wav")};
    // The name alone decides, in lower case, before the content matters. The last one has a good
    // name but no file.
    for (const std::string& path : refused) {
      MAudio s;
      EXPECT_FALSE(s.loadSFX(path.c_str(), 100, false, 1)) << path;
      EXPECT_FALSE(s.isSFXPlaying());
    }
    // Only the end of the whole path counts, so "a.ogg.txt" and "dir.wav/a" are 2, the answer for
    // neither format.
    struct {
      const char* path;
      int format;
    } formats[] = {{"a.ogg", 0}, {"a.wav", 1}, {"a.ogg.txt", 2}, {"dir.wav/a", 2}, {"", 2}};
    MAudio probe;
    for (const auto& f : formats) EXPECT_EQ(probe.detectFormat(f.path), f.format) << f.path;
  });
}

TEST_F(Sounds, PausingStopsOneShotsAndResumesLoops) {
  testsupport::inChild([&] {
    useNullOutput();
    MAudio once, loop;
    ASSERT_TRUE(once.loadSFX(longSound("once.wav").c_str(), 100, false, 2));
    ASSERT_TRUE(loop.loadSFX(longSound("loop.wav").c_str(), 100, true, 2));
    once.playSFX();
    loop.playSFX();
    ASSERT_TRUE(once.isSFXPlaying());
    ASSERT_TRUE(loop.isSFXPlaying());

    // Static, so it reaches both sounds at once.
    MAudio::suspendSFX();
    EXPECT_FALSE(once.isSFXPlaying());
    EXPECT_FALSE(loop.isSFXPlaying());
    MAudio::resumeSFX();
    EXPECT_FALSE(once.isSFXPlaying()) << "a one-shot sound is stopped, not paused";
    EXPECT_TRUE(loop.isSFXPlaying()) << "a looping sound goes on";

    loop.pauseSFX(true);
    loop.pauseSFX(true);  // already paused: the marks stay
    // If the second pause had marked the sources afresh, it would have found none playing and this
    // resume would start nothing.
    loop.pauseSFX(false);
    EXPECT_TRUE(loop.isSFXPlaying());
    loop.pauseSFX(true);
    loop.stopSFX();
    loop.pauseSFX(false);
    EXPECT_FALSE(loop.isSFXPlaying()) << "a stop forgets the pause";
  });
}

// Lowest byte first, as RIFF stores its sizes: 1000 gives E8 03 00 00.
std::string le32(uint32_t v) {
  std::string b;
  for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  return b;
}

TEST_F(Sounds, WavChunksAreWalkedWithinTheFile) {
  testsupport::inChild([&] {
    useNullOutput();
    const std::string pcm("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const std::string mono16 = testsupport::pcmWav(22050, 1, 16, pcm);
    // The RIFF size sits at offset 4. The string is taken by value, so mono16 stays as it was for
    // the other cases.
    auto withRiffSize = [](std::string b, uint32_t size) { return b.replace(4, 4, le32(size)); };
    // A chunk before "fmt " that the walk has to step over.
    std::string listFirst = mono16;
    // Offset 12 is just behind "WAVE". The chunk's length is odd and no pad byte follows, so the
    // walk has to step exactly 3 bytes to find "fmt ".
    listFirst.insert(12, "LIST" + le32(3) + "abc");
    listFirst = withRiffSize(listFirst, static_cast<uint32_t>(listFirst.size() - 8));
    std::string longData = mono16;
    // The data chunk's size is at 12 + 8 + 16 + 4 = 40. The decoder should return the 8 bytes that
    // are there.
    longData.replace(40, 4, le32(1000));  // claims more than the file has
    std::string hugeChunk = mono16;
    // Added to a 32-bit position this size would wrap round to a place inside the file.
    hugeChunk.insert(12, "junk" + le32(0xFFFFFFFFu));
    // Keeps the 12-byte header and the 24-byte "fmt " chunk.
    std::string noData = mono16.substr(0, 36);
    std::string noFormat = "RIFF" + le32(20) + "WAVEdata" + le32(8) + pcm;

    // Rows that fail leave the last two members unused. A RIFF size of 28 ends at byte 28 + 8 =
    // 36, right where the data chunk starts, so the samples behind it must not be found.
    struct {
      const char* name;
      std::string bytes;
      bool ok;
      int format;
      std::string pcm;
    } cases[] = {
        {"mono 16", mono16, true, AL_FORMAT_MONO16, pcm},
        {"stereo 8", testsupport::pcmWav(8000, 2, 8, pcm), true, AL_FORMAT_STEREO8, pcm},
        {"mono 8", testsupport::pcmWav(8000, 1, 8, pcm), true, AL_FORMAT_MONO8, pcm},
        {"mono 24 counts as 16", testsupport::pcmWav(8000, 1, 24, pcm), true, AL_FORMAT_MONO16, pcm},
        {"six channels count as stereo", testsupport::pcmWav(8000, 6, 16, pcm), true,
         AL_FORMAT_STEREO16, pcm},
        {"a chunk to step over", listFirst, true, AL_FORMAT_MONO16, pcm},
        {"data longer than the file", longData, true, AL_FORMAT_MONO16, pcm},
        {"RIFF ends before the data", withRiffSize(mono16, 28), false, 0, ""},
        {"a chunk past the end", hugeChunk, false, 0, ""},
        {"no data", noData, false, 0, ""},
        {"no format", noFormat, false, 0, ""},
        {"not RIFF", "RIFX" + mono16.substr(4), false, 0, ""},
        {"not WAVE", mono16.substr(0, 8) + "AVI " + mono16.substr(12), false, 0, ""},
        {"too short", "RIFF", false, 0, ""},
    };
    for (const auto& c : cases) {
      MAudioAL s;
      std::vector<unsigned char> out;
      const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
      EXPECT_EQ(s.initAsWAV(bytes, c.bytes.size(), out), c.ok) << c.name;
      if (!c.ok) continue;
      EXPECT_EQ(s.getFormat(), c.format) << c.name;
      EXPECT_EQ(std::string(out.begin(), out.end()), c.pcm) << c.name;
      // The same bytes must also load as a file.
      const std::string path = sound("case.wav", c.bytes);
      EXPECT_TRUE(s.loadSFX(path.c_str(), 100, false, 1)) << c.name;
    }
  });
}

TEST_F(Sounds, OggIsDecodedWhole) {
  testsupport::inChild([&] {
    useNullOutput();
    for (int channels : {1, 2}) {
      const std::string raw = dir_.file("t.wav"), ogg = dir_.file("t.ogg");
      // Needs sox and oggenc on the path. Without them the case fails at the command below.
      const std::string cmd = "sox -n -r 44100 -c " + std::to_string(channels) + " -b 16 " +
                              testsupport::shellQuote(raw) + " synth 0.5 sine 440 vol 0.5" +
                              " && oggenc -Q -o " + testsupport::shellQuote(ogg) + " " +
                              testsupport::shellQuote(raw);
      ASSERT_EQ(testsupport::run(cmd), 0) << cmd;
      const std::string bytes = testsupport::readFile(ogg);
      MAudioAL s;
      std::vector<unsigned char> pcm;
      ASSERT_TRUE(s.initAsOGG(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), pcm));
      EXPECT_EQ(s.getFormat(), channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
      EXPECT_EQ(s.getRate(), 44100);
      // Half a second is 22050 frames of 2 bytes a channel: 44100 bytes in mono, 88200 in stereo.
      EXPECT_EQ(pcm.size(), 22050u * 2 * channels) << "every sample, in pieces";
      EXPECT_TRUE(s.loadSFX(ogg.c_str(), 100, false, 1));
    }
    MAudioAL s;
    std::vector<unsigned char> pcm;
    // Starts with Ogg's page mark, so recognizing the mark alone is not enough to pass.
    const std::string garbage = "OggS and then nothing of use";
    EXPECT_FALSE(s.initAsOGG(reinterpret_cast<const unsigned char*>(garbage.data()), garbage.size(), pcm));
    EXPECT_FALSE(s.loadSFX(sound("bad.ogg", garbage).c_str(), 100, false, 1));
  });
}

}  // namespace

namespace {

TEST(SoundsWithoutADevice, LoadButStaySilentAndAskForTheDeviceOnce) {
  TempDir dir;
  const std::string path = dir.file("a.wav");
  ASSERT_TRUE(writeFile(path, testsupport::dcWav(8000, 0.1f, 0.1f)));
  testsupport::inChild([&] {
    // OpenAL Soft has no driver of this name, so opening a device fails.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    testsupport::LogCapture log;
    MAudio a, b;
    // A good file loads, so content loading goes on without audio.
    EXPECT_TRUE(a.loadSFX(path.c_str(), 100, false, 1));
    EXPECT_TRUE(b.loadSFX(path.c_str(), 100, true, 4));
    // Having no device does not hide a missing file.
    EXPECT_FALSE(a.loadSFX(dir.file("none.wav").c_str(), 100, false, 1));
    a.playSFX();
    b.playSFX();
    b.pauseSFX(true);
    b.pauseSFX(false);
    a.setSFXVolume(50);
    EXPECT_FALSE(a.isSFXPlaying());
    EXPECT_FALSE(b.isSFXPlaying());
    a.freeSFX();
    b.freeSFX();
    // Two sounds are loaded and played, yet the missing device may be logged only once.
    int asked = 0;
    for (const std::string& line : log.lines()) asked += line.find("no OpenAL device") != std::string::npos;
    EXPECT_EQ(asked, 1);
  });
}

}  // namespace
