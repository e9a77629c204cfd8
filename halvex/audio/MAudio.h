// Sound effects through OpenAL and the single background music track through
// the host engine.
//
// An effect is decoded whole (".wav" or ".ogg") into one OpenAL buffer and
// played on up to 16 sources of its own, so that it can sound several times
// at once. Volumes are 0..100 and become gains only at the OpenAL call.
#pragma once

#include <cstddef>
#include <set>
#include <vector>

struct OggVorbis_File;

class MAudioImpl {
 public:
  virtual ~MAudioImpl() {}
  virtual bool loadSFX(const char* path, float volume, bool loop, int sources) = 0;
  virtual void playSFX() = 0;
  virtual void stopSFX() = 0;
  virtual void pauseSFX(bool pause) = 0;
  virtual void freeSFX() = 0;
  virtual bool isSFXPlaying() = 0;
  virtual void setSFXVolume(float volume) = 0;
  virtual float getSFXVolume() = 0;
  virtual int detectFormat(const char* path) = 0;
  virtual void setGlobalVolume(float volume) = 0;
  virtual void cleanup() = 0;
};

class MAudioAL : public MAudioImpl {
 public:
  static constexpr int kMaxSources = 16;
  static constexpr unsigned kNoName = 0xFFFFFFFFu;
  enum { kFormatOgg = 0, kFormatWav = 1, kFormatUnsupported = 2 };

  MAudioAL();
  ~MAudioAL() override;
  MAudioAL(const MAudioAL&) = delete;
  MAudioAL& operator=(const MAudioAL&) = delete;

  bool loadSFX(const char* path, float volume, bool loop, int sources) override;
  // The first source that is not playing; with all of them playing, source 0
  // starts over.
  void playSFX() override;
  void stopSFX() override;
  // Only looping sounds pause; a one-shot sound is stopped instead.
  void pauseSFX(bool pause) override;
  void freeSFX() override;
  bool isSFXPlaying() override;
  // The sources' gain is volume x the global volume, as a whole percentage.
  void setSFXVolume(float volume) override;
  float getSFXVolume() override { return mVolume; }
  int detectFormat(const char* path) override;
  // Shared by every sound; a sound hears it at its next setSFXVolume.
  void setGlobalVolume(float volume) override { sGlobalVolume = volume; }
  void cleanup() override {}

  // Opens the process's OpenAL device and context (shared with the host's
  // music) and sets up the listener; later calls do nothing.
  static bool initializeSystem();
  static const std::set<MAudioAL*>& all() { return sAll; }
  static float getGlobalVolume() { return sGlobalVolume; }

  // The PCM decoders; false for a file they cannot take. Public for the
  // format's own tests.
  bool initAsWAV(const unsigned char* bytes, size_t size, std::vector<unsigned char>& pcm);
  bool initAsOGG(const unsigned char* bytes, size_t size, std::vector<unsigned char>& pcm);
  int getFormat() const { return mFormat; }
  int getRate() const { return mRate; }
  int getSourceCount() const { return mSourceCount; }
  bool isLoaded() const { return mLoaded; }
  bool isPaused() const { return mPaused; }

  // The memory stream the Vorbis decoder reads, over the encoded bytes.
  struct MemoryStream {
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
  };

 private:
  MemoryStream mStream;
  int mFormat = 0;
  int mRate = 0;
  int mSourceCount = 0;
  unsigned mBuffer = kNoName;
  unsigned mSources[kMaxSources];
  bool mPauseMarks[kMaxSources] = {};
  OggVorbis_File* mVorbis = nullptr;
  float mVolume = 100.f;
  bool mPaused = false;
  bool mLoaded = false;
  bool mLooping = false;

  static std::set<MAudioAL*> sAll;
  static float sGlobalVolume;
  static bool sSystemReady;
};

class MAudio {
 public:
  MAudio();
  virtual ~MAudio();
  MAudio(const MAudio&) = delete;
  MAudio& operator=(const MAudio&) = delete;

  bool loadSFX(const char* path, float volume, bool loop, int sources);
  void playSFX();
  void stopSFX();
  void pauseSFX(bool pause);
  void freeSFX();
  bool isSFXPlaying();
  void setSFXVolume(float volume);
  float getSFXVolume();
  int detectFormat(const char* path);
  void setGlobalVolume(float volume);

  // Pause, respectively resume, every sound there is (the game without and
  // with focus again).
  static void suspendSFX();
  static void resumeSFX();

 private:
  MAudioImpl* mImpl;
};

// The music track is the host's: only its volume is kept here.
class MMusicCD {
 public:
  static float sVolume;
};

class MMusic {
 public:
  // Replaces whatever plays by the file, looping. The two numbers are not
  // used on this platform.
  static void playBGMusic(const char* path, float a, float b);
  static void stopBGMusic();
  static void setBGMusicVolume(float volume);
  static float getBGMusicVolume();
};
