// The loaded sound effects, addressed by a small id, with the services the
// engine's sounds lack: delayed plays, a second sample after a first one
// ends, loops with fades, and release once a sample has stopped. Time is
// counted in updates: the application calls Update once a frame.
//
// An invalid call writes one warning line and does nothing else.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "KivoRavez/util/KivoString.h"
#include "halvex/core/MMutex.h"

class MAudio;

namespace Kivo {

class MusicSoundBase {
 public:
  MusicSoundBase();
  virtual void Update(float seconds) = 0;

  // 0..100 for every sound effect; outside that range a warning.
  void SetGlobalSoundVolume(int volume);
  void SuspendAll();
  void ResumeAll();
  void CleanupAll() {}

 protected:
  ~MusicSoundBase();

 private:
  std::unique_ptr<MAudio> mSound;
};

class SoundManager : public MusicSoundBase {
 public:
  static constexpr int kMaxSamples = 1024;

  struct ChainedSamples {
    int first;
    int second;
    unsigned delay;
    MAudio* firstSound;
  };

  SoundManager();
  virtual ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  void Update(float seconds) override;

  // Tries the name, then name + ".ogg", then name + ".wav".
  virtual bool LoadSample(int id, const KivoString& name, int volume);
  // The id already holding this name, else a load into the highest free id;
  // -1 when nothing loads or no id is free.
  virtual int LoadSample(const KivoString& name, int volume);
  virtual void ReleaseSamples();
  virtual void ReleaseSample(int id);
  virtual void PlaySample(int id);
  // Plays only when the sample has not started within the last `gap`
  // updates (with 0: not twice in one update).
  virtual void PlaySample(int id, unsigned gap);
  // Starts the sample in the (updates + 1)-th update from now.
  virtual void PlaySampleDelayed(int id, unsigned updates);
  virtual void SetSampleVolume(int id, int volume);
  virtual void IncSampleVolume(int id, int change);
  virtual int GetInitialSampleVolume(int id);
  virtual int GetCurrentSampleVolume(int id);
  // Plays the first now and the second `delay` updates after the first has
  // ended; a delay of 0 counts as 1.
  virtual void PlaySamplesChained(int first, int second, unsigned delay);
  virtual void StopSample(int id);
  virtual void StopAllSamples();
  virtual int GetFreeSampleId();
  virtual void PauseSample(int id, bool pause);
  virtual bool IsSamplePlaying(int id);
  // Keeps the sample sounding, fading in from 0 by `speed` per update (0:
  // at once at its current volume).
  virtual void LoopSample(int id, float speed);
  virtual void StopLoopingSample(int id);
  virtual void StopAllLoopingSample();
  // Nests: only the last unmute restores the loops' volumes.
  virtual void MuteLoopingSamples(bool mute);
  // Fades the loop out by `speed` per update and ends it; 0 ends it at once.
  virtual void FadeOutLoopingSample(int id, float speed);

  // The sound in the slot, or null while it is free.
  MAudio* GetSampleSound(int id);
  KivoString GetSampleName(int id);
  bool IsSampleLooping(int id);

  // Ids to release once they no longer play; the game's sound system
  // appends to it directly.
  std::vector<int> mSamplesToRelease;

 private:
  struct Slot {
    std::unique_ptr<MAudio> sound;
    KivoString name;
    int initialVolume = 0;
    float fadeLevel = 0;
    int currentVolume = 0;
  };
  struct Loop {
    MAudio* sound;
    float speed;
  };

  // The slot of a valid, loaded id; else the warning for `operation`.
  Slot* Loaded(int id, const char* operation);
  void Fire(int id);

  Slot mSlots[kMaxSamples];
  std::map<int, unsigned> mPlayStamps;
  std::vector<std::pair<int, unsigned>> mDelayed;
  std::vector<ChainedSamples> mChains;
  std::map<int, Loop> mLooping;
  unsigned mUpdateCount = 0;
  int mMuteDepth = 0;
  MMutex mMutex;
};

}  // namespace Kivo
