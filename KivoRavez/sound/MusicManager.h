// The background music. One track at a time plays through the host engine
// (MMusic); the numbered-stream interface is kept for callers but does
// nothing here. Its one service is the cross-fade: the playing track fades
// to 0 step by step, stops, and the next one starts and fades up.
#pragma once

#include <set>

#include "KivoRavez/util/KivoString.h"
#include "halvex/core/MMutex.h"

class MAudio;

namespace Kivo {

class MusicManager {
 public:
  MusicManager();
  virtual ~MusicManager() {}
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  virtual void SetStreamVolume(int, int) {}
  virtual void IncStreamVolume(int, int) {}
  virtual int GetCurrentStreamVolume(int) { return 0; }
  virtual void StopStream(int) {}
  virtual void PauseStream(int, bool) {}
  virtual bool IsStreamPlaying(int) { return false; }
  virtual void FadeOutStream(int, float) {}
  virtual void FadeInStream(int id, int, double speed, bool flag);
  // Stops the music at once.
  virtual void FadeOutAll(bool, double);
  virtual int GetFreeStreamID() { return 257; }
  virtual MAudio* GetSoundInstance(int) { return nullptr; }
  virtual void ReserveStreamID(unsigned id);
  virtual void FreeReservedStreamID(unsigned id);
  // One step of a running cross-fade.
  virtual void Update(float seconds);

  void PlayStream(int, bool, float) {}
  // Music is not loaded as a resource on this platform.
  int AutoLoadStream(const KivoString&, bool) { return -1; }
  void ReleaseStream(int) {}
  void ReleaseStreams();

  // Fades the playing track out by `step` per update, then plays `track`
  // looping and fades it up to `volume` (0..1; outside, full). A step of 0
  // or less fades in a single update.
  void FadeInStream(const KivoString& track, float step, float volume, float start);

  bool IsFading() const { return mFadingOut || mFadingIn; }
  bool IsReserved(unsigned id);

 private:
  void initFading();
  void fadeOutCurrentTrack();
  void fadeInNextTrackAfterFadeOut();
  void startFadeIn();
  void stopFading();
  void apply(float level);

  std::set<unsigned> mReserved;
  MMutex mMutex;
  float mMusicLevel = 0;
  bool mFadingOut = false;
  bool mFadingIn = false;
  float mFadeLevel = 0;
  float mFadeStep = 0;
  float mTargetVolume = 100;
  KivoString mNextTrack;
  float mStartValue = 0;
};

}  // namespace Kivo
