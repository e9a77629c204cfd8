// The game's one door to sound: named sounds, voices and music tracks from
// "properties/sound.xml", played, stopped and faded by entry name. Short
// sounds go through the framework's sound manager, music through its music
// manager and the engine's background-music volume.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {
class SoundManager;
class XMLElement;
}  // namespace Kivo

// One "Sound" or "Voice" entry.
struct TSoundWrapper {
  int sampleId = -1;  // from the last start; -1 when none
  Kivo::KivoString file;
  float volume = 0;
  float musicDown = 0;
  float musicDownDuration = 0;
};

// One "Music" track.
struct TMusicWrapper {
  Kivo::KivoString name;
  Kivo::KivoString file;
  float volume = 1.0f;  // a fraction of full volume
  bool loop = false;
  Kivo::KivoString next;
};

using TSoundTable = std::map<Kivo::KivoString, std::unique_ptr<TSoundWrapper>>;
using TMusicTable = std::map<Kivo::KivoString, std::unique_ptr<TMusicWrapper>>;

// Reads sound.xml into the two tables; holds them only for one ParseXml.
class TSoundXMLReader {
 public:
  // True when the "SoundAndMusic" end tag was reached.
  bool ParseXml(const Kivo::KivoString& fileName, TSoundTable& sounds, TMusicTable& music);
  void SoundsLoader(const Kivo::XMLElement& element);
  void VoiceLoader(const Kivo::XMLElement& element);
  void MusicLoader(const Kivo::XMLElement& element);

 private:
  void LoadSoundEntry(const Kivo::XMLElement& element, const wchar_t* nameAttribute);

  TSoundTable* mSounds = nullptr;
  TMusicTable* mMusic = nullptr;
};

class TSoundSystem {
 public:
  static TSoundSystem* GetInstance();
  static void Shutdown();

  ~TSoundSystem();
  TSoundSystem(const TSoundSystem&) = delete;
  TSoundSystem& operator=(const TSoundSystem&) = delete;

  void PlaySound(const std::string& name, bool loop);
  void PlaySingleAmbient(const std::string& name, bool loop);
  void StopSound(const std::string& name);
  void KillAllPlayingSound();
  void PlayMusic(const std::string& name);
  void StopMusic();
  void FadeOutAll();
  void FadeIn(const Kivo::KivoString& file, float volume);
  // Starts the end-of-level music fade; true when there is nothing to fade.
  bool FadeOut();
  // One step of that fade; false once it is over.
  bool FadeUpdate(float dt);
  void SetMusicVolume(double volume);
  float getCurrentMusicVolume() const;
  std::string getPlaingMusicName() const;
  void FlushSoundBanks();
  void RegisterSoundXML();

  const TSoundTable& GetSounds() const { return mSounds; }
  const TMusicTable& GetMusic() const { return mMusic; }

 private:
  TSoundSystem();
  TSoundWrapper* FindSound(const std::string& name);

  static TSoundSystem* sInstance;

  TSoundTable mSounds;
  TMusicTable mMusic;
  Kivo::KivoString mCurrentTrack;
  float mCurrentTrackVolume = 100;
  bool mTrackStarted = false;
  Kivo::SoundManager* mSoundManager = nullptr;
  float mFadeTimer = 0;
  bool mFading = false;
};
