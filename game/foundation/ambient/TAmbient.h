// Ambient sound: short samples replayed after random delays and pauses at
// random volumes, with soft fades. One ambient is a line-oriented file under
// "audio/environmental/"; its samples live under "audio/ambients/". A screen
// keeps a Kivo::TAmbientManager, which owns the ambients it loads; the map
// adds a Kivo::TAmbientScene of zones whose ambient fades in as it comes
// into view.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/tasks/TAnimTask.h"

namespace Kivo {
class SoundManager;
class TAmbientManager;
}  // namespace Kivo

// One parameter's items, numbered from 1.
struct sElementParam {
  std::map<int32_t, std::string> values;
  int32_t count = 0;

  // Item n read as a number or a range draw; 0 when there is no such item.
  float GetValue(int32_t n) const;
  // A randomly chosen item's value.
  float GetRandomValue() const;
};

class TAmbientElement {
 public:
  TAmbientElement();
  ~TAmbientElement();
  TAmbientElement(const TAmbientElement&) = delete;
  TAmbientElement& operator=(const TAmbientElement&) = delete;

  void Create(const std::string& name, const std::string& fileName);
  void AddParam(const std::string& key, const sElementParam& param);
  void PreLoad();
  void PreStart();
  void Start();
  void Update(float dt);
  void PlayElement();
  void VolumeControl();
  void Stop();
  void StopSilence();
  void KillAll();

  const std::string& GetState() const { return mState; }
  const std::string& GetName() const { return mName; }
  int GetSampleId() const { return mSampleId; }
  float GetVolume() const { return mVolume; }
  float GetPause() const { return mPause; }
  float GetDelay() const { return mDelay; }
  float GetLevel() const { return mLevel; }
  bool IsActive() const { return mActive; }
  const std::map<std::string, sElementParam>& GetParams() const { return mParams; }

 private:
  const sElementParam* Param(const char* key) const;

  int mSampleId = -1;
  Kivo::SoundManager* mSoundManager = nullptr;
  bool mPaused = true;
  // An element whose file has no "volume" sounds at full volume, and one
  // without "pause" starts again as soon as its sample ends.
  float mVolume = 1.0f;
  float mElapsed = 0;
  float mPause = 0;
  float mDelay = 0;
  float mStopFadeTime = 0;
  bool mLoop = false;
  float mLevel = 0;
  float mFadeSpeed = 1.0f;
  bool mActive = false;
  std::string mState = "not created";
  std::string mName = "__not_named_sound";
  std::string mFileName;
  std::map<std::string, sElementParam> mParams;
};

class TAmbientStream : public TAnimTask {
 public:
  explicit TAmbientStream(const std::string& name);
  ~TAmbientStream() override;

  void AddElement(TAmbientElement* element);
  void InitStream();
  void LoadStream();
  void PlayStream();
  void PlayLoadSteram();
  void StopStream();
  void StopStreamSilence();
  bool Animate() override;
  void KillAll();

  const std::string& GetName() const { return mName; }
  const std::list<std::unique_ptr<TAmbientElement>>& GetElements() const { return mElements; }

 private:
  std::list<std::unique_ptr<TAmbientElement>> mElements;
  bool mStarted = false;
  std::string mName;
  uint32_t mLastTime = 0;
  bool mBusy = false;
};

// Reads one description file.
class TAmbientINIReader {
 public:
  // A new stream, or null when the file is missing, unreadable or empty.
  std::unique_ptr<TAmbientStream> LoadINI(const std::string& name);
  // The same over the file's text.
  std::unique_ptr<TAmbientStream> ReadText(const std::string& name, const std::string& text);
  void ReadStr(const std::string& line);
  static std::string ClearString(const std::string& line);

  const std::string& GetKey() const { return mKey; }
  const std::string& GetValue() const { return mValue; }

 private:
  static const char* const kKeys[6];
  std::string mKey = "empty";
  std::string mValue = "empty";
};

// The process-wide list of loaded streams. Each stream belongs to the
// manager that loaded it; the system only lists them, so a screen's manager
// going away never frees another manager's ambients.
class TAmbientSystem {
 public:
  static TAmbientSystem* GetInstance();
  // Null when there is none.
  static TAmbientSystem* Get() { return sInstance; }
  static void ShutDown();

  void LoadAmbient(const std::string& name, Kivo::TAmbientManager* owner);
  void InitAmbient(const std::string& name, Kivo::TAmbientManager* manager);
  void PreLoadAmbient(const std::string& name);
  void PlayAmbient(const std::string& name);
  void PlayLoadAmbient(const std::string& name);
  void StopAmbients();
  void StopStreamSilence();
  // Frees the streams the manager owns and takes them off every list.
  void ClearStreams(Kivo::TAmbientManager* owner);
  void StreamTaskDeadNotify(Kivo::TAmbientManager* owner);

  void RegisterManager(Kivo::TAmbientManager* manager);
  void UnregisterManager(Kivo::TAmbientManager* manager);
  Kivo::TAmbientManager* GetManager() const { return mManager; }
  const std::vector<TAmbientStream*>& GetStreams() const { return mStreams; }

 private:
  TAmbientSystem() = default;
  static TAmbientSystem* sInstance;

  std::unique_ptr<TAmbientINIReader> mReader;
  std::vector<TAmbientStream*> mStreams;  // load order
  std::vector<Kivo::TAmbientManager*> mManagers;
  Kivo::TAmbientManager* mManager = nullptr;
};

struct sAmbient {
  std::string name = "empty";
  int32_t x = 0;
  int32_t y = 0;
  bool active = false;
};

namespace Kivo {

class TAmbientManager {
 public:
  TAmbientManager();
  ~TAmbientManager();
  TAmbientManager(const TAmbientManager&) = delete;
  TAmbientManager& operator=(const TAmbientManager&) = delete;

  void LoadAmbientINI(const std::string& name);
  void InitAmbient(const std::string& name);
  void PreLoadAmbient(const std::string& name);
  void PlayAmbient(const std::string& name);
  void PlayLoadAmbient(const std::string& name);
  void StopAmbients();
  void StopSilenceAmbients();
  void StreamTaskDeadNotify();
  void Update();

  const std::vector<TAmbientStream*>& GetList() const { return mList; }

 private:
  friend class ::TAmbientSystem;

  std::vector<TAmbientStream*> mList;  // the streams it drives
  std::vector<std::unique_ptr<TAmbientStream>> mOwned;
};

class TAmbientScene {
 public:
  explicit TAmbientScene(TAmbientManager* manager);
  ~TAmbientScene();
  TAmbientScene(const TAmbientScene&) = delete;
  TAmbientScene& operator=(const TAmbientScene&) = delete;

  void AddAmbients(sAmbient* zone);
  void CheckAmbients(int top, int bottom);
  void SetScale(float scale) { mScale = scale; }

  const std::vector<std::unique_ptr<sAmbient>>& GetZones() const { return mZones; }
  const sAmbient* GetCurrent() const { return mCurrent; }

 private:
  std::vector<std::unique_ptr<sAmbient>> mZones;
  sAmbient* mCurrent = nullptr;
  float mScale = 1.0f;
  float mFactor = 1.0f;
  TAmbientManager* mManager = nullptr;
};

}  // namespace Kivo
