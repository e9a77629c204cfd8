/*
 * Steps a cross-fade between two background tracks, one level change per Update. FadeInStream only
 * records the request; fadeOutCurrentTrack then lowers mFadeLevel to 0, stops the music and has
 * startFadeIn play the next track, after which fadeInNextTrackAfterFadeOut raises the same
 * mFadeLevel to the target. The two flags choose the phase, so a request has no effect until
 * Update is called.
 */
#include "KivoRavez/sound/MusicManager.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/AutoCrit.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/audio/MAudio.h"

namespace Kivo {

MusicManager::MusicManager() { initFading(); }

void MusicManager::initFading() {
  mFadingOut = mFadingIn = false;
  mFadeLevel = 0;
  mFadeStep = 0;
  mTargetVolume = 100;
  mNextTrack.clear();
  mStartValue = 0;
}

void MusicManager::FadeInStream(int id, int, double speed, bool flag) {
  PlayStream(id, !flag, static_cast<float>(speed));
}

void MusicManager::FadeOutAll(bool, double) {
  AutoCrit lock(mMutex);
  // A cross-fade under way would start its next track after the stop.
  mFadingOut = mFadingIn = false;
  MMusic::stopBGMusic();
}

void MusicManager::ReserveStreamID(unsigned id) {
  AutoCrit lock(mMutex);
  mReserved.insert(id);
}

void MusicManager::FreeReservedStreamID(unsigned id) {
  AutoCrit lock(mMutex);
  mReserved.erase(id);
}

bool MusicManager::IsReserved(unsigned id) {
  AutoCrit lock(mMutex);
  return mReserved.count(id) != 0;
}

void MusicManager::ReleaseStreams() {
  for (int id = 0; id <= 255; ++id) ReleaseStream(id);
}

void MusicManager::FadeInStream(const KivoString& track, float step, float volume, float start) {
  mFadingOut = true;
  // A step of 0 would never get anywhere: the fade then takes one update.
  mFadeStep = step > 0 ? step : 100.f;
  mTargetVolume = volume * 100.f;
  // Written as a negated range so that NaN also ends up at 100. A volume of 0.5 gives 50; 1.5
  // gives 150 and so 100.
  if (!(mTargetVolume >= 0 && mTargetVolume <= 100)) mTargetVolume = 100;
  // The fade-out starts from the level the previous request aimed at. Before the first request
  // that is 0, so the next Update goes straight to the new track.
  mFadeLevel = mMusicLevel;
  mMusicLevel = mTargetVolume;
  mNextTrack = track;
  mStartValue = start;
}

void MusicManager::apply(float level) {
  if (gKivoAppBase && gKivoAppBase->GetMusicVolume() == 0) return;
  // A step that overshoots stays within the volume scale.
  if (level < 0) level = 0;
  if (level > 100) level = 100;
  MMusic::setBGMusicVolume(static_cast<float>(static_cast<int>(level)));
}

void MusicManager::Update(float) {
  AutoCrit lock(mMutex);
  // Tested first because FadeInStream leaves mFadingIn set: a request made during a fade-in must
  // begin by fading out.
  if (mFadingOut)
    fadeOutCurrentTrack();
  else if (mFadingIn)
    fadeInNextTrackAfterFadeOut();
}

void MusicManager::fadeOutCurrentTrack() {
  apply(mFadeLevel);
  if (mFadeLevel <= 0) {
    MMusic::stopBGMusic();
    mFadeLevel = 0;
    startFadeIn();
  } else {
    mFadeLevel -= mFadeStep;
  }
}

void MusicManager::startFadeIn() {
  mFadingOut = false;
  mFadingIn = true;
  MMusic::playBGMusic(KivoStringToString(mNextTrack).c_str(), mTargetVolume, mStartValue);
  mStartValue = 0;
}

void MusicManager::fadeInNextTrackAfterFadeOut() {
  apply(mFadeLevel);
  // With target 50 and step 20 this sees 0, 20, 40 and 60; stopFading then sets exactly 50.
  if (mFadeLevel >= mTargetVolume)
    stopFading();
  else
    mFadeLevel += mFadeStep;
}

void MusicManager::stopFading() {
  mFadingOut = mFadingIn = false;
  apply(mTargetVolume);
}

}  // namespace Kivo
