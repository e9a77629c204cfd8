/*
 * Plays sound effects from slots indexed by sample id, each owning its MAudio object. LoadSample
 * fills a slot and ReleaseSample empties it, taking along the loops and chains that point to its
 * sound. Delayed plays, chains, pending releases and loops are advanced by Update, so delays, gaps
 * and fade speeds count Update calls, not seconds. Methods that hold mMutex call others that take
 * it again, such as Update calling ReleaseSample, so the mutex must let its holder re-enter.
 */
#include "KivoRavez/sound/SoundManager.h"

#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/AutoCrit.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/audio/MAudio.h"
#include "halvex/core/MPTK.h"

namespace Kivo {
namespace {

const char* const kInvalidId = "Invalid sample ID.";
const char* const kNoSound = "No sound instance for specified sample ID.";

void Warn(const char* operation, const char* text) {
  MPTK::logMessage("Kivo::SoundManager::%s: WARNING : %s", operation, text);
}

int ClampVolume(int volume) { return std::min(std::max(volume, 0), 100); }

}  // namespace

// --- MusicSoundBase ---

MusicSoundBase::MusicSoundBase() : mSound(new MAudio) {}

MusicSoundBase::~MusicSoundBase() = default;

void MusicSoundBase::SetGlobalSoundVolume(int volume) {
  // Out-of-range values are refused and the old volume stays, unlike sample volumes, which are
  // clamped.
  if (volume < 0 || volume > 100) {
    MPTK::logMessage("Kivo::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume.");
    return;
  }
  mSound->setGlobalVolume(static_cast<float>(volume));
}

void MusicSoundBase::SuspendAll() { MAudio::suspendSFX(); }

void MusicSoundBase::ResumeAll() { MAudio::resumeSFX(); }

// --- SoundManager ---

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() { ReleaseSamples(); }

// Common check for methods that need a loaded sample. Null means the id is out of range or its
// slot is empty, and the warning already logged names the operation passed in, so callers just
// return.
SoundManager::Slot* SoundManager::Loaded(int id, const char* operation) {
  if (id < 0 || id >= kMaxSamples) {
    Warn(operation, kInvalidId);
    return nullptr;
  }
  Slot& slot = mSlots[id];
  if (!slot.sound) {
    Warn(operation, kNoSound);
    return nullptr;
  }
  return &slot;
}

bool SoundManager::LoadSample(int id, const KivoString& name, int volume) {
  if (id < 0 || id >= kMaxSamples) {
    Warn("LoadSample", kInvalidId);
    return false;
  }
  volume = ClampVolume(volume);
  // Whatever the slot held goes first, with its loops and chains. A load that fails below
  // therefore leaves the slot empty; the earlier sample does not come back.
  ReleaseSample(id);
  AutoCrit lock(mMutex);
  Slot& slot = mSlots[id];
  slot.sound.reset(new MAudio);
  MAudio::resumeSFX();
  const std::string narrow = WStringToString(name);
  bool loaded = false;
  // The name is tried as given, then with each suffix, and the first that loads wins: "shot" tries
  // "shot", "shot.ogg", "shot.wav".
  for (const char* suffix : {"", ".ogg", ".wav"}) {
    loaded = slot.sound->loadSFX((narrow + suffix).c_str(), static_cast<float>(volume), false, 1);
    if (loaded) break;
  }
  // Undoes the resume above when the application has no focus. It comes before the failure return
  // so that a failed load is covered too.
  if (gKivoAppBase && !gKivoAppBase->HasFocus()) MAudio::suspendSFX();
  if (!loaded) {
    slot.sound.reset();
    return false;
  }
  slot.name = name;
  slot.initialVolume = slot.currentVolume = volume;
  return true;
}

int SoundManager::LoadSample(const KivoString& name, int volume) {
  // Free slots have empty names: an empty name would "find" one.
  if (name.empty()) {
    MPTK::logMessage("Kivo::SoundManager::LoadSample: WARNING : Empty sample name.");
    return -1;
  }
  // Held across the search, the choice of a free slot and the load, so that no other thread
  // holding this lock can take the same slot in between.
  AutoCrit lock(mMutex);
  // A sample already loaded under this name is shared: its id is returned and the volume argument
  // is ignored.
  for (int id = 0; id < kMaxSamples; ++id)
    if (mSlots[id].sound && mSlots[id].name == name) return id;
  const int id = GetFreeSampleId();
  if (id < 0 || !LoadSample(id, name, volume)) return -1;
  return id;
}

// Searches from the highest id down and answers -1 when all slots are taken. The slot is not
// reserved: it counts as free until LoadSample gives it a sound.
int SoundManager::GetFreeSampleId() {
  AutoCrit lock(mMutex);
  for (int id = kMaxSamples - 1; id >= 0; --id)
    if (!mSlots[id].sound) return id;
  return -1;
}

void SoundManager::ReleaseSample(int id) {
  if (id < 0 || id >= kMaxSamples) return;
  AutoCrit lock(mMutex);
  Slot& slot = mSlots[id];
  if (slot.sound) {
    MAudio* sound = slot.sound.get();
    // Loops and chains hold the sound object: they go with it.
    mLooping.erase(id);
    mChains.erase(std::remove_if(mChains.begin(), mChains.end(),
                                 [sound](const ChainedSamples& c) { return c.firstSound == sound; }),
                  mChains.end());
    sound->stopSFX();
    sound->freeSFX();
    slot.sound.reset();
  }
  slot.name.clear();
  slot.initialVolume = slot.currentVolume = 0;
  slot.fadeLevel = 0;
}

void SoundManager::ReleaseSamples() {
  for (int id = 0; id < kMaxSamples; ++id) ReleaseSample(id);
}

// Plays a sample on behalf of Update, which already holds the lock. A delayed id may have been
// released since it was queued; Loaded then logs a warning and nothing plays.
void SoundManager::Fire(int id) {
  if (Slot* slot = Loaded(id, "Update")) {
    slot->sound->playSFX();
    mPlayStamps[id] = mUpdateCount;
  }
}

void SoundManager::PlaySample(int id) {
  if (Slot* slot = Loaded(id, "PlaySample")) {
    slot->sound->playSFX();
    mPlayStamps[id] = mUpdateCount;
  }
}

void SoundManager::PlaySample(int id, unsigned gap) {
  AutoCrit lock(mMutex);
  Slot* slot = Loaded(id, "PlaySample");
  if (!slot) return;
  auto stamp = mPlayStamps.find(id);
  // With gap 5 and a last play at update 10, calls at updates 10 to 15 are dropped and one at 16
  // plays. A gap of 0 allows one play per update. A dropped call leaves the stamp alone, so
  // repeated calls do not prolong the wait.
  if (stamp != mPlayStamps.end() && mUpdateCount - stamp->second <= gap) return;
  slot->sound->playSFX();
  mPlayStamps[id] = mUpdateCount;
}

// The id is not checked until the sample is due. A count of 0 plays at the next Update, a count of
// 2 at the third.
void SoundManager::PlaySampleDelayed(int id, unsigned updates) {
  AutoCrit lock(mMutex);
  mDelayed.emplace_back(id, updates);
}

void SoundManager::PlaySamplesChained(int first, int second, unsigned delay) {
  if (first < 0 || first >= kMaxSamples || second < 0 || second >= kMaxSamples) {
    Warn("PlaySamplesChained", kInvalidId);
    return;
  }
  AutoCrit lock(mMutex);
  if (!mSlots[first].sound || !mSlots[second].sound) {
    Warn("PlaySamplesChained", kNoSound);
    return;
  }
  MAudio* sound = mSlots[first].sound.get();
  sound->playSFX();
  // Counted down before it is tested: 0 would first wrap round.
  mChains.push_back(ChainedSamples{first, second, std::max(delay, 1u), sound});
}

void SoundManager::SetSampleVolume(int id, int volume) {
  Slot* slot = Loaded(id, "SetSampleVolume");
  if (!slot) return;
  // The clamped value also becomes the ceiling of a fade-in still running on this sample, which
  // Update compares its level with.
  slot->currentVolume = ClampVolume(volume);
  slot->sound->setSFXVolume(static_cast<float>(slot->currentVolume));
  auto loop = mLooping.find(id);
  if (loop != mLooping.end() && loop->second.sound)
    loop->second.sound->setSFXVolume(static_cast<float>(slot->currentVolume));
}

void SoundManager::IncSampleVolume(int id, int change) {
  AutoCrit lock(mMutex);
  Slot* slot = Loaded(id, "IncSampleVolume");
  if (!slot) return;
  // The sum is clamped, so a change past the end is lost: 90 plus 20 gives 100, and taking 20 off
  // again gives 80.
  SetSampleVolume(id, slot->currentVolume + change);
}

int SoundManager::GetInitialSampleVolume(int id) {
  AutoCrit lock(mMutex);
  Slot* slot = Loaded(id, "GetInitialSampleVolume");
  return slot ? slot->initialVolume : 0;
}

int SoundManager::GetCurrentSampleVolume(int id) {
  AutoCrit lock(mMutex);
  Slot* slot = Loaded(id, "GetCurrentSampleVolume");
  return slot ? slot->currentVolume : 0;
}

// Leaves mLooping alone: while the id is still there, Update fires the sample again once it is not
// playing. StopLoopingSample ends the loop itself.
void SoundManager::StopSample(int id) {
  if (Slot* slot = Loaded(id, "StopSample")) slot->sound->stopSFX();
}

void SoundManager::StopAllSamples() {
  for (int id = kMaxSamples - 1; id >= 0; --id)
    if (mSlots[id].sound) StopSample(id);
}

void SoundManager::PauseSample(int id, bool pause) {
  if (Slot* slot = Loaded(id, "PauseSample")) slot->sound->pauseSFX(pause);
}

bool SoundManager::IsSamplePlaying(int id) {
  AutoCrit lock(mMutex);
  Slot* slot = Loaded(id, "IsSamplePlaying");
  return slot && slot->sound->isSFXPlaying();
}

void SoundManager::LoopSample(int id, float speed) {
  if (id < 0 || id >= kMaxSamples) return;
  AutoCrit lock(mMutex);
  // A second call for a running loop changes nothing, neither restarting the sound nor replacing
  // its fade speed.
  if (mLooping.count(id)) return;
  // The sign of Loop::speed carries the direction, and below 0 means fading out, so a fade-in may
  // not be negative.
  if (speed < 0) {
    MPTK::logMessage("Kivo::SoundManager::LoopSample: WARNING : Fade out speed is < 0.");
    return;
  }
  Slot& slot = mSlots[id];
  if (!slot.sound) {
    Warn("LoopSample", kNoSound);
    return;
  }
  // A speed other than 0 starts silent and lets Update raise the level; 0 starts at the sample's
  // current volume with no fade.
  if (speed != 0) {
    slot.fadeLevel = 0;
    slot.sound->setSFXVolume(0);
  } else {
    slot.sound->setSFXVolume(static_cast<float>(slot.currentVolume));
  }
  slot.sound->playSFX();
  mLooping[id] = Loop{slot.sound.get(), speed};
}

void SoundManager::StopLoopingSample(int id) {
  AutoCrit lock(mMutex);
  auto loop = mLooping.find(id);
  if (loop == mLooping.end()) return;
  if (loop->second.sound) loop->second.sound->stopSFX();
  mLooping.erase(loop);
}

void SoundManager::StopAllLoopingSample() {
  AutoCrit lock(mMutex);
  for (auto& loop : mLooping)
    if (loop.second.sound) loop.second.sound->stopSFX();
  mLooping.clear();
}

void SoundManager::MuteLoopingSamples(bool mute) {
  AutoCrit lock(mMutex);
  // Mutes nest: after two mutes the first unmute only lowers the depth to 1, and the second
  // restores the volumes. The floor of 0 keeps a surplus unmute from cancelling a later mute.
  mMuteDepth = std::max(mMuteDepth + (mute ? 1 : -1), 0);
  if (!mute && mMuteDepth != 0) return;
  for (auto& loop : mLooping) {
    if (!loop.second.sound) continue;
    loop.second.sound->setSFXVolume(mute ? 0.f : static_cast<float>(mSlots[loop.first].currentVolume));
  }
}

void SoundManager::FadeOutLoopingSample(int id, float speed) {
  AutoCrit lock(mMutex);
  auto loop = mLooping.find(id);
  if (loop == mLooping.end()) {
    MPTK::logMessage(
        "Kivo::SoundManager::FadeOutLoopingSample: WARNING : Trying to fade out a not looping "
        "sample.");
    return;
  }
  if (speed < 0) {
    MPTK::logMessage("Kivo::SoundManager::FadeOutLoopingSample: WARNING : Fade out speed is < 0.");
    return;
  }
  // The fade-out starts at the sample's current volume, even if a fade-in had not reached it yet.
  // With volume 80 and speed 0 the stored speed is -81, so the next level is -1, which Update
  // takes as the end.
  mSlots[id].fadeLevel = static_cast<float>(mSlots[id].currentVolume);
  // A speed of 0 would mean "no fade" and the loop would never end: it ends
  // in one step instead.
  loop->second.speed = speed > 0 ? -speed : -(mSlots[id].fadeLevel + 1.f);
}

// The slot keeps ownership: the pointer is dead once the sample is released or its id is loaded
// again.
MAudio* SoundManager::GetSampleSound(int id) {
  if (id < 0 || id >= kMaxSamples) return nullptr;
  AutoCrit lock(mMutex);
  return mSlots[id].sound.get();
}

KivoString SoundManager::GetSampleName(int id) {
  if (id < 0 || id >= kMaxSamples) return KivoString();
  AutoCrit lock(mMutex);
  return mSlots[id].name;
}

bool SoundManager::IsSampleLooping(int id) {
  AutoCrit lock(mMutex);
  return mLooping.count(id) != 0;
}

void SoundManager::Update(float) {
  AutoCrit lock(mMutex);
  // Counted before anything plays, so that samples fired in this pass carry the new number in
  // their stamps.
  ++mUpdateCount;

  for (auto it = mDelayed.begin(); it != mDelayed.end();) {
    if (it->second == 0) {
      const int id = it->first;
      it = mDelayed.erase(it);
      Fire(id);
    } else {
      --it->second;
      ++it;
    }
  }

  for (auto it = mChains.begin(); it != mChains.end();) {
    // The delay runs only while the first sound is silent, because the playing test comes first
    // and skips the decrement. A delay of 3 fires the second sample on the third silent update.
    if (it->firstSound->isSFXPlaying() || --it->delay != 0) {
      ++it;
      continue;
    }
    const int second = it->second;
    it = mChains.erase(it);
    Fire(second);
  }

  for (auto it = mSamplesToRelease.begin(); it != mSamplesToRelease.end();) {
    const int id = *it;
    if (id < 0 || id >= kMaxSamples || !mSlots[id].sound) {
      it = mSamplesToRelease.erase(it);
    } else if (!mSlots[id].sound->isSFXPlaying()) {
      // The entry goes before the sample does. ReleaseSample erases from mLooping and mChains, so
      // this pass must stay outside the loops that walk those two.
      it = mSamplesToRelease.erase(it);
      ReleaseSample(id);
    } else {
      ++it;
    }
  }

  for (auto it = mLooping.begin(); it != mLooping.end(); ++it) {
    const int id = it->first;
    Loop& loop = it->second;
    Slot& slot = mSlots[id];
    if (loop.speed != 0 && loop.sound) {
      // At volume 50 and speed 20 a fade-in gives 20, 40, then 60, cut to 50. Fading out from 50
      // at -20 gives 30, 10, then -10, cut to 0. Landing exactly on 0 or on the volume is not yet
      // the end; the following step is.
      float level = slot.fadeLevel + loop.speed;
      bool over = false, fadedOut = false;
      if (level < 0) {
        level = 0;
        over = fadedOut = true;
      } else if (static_cast<int>(level) > slot.currentVolume) {
        level = static_cast<float>(slot.currentVolume);
        over = true;
      }
      slot.fadeLevel = level;
      loop.sound->setSFXVolume(static_cast<float>(static_cast<int>(level)));
      if (over) {
        if (fadedOut)
          mLooping.erase(it);
        else
          loop.speed = 0;
        // After an erase the iterator is no longer valid, so the walk has to stop; the loops
        // behind this one take their step at the next Update.
        break;
      }
    }
    if (!loop.sound) {
      mLooping.erase(it);
      break;
    }
    // This is what makes a sample loop: once its sound has ended it is played again. Fire leaves
    // mLooping unchanged, so the walk can go on.
    if (!loop.sound->isSFXPlaying()) Fire(id);
  }
}

}  // namespace Kivo
