/*
 * Reads an XML file into two maps keyed by entry name, then turns play and stop calls into lookups
 * in those maps. Starting a sound stores the sound manager's sample id in the entry, and that id
 * is what the stop methods work from later. Music uses no ids: PlayMusic records the track and its
 * volume, then hands the file to the music manager. FadeOut only arms the closing fade; the caller
 * must keep calling FadeUpdate to lower the volume.
 */
#include "game/foundation/sound/TSoundSystem.h"

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLParser.h"
#include "halvex/android/Tools.h"
#include "halvex/audio/MAudio.h"
#include "halvex/core/MPTK.h"

namespace {

// A missing attribute and an empty one both come back as an empty string, which MusicLoader uses
// to tell whether a volume was given.
Kivo::KivoString attribute(const Kivo::XMLElement& element, const wchar_t* name) {
  auto it = element.mAttributeMap.find(name);
  return it == element.mAttributeMap.end() ? Kivo::KivoString() : it->second;
}

float number(const Kivo::XMLElement& element, const wchar_t* name) {
  double value = 0;
  Kivo::StringToDouble(attribute(element, name), &value);
  return static_cast<float>(value);
}

}  // namespace

// The reader borrows both tables for the length of this call. A false result does not mean empty
// tables: entries read before the input ended early stay in them.
bool TSoundXMLReader::ParseXml(const Kivo::KivoString& fileName, TSoundTable& sounds,
                               TMusicTable& music) {
  Kivo::XMLParser parser;
  if (!parser.OpenFile(fileName)) return false;
  mSounds = &sounds;
  mMusic = &music;
  bool ended = false;
  Kivo::XMLElement element;
  while (!ended && parser.NextElement(&element)) {
    if (element.mKind == Kivo::XMLElement::KindStart) {
      if (element.mValue == L"Sound") SoundsLoader(element);
      else if (element.mValue == L"Voice") VoiceLoader(element);
      else if (element.mValue == L"Music") MusicLoader(element);
    } else if (element.mKind == Kivo::XMLElement::KindEnd &&
               element.mValue == L"SoundAndMusic") {
      ended = true;
    }
  }
  mSounds = nullptr;
  mMusic = nullptr;
  return ended;
}

void TSoundXMLReader::SoundsLoader(const Kivo::XMLElement& element) {
  LoadSoundEntry(element, L"id");
}

// Voices share the table with sounds but take their key from another attribute, so a voice and a
// sound with equal keys replace one another and the later one stays.
void TSoundXMLReader::VoiceLoader(const Kivo::XMLElement& element) {
  LoadSoundEntry(element, L"dialog");
}

void TSoundXMLReader::LoadSoundEntry(const Kivo::XMLElement& element,
                                     const wchar_t* nameAttribute) {
  auto entry = std::make_unique<TSoundWrapper>();
  entry->file = attribute(element, L"file");
  entry->volume = number(element, L"volume");
  entry->musicDown = number(element, L"music_down");
  entry->musicDownDuration = number(element, L"md_duration");
  (*mSounds)[attribute(element, nameAttribute)] = std::move(entry);
}

void TSoundXMLReader::MusicLoader(const Kivo::XMLElement& element) {
  auto track = std::make_unique<TMusicWrapper>();
  track->name = attribute(element, L"id");
  track->file = attribute(element, L"file");
  // Read only when present, because number() would turn a missing volume into 0 and overwrite the
  // default of 1.0.
  if (!attribute(element, L"volume").empty()) track->volume = number(element, L"volume");
  // Exact match only: "True" or "yes" loads as not looping.
  track->loop = attribute(element, L"loop") == L"true" || attribute(element, L"loop") == L"1";
  track->next = attribute(element, L"next");
  Kivo::KivoString name = track->name;
  (*mMusic)[name] = std::move(track);
}

TSoundSystem* TSoundSystem::sInstance = nullptr;

// The first call builds the instance and parses the XML. After Shutdown, the next call builds a
// new one and reads the file again.
TSoundSystem* TSoundSystem::GetInstance() {
  if (!sInstance) sInstance = new TSoundSystem;
  return sInstance;
}

void TSoundSystem::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

// The sound manager is fetched only here. If there is no app yet, it stays null and this
// instance's sound calls return early, while music calls look up their manager each time.
TSoundSystem::TSoundSystem() {
  RegisterSoundXML();
  if (Kivo::gKivoAppBase) mSoundManager = Kivo::gKivoAppBase->GetSoundManager();
}

TSoundSystem::~TSoundSystem() { FlushSoundBanks(); }

void TSoundSystem::RegisterSoundXML() {
  TSoundXMLReader reader;
  reader.ParseXml(L"properties/sound.xml", mSounds, mMusic);
}

// Destroys the entries and the sample ids in them without stopping anything, so
// KillAllPlayingSound has to run first if samples should fall silent.
void TSoundSystem::FlushSoundBanks() {
  mSounds.clear();
  mMusic.clear();
}

// The table keeps ownership; the pointer is good until the entry is replaced or flushed.
TSoundWrapper* TSoundSystem::FindSound(const std::string& name) {
  auto it = mSounds.find(Kivo::StringToKivoString(name));
  return it == mSounds.end() ? nullptr : it->second.get();
}

void TSoundSystem::PlaySound(const std::string& name, bool loop) {
  TSoundWrapper* entry = FindSound(name);
  if (!entry || !mSoundManager) return;
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->AddSoundName(entry->file);
  const int id = mSoundManager->LoadSample(entry->file, 100);
  if (id == -1) {
    MPTK::logMessage("SOUND NOT FOUND %s", name.c_str());
    return;
  }
  // A sample that is already playing keeps its volume and release state and goes straight to
  // PlaySample.
  if (!mSoundManager->IsSamplePlaying(id)) {
    entry->sampleId = id;
    mSoundManager->SetSampleVolume(id, 80);
    if (loop) {
      mSoundManager->LoopSample(id, 0.0f);
      return;
    }
    // One-shots are handed to the manager's release list. A looped sample has returned above, so
    // it is not listed and runs until it is stopped by its id.
    mSoundManager->mSamplesToRelease.push_back(id);
  }
  mSoundManager->PlaySample(id);
}

void TSoundSystem::PlaySingleAmbient(const std::string& name, bool loop) {
  TSoundWrapper* entry = FindSound(name);
  if (!entry || !mSoundManager) return;
  const int id = mSoundManager->LoadSample(entry->file, 100);
  if (mSoundManager->IsSamplePlaying(id)) {
    mSoundManager->PlaySample(id);
    return;
  }
  entry->sampleId = id;
  mSoundManager->SetSampleVolume(id, 100);
  if (loop) {
    mSoundManager->LoopSample(id, 0.0f);
  } else {
    mSoundManager->mSamplesToRelease.push_back(id);
    mSoundManager->PlaySample(id, 0u);
  }
}

// The entry does not record whether it was looped, so both stop calls are made. Resetting the id
// makes a second stop do nothing until the next start.
void TSoundSystem::StopSound(const std::string& name) {
  TSoundWrapper* entry = FindSound(name);
  if (!entry || entry->sampleId == -1 || !mSoundManager) return;
  mSoundManager->StopLoopingSample(entry->sampleId);
  mSoundManager->StopSample(entry->sampleId);
  entry->sampleId = -1;
}

void TSoundSystem::KillAllPlayingSound() {
  if (!mSoundManager) return;
  // Id 0 is a sample like any other.
  for (auto& [name, entry] : mSounds) {
    if (entry->sampleId < 0) continue;
    mSoundManager->StopLoopingSample(entry->sampleId);
    mSoundManager->StopSample(entry->sampleId);
    mSoundManager->ReleaseSample(entry->sampleId);
    entry->sampleId = -1;
  }
}

void TSoundSystem::PlayMusic(const std::string& name) {
  auto it = mMusic.find(Kivo::StringToKivoString(name));
  if (it == mMusic.end()) return;
  const TMusicWrapper& track = *it->second;
  mCurrentTrack = it->first;
  mTrackStarted = true;
  // Two scales are kept: a track volume of 0.5 records 50 and fades in to 0.5. Values outside the
  // range, such as 0 or 1.5, fall back to 100 and 1.0.
  const float v = track.volume * 100.0f;
  float fadeVolume;
  if (v <= 0 || v > 100) {
    mCurrentTrackVolume = 100;
    fadeVolume = 1.0f;
  } else {
    mCurrentTrackVolume = v;
    fadeVolume = track.volume;
  }
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->AddSoundName(track.file);
  FadeIn(track.file, fadeVolume);
}

void TSoundSystem::StopMusic() { FadeOutAll(); }

void TSoundSystem::FadeOutAll() {
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetMusicManager())
    Kivo::gKivoAppBase->GetMusicManager()->FadeOutAll(true, 50.0);
}

void TSoundSystem::FadeIn(const Kivo::KivoString& file, float volume) {
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetMusicManager())
    Kivo::gKivoAppBase->GetMusicManager()->FadeInStream(file, 5.0f, volume, 0.0f);
}

bool TSoundSystem::FadeOut() {
  if (MMusic::getBGMusicVolume() == 0) return true;
  mFading = true;
  return false;
}

// Takes 5 off the volume each time more than 0.1 seconds have gathered, so a fade from 100 needs
// twenty steps. A step that would pass below 0, say from 3, stops the music and sets 0; the next
// call then finds 0 and returns false.
bool TSoundSystem::FadeUpdate(float dt) {
  if (MMusic::getBGMusicVolume() == 0) {
    StopMusic();
    return false;
  }
  if (!mFading) return true;
  mFadeTimer += dt;
  if (!(mFadeTimer > 0.1f)) return true;
  float vol = MMusic::getBGMusicVolume();
  if (!(vol > 0)) return false;
  vol -= 5;
  if (vol < 0) {
    StopMusic();
    vol = 0;
  }
  MMusic::setBGMusicVolume(vol);
  // Subtracting keeps the remainder: a dt of 0.25 makes one step now and leaves 0.15 for the next
  // call.
  mFadeTimer -= 0.1f;
  return true;
}

void TSoundSystem::SetMusicVolume(double volume) {
  if (!Kivo::gKivoAppBase) return;
  Kivo::gKivoAppBase->SetMusicVolume(static_cast<int>(volume));
  char text[16];
  // Saves the value read back from the app, not the argument, so the stored setting matches what
  // the app holds.
  std::snprintf(text, sizeof text, "%d", Kivo::gKivoAppBase->GetMusicVolume());
  Tools::setParam("musicVolume", text);
}

// The volume recorded by PlayMusic, on a scale of 100; a running fade does not change it.
float TSoundSystem::getCurrentMusicVolume() const {
  return mTrackStarted ? mCurrentTrackVolume : 100.0f;
}

std::string TSoundSystem::getPlaingMusicName() const {
  return Kivo::KivoStringToString(mCurrentTrack);
}
