/*
 * Replays ambient samples from text descriptions and fades them in and out. LoadAmbient parses a
 * description into a TAmbientStream of elements, which the loading manager owns and the system
 * lists by raw pointer. InitAmbient puts the stream on a manager's mList, and that manager's
 * Update then calls Animate, which hands the elapsed seconds to each element's state machine. An
 * ambient is therefore loaded first, then initialised; PlayLoadAmbient also needs its samples
 * preloaded, while PlayAmbient loads them itself. Play and stop calls reach the streams of all
 * managers, since they walk the system's one list.
 */
#include "game/foundation/ambient/TAmbient.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/data/TRandom.h"
#include "halvex/core/MPTK.h"

namespace {

// A negative "fade" draw: the level jumps within one update.
constexpr float kImmediateFadeSpeed = 1000.0f;

// Ambient values are seconds, tenths and volumes: anything past a million,
// or no number at all ("inf", "nan"), is read as the nearest sane value.
float readNumber(const std::string& text) {
  const double v = std::strtod(text.c_str(), nullptr);
  // NaN has to be caught before the clamp, which would let it through. Text that does not start
  // with a number has already become 0.
  if (std::isnan(v)) return 0;
  return static_cast<float>(std::clamp(v, -1e6, 1e6));
}

Kivo::SoundManager* soundManager() {
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetSoundManager() : nullptr;
}

// The ambients draw from a generator of their own: when a sample ends
// follows the sound device's clock, which must not move the shared
// sequence the screens draw their looks from.
Kivo::MTRand& AmbientRand() {
  static Kivo::MTRand generator;
  return generator;
}

}  // namespace

// ---- sElementParam ----

float sElementParam::GetValue(int32_t n) const {
  auto it = values.find(n);
  if (it == values.end()) return 0;
  const std::string& item = it->second;
  const size_t slash = item.find('/');
  if (slash == std::string::npos) return readNumber(item);
  const float a = readNumber(item.substr(0, slash));
  const float b = readNumber(item.substr(slash + 1));
  const float lo = std::min(a, b), hi = std::max(a, b);
  // Ranges are drawn in whole tenths without the upper end: "1.0/2.5" gives 25 - 10 = 15 steps, so
  // the result runs from 1.0 to 2.4. The ends may come in either order, and equal ends give that
  // value.
  const long steps = static_cast<long>(hi * 10.0f) - static_cast<long>(lo * 10.0f);
  if (steps <= 0) return lo;
  return lo + static_cast<float>(AmbientRand().Next() % static_cast<unsigned long>(steps)) / 10.0f;
}

float sElementParam::GetRandomValue() const {
  TRandom random;
  random.Seed(Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetClock() : 0);
  random.RandDouble();
  // Items are numbered from 1, so a draw of 0.6 over four items gives 2 + 1 = 3. With no items the
  // index is 1, which GetValue answers with 0.
  const int32_t index = static_cast<int32_t>(random.RandDouble() * count) + 1;
  return GetValue(index);
}

// ---- TAmbientElement ----

TAmbientElement::TAmbientElement() : mSoundManager(soundManager()) {}

TAmbientElement::~TAmbientElement() {
  if (mSampleId != -1 && mSoundManager) {
    mSoundManager->StopSample(mSampleId);
    mSoundManager->ReleaseSample(mSampleId);
  }
}

void TAmbientElement::Create(const std::string& name, const std::string& fileName) {
  mName = name;
  mFileName = fileName;
  mState = "stop";
}

void TAmbientElement::AddParam(const std::string& key, const sElementParam& param) {
  mParams[key] = param;
}

const sElementParam* TAmbientElement::Param(const char* key) const {
  auto it = mParams.find(key);
  return it == mParams.end() ? nullptr : &it->second;
}

// The path is built from mName, so Create has to come first. Stop releases the sample, so an
// element needs another PreLoad before it can sound again.
void TAmbientElement::PreLoad() {
  if (!mSoundManager) return;
  mSampleId = mSoundManager->LoadSample(Kivo::StringToKivoString("audio/ambients/" + mName), 0);
}

void TAmbientElement::PreStart() {
  PreLoad();
  Start();
}

// Draws fresh values for each round, as Update calls it again after a pause. mLevel is left alone,
// so a repeat goes on at the level already reached, while an element that has faded out rises from
// 0 again.
void TAmbientElement::Start() {
  mFadeSpeed = 1.0f;
  mElapsed = 0;
  if (const sElementParam* p = Param("volume")) mVolume = p->GetRandomValue();
  const sElementParam* delay = Param("delay");
  mDelay = delay ? delay->GetRandomValue() : 0;
  if (const sElementParam* p = Param("pause")) mPause = p->GetRandomValue();
  if (const sElementParam* p = Param("fade")) {
    if (p->GetRandomValue() < 0) mFadeSpeed = kImmediateFadeSpeed;
  }
  if (const sElementParam* p = Param("loop")) {
    if (p->GetRandomValue() == 1.0f) mLoop = true;
  }
  mActive = true;
  mPaused = false;
  mState = "delay";
}

void TAmbientElement::VolumeControl() {
  if (mSampleId == -1 || !mSoundManager) return;
  // 80 is what a full volume at full level passes on; a volume of 0.5 at level 0.5 gives 20.
  mSoundManager->SetSampleVolume(mSampleId, static_cast<int>(mVolume * 80.0f * mLevel));
}

void TAmbientElement::PlayElement() {
  if (mSampleId == -1 || !mSoundManager) return;
  mSoundManager->PlaySample(mSampleId);
  mSoundManager->SetSampleVolume(mSampleId, static_cast<int>(mVolume * 80.0f * mLevel));
  mState = "play";
}

// Moves at most one state per call: delay, begin_play, play, pause, then back to delay through
// Start. The volume is set first, so a level changed below is heard from the next call on.
void TAmbientElement::Update(float dt) {
  if (!mActive || mPaused) return;
  VolumeControl();
  if (mState == "delay") {
    mDelay -= dt;
    if (mDelay <= 0) mState = "begin_play";
  } else if (mState == "begin_play") {
    PlayElement();
  } else if (mState == "play") {
    // Kept within 0..1 so a long frame never lifts the volume past the draw.
    mLevel = mLevel < 1 ? std::min(1.0f, mLevel + dt * mFadeSpeed) : 1.0f;
    if (mSoundManager && !mSoundManager->IsSamplePlaying(mSampleId)) mState = "pause";
  } else if (mState == "pause") {
    // mElapsed has stood at 0 since Start, so only the pause is counted here. The gap between two
    // samples is the pause plus the newly drawn delay: 2 and 3 seconds give about 5.
    mElapsed += dt;
    if (mElapsed >= mPause) Start();
  } else if (mState == "stop") {
    mElapsed += dt;
    // Reached after StopSilence, which leaves mActive as it was so that the fade can run. At the
    // default speed of 1 the level falls from 1 to 0 in about a second.
    if (mElapsed <= mStopFadeTime && mLevel > 0) {
      mLevel = std::max(0.0f, mLevel - dt * mFadeSpeed);
    } else {
      // Also once the fade time is over, so a slow fade cannot leave the
      // element sounding for good.
      mActive = false;
      mLevel = 0;
      mStopFadeTime = 0;
      // Stopped but not released, so Start alone can bring the sample back.
      if (mSampleId != -1 && mSoundManager) mSoundManager->StopSample(mSampleId);
    }
  }
}

void TAmbientElement::Stop() {
  mActive = false;
  mElapsed = 0;
  mState = "stop";
  KillAll();
}

void TAmbientElement::StopSilence() {
  mElapsed = 0;
  mState = "stop";
  mStopFadeTime = 1.0f;
}

void TAmbientElement::KillAll() {
  if (mSampleId == -1 || !mSoundManager) return;
  mSoundManager->StopSample(mSampleId);
  mSoundManager->ReleaseSample(mSampleId);
  mSampleId = -1;
}

// ---- TAmbientStream ----

TAmbientStream::TAmbientStream(const std::string& name) : TAnimTask(nullptr), mName(name) {
  SetDelay(13, RepeatFromLastRun);
}

TAmbientStream::~TAmbientStream() { KillAll(); }

void TAmbientStream::AddElement(TAmbientElement* element) { mElements.emplace_back(element); }

// Makes the next Animate only note the time, so a spell in which the stream was not driven is not
// counted as one long step.
void TAmbientStream::InitStream() { mStarted = false; }

void TAmbientStream::LoadStream() {
  for (auto& e : mElements) e->PreLoad();
}

void TAmbientStream::PlayStream() {
  // While mBusy is set, Animate returns without touching the elements or mLastTime, so the time
  // passed is counted by the next full call.
  mBusy = true;
  for (auto& e : mElements) e->PreStart();
  mBusy = false;
}

void TAmbientStream::PlayLoadSteram() {
  mBusy = true;
  for (auto& e : mElements) e->Start();
  mBusy = false;
}

void TAmbientStream::StopStream() {
  for (auto& e : mElements) e->Stop();
}

void TAmbientStream::StopStreamSilence() {
  for (auto& e : mElements) e->StopSilence();
}

bool TAmbientStream::Animate() {
  if (mBusy) return true;
  if (!mStarted) {
    mLastTime = GetTime();
    mStarted = true;
    return true;
  }
  const uint32_t now = GetTime();
  // Milliseconds become seconds: 50 gives 0.05. The unsigned subtraction stays right when the
  // clock wraps past zero.
  const float dt = static_cast<float>(now - mLastTime) / 1000.0f;
  mLastTime = now;
  for (auto& e : mElements) e->Update(dt);
  return true;
}

void TAmbientStream::KillAll() { mElements.clear(); }

// ---- TAmbientINIReader ----

const char* const TAmbientINIReader::kKeys[6] = {"volume", "pan", "pause",
                                                 "loop",   "fade", "delay"};

// Without this, the '\r' of a Windows line end would make a bare "volume" look one character
// longer and give it an empty value, which reads as 0.
std::string TAmbientINIReader::ClearString(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

void TAmbientINIReader::ReadStr(const std::string& line) {
  const size_t open = line.find('[');
  // A bracketed name is looked for before the keys, so "[fadewind]" is not taken for a parameter.
  // Without a closing bracket the rest of the line is the name.
  if (open != std::string::npos) {
    const size_t close = line.find(']', open + 1);
    mKey = "name";
    mValue = line.substr(open + 1, close == std::string::npos ? std::string::npos
                                                              : close - open - 1);
    return;
  }
  for (const char* key : kKeys) {
    const size_t at = line.find(key);
    if (at == std::string::npos) continue;
    const size_t length = std::char_traits<char>::length(key);
    if (line.size() <= length) return;
    // Skips the one character after the key, whatever it is. The added comma closes the last item
    // for ReadText: "delay=3,5/8" gives "3,5/8,", and "volume=" gives "," with one empty item that
    // reads as 0.
    const size_t from = at + length + 1;
    mKey = key;
    mValue = (from < line.size() ? line.substr(from) : std::string()) + ",";
    return;
  }
}

std::unique_ptr<TAmbientStream> TAmbientINIReader::LoadINI(const std::string& name) {
  Kivo::Buffer buffer;
  if (!Kivo::Buffer::ReadBufferFromFile(
          Kivo::StringToKivoString("audio/environmental/" + name), buffer) ||
      buffer.GetDataLen() == 0)
    return nullptr;
  return ReadText(name, std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()),
                                    buffer.GetDataLen()));
}

std::unique_ptr<TAmbientStream> TAmbientINIReader::ReadText(const std::string& name,
                                                            const std::string& text) {
  auto stream = std::make_unique<TAmbientStream>(name);
  std::unique_ptr<TAmbientElement> element;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    mKey = "empty";
    mValue = "empty";
    ReadStr(ClearString(text.substr(start, end - start)));
    if (mKey == "name") {
      // A new name closes the element before it; the last one is added after the loop. Parameters
      // ahead of the first name have no element and are dropped.
      if (element) stream->AddElement(element.release());
      element = std::make_unique<TAmbientElement>();
      element->Create(mValue, name);
    } else if (mKey != "empty" && element) {
      sElementParam param;
      size_t from = 0;
      for (size_t comma = mValue.find(','); comma != std::string::npos;
           from = comma + 1, comma = mValue.find(',', from)) {
        param.values[++param.count] = mValue.substr(from, comma - from);
      }
      element->AddParam(mKey, param);
    }
  }
  if (element) stream->AddElement(element.release());
  return stream;
}

// ---- TAmbientSystem ----

TAmbientSystem* TAmbientSystem::sInstance = nullptr;

TAmbientSystem* TAmbientSystem::GetInstance() {
  if (!sInstance) sInstance = new TAmbientSystem;
  return sInstance;
}

void TAmbientSystem::ShutDown() {
  if (!sInstance) return;
  // The streams belong to their managers; those still alive keep theirs.
  for (Kivo::TAmbientManager* m : sInstance->mManagers) m->mList.clear();
  delete sInstance;
  sInstance = nullptr;
}

void TAmbientSystem::LoadAmbient(const std::string& name, Kivo::TAmbientManager* owner) {
  if (!owner) return;
  mReader = std::make_unique<TAmbientINIReader>();
  std::unique_ptr<TAmbientStream> stream = mReader->LoadINI(name);
  if (stream) {
    // The raw pointer has to be taken before the move below. Names are not checked for duplicates,
    // so the lookups by name go through the whole list.
    mStreams.push_back(stream.get());
    owner->mOwned.push_back(std::move(stream));
  }
  mReader.reset();
}

void TAmbientSystem::InitAmbient(const std::string& name, Kivo::TAmbientManager* manager) {
  if (!manager) manager = mManager;
  if (!manager) return;
  for (TAmbientStream* s : mStreams) {
    if (s->GetName() != name) continue;
    manager->mList.push_back(s);
    s->InitStream();
  }
}

void TAmbientSystem::PreLoadAmbient(const std::string& name) {
  for (TAmbientStream* s : mStreams)
    if (s->GetName() == name) s->LoadStream();
}

void TAmbientSystem::PlayAmbient(const std::string& name) {
  for (TAmbientStream* s : mStreams) s->StopStream();
  for (TAmbientStream* s : mStreams)
    if (s->GetName() == name) s->PlayStream();
}

void TAmbientSystem::PlayLoadAmbient(const std::string& name) {
  // The wanted stream is marked for fading too, but Start overwrites that state before the next
  // Update, so it does not fade out.
  for (TAmbientStream* s : mStreams) s->StopStreamSilence();
  for (TAmbientStream* s : mStreams)
    if (s->GetName() == name) s->PlayLoadSteram();
}

void TAmbientSystem::StopAmbients() {
  for (TAmbientStream* s : mStreams) s->StopStream();
}

void TAmbientSystem::StopStreamSilence() {
  for (TAmbientStream* s : mStreams) s->StopStreamSilence();
}

void TAmbientSystem::ClearStreams(Kivo::TAmbientManager* owner) {
  if (!owner) return;
  auto owned = [owner](const TAmbientStream* s) {
    for (const auto& o : owner->mOwned)
      if (o.get() == s) return true;
    return false;
  };
  // The owned test reads owner->mOwned, so that list is cleared only after mStreams and each
  // manager's mList have dropped their pointers; the other order would leave dangling ones behind.
  mStreams.erase(std::remove_if(mStreams.begin(), mStreams.end(), owned), mStreams.end());
  for (Kivo::TAmbientManager* m : mManagers)
    m->mList.erase(std::remove_if(m->mList.begin(), m->mList.end(), owned), m->mList.end());
  owner->mOwned.clear();
}

void TAmbientSystem::StreamTaskDeadNotify(Kivo::TAmbientManager* owner) {
  if (mManager) ClearStreams(owner);
}

void TAmbientSystem::RegisterManager(Kivo::TAmbientManager* manager) {
  mManagers.push_back(manager);
  mManager = manager;
}

void TAmbientSystem::UnregisterManager(Kivo::TAmbientManager* manager) {
  mManagers.erase(std::remove(mManagers.begin(), mManagers.end(), manager), mManagers.end());
  // The latest registered manager still left takes over as the default for InitAmbient.
  if (mManager == manager) mManager = mManagers.empty() ? nullptr : mManagers.back();
}

// ---- Kivo::TAmbientManager ----

namespace Kivo {

TAmbientManager::TAmbientManager() {
  MPTK::logMessage("TAmbientManager constructor call");
  TAmbientSystem::GetInstance()->RegisterManager(this);
}

TAmbientManager::~TAmbientManager() {
  StopAmbients();
  // Has to run while this manager is still registered: with mManager null the system would clear
  // nothing.
  StreamTaskDeadNotify();
  if (TAmbientSystem* system = TAmbientSystem::Get()) {
    // Streams the system no longer lists (after a shut-down) still go here.
    mOwned.clear();
    system->UnregisterManager(this);
    if (!system->GetManager()) TAmbientSystem::ShutDown();
  }
}

void TAmbientManager::LoadAmbientINI(const std::string& name) {
  TAmbientSystem::GetInstance()->LoadAmbient(name, this);
}

void TAmbientManager::InitAmbient(const std::string& name) {
  TAmbientSystem::GetInstance()->InitAmbient(name, this);
}

void TAmbientManager::PreLoadAmbient(const std::string& name) {
  TAmbientSystem::GetInstance()->PreLoadAmbient(name);
}

void TAmbientManager::PlayAmbient(const std::string& name) {
  TAmbientSystem::GetInstance()->PlayAmbient(name);
}

void TAmbientManager::PlayLoadAmbient(const std::string& name) {
  TAmbientSystem::GetInstance()->PlayLoadAmbient(name);
}

void TAmbientManager::StopAmbients() {
  if (TAmbientSystem* system = TAmbientSystem::Get()) system->StopAmbients();
}

void TAmbientManager::StopSilenceAmbients() {
  if (TAmbientSystem* system = TAmbientSystem::Get()) system->StopStreamSilence();
}

void TAmbientManager::StreamTaskDeadNotify() {
  if (TAmbientSystem* system = TAmbientSystem::Get()) system->StreamTaskDeadNotify(this);
  mList.clear();
}

void TAmbientManager::Update() {
  for (TAmbientStream* s : mList) s->Animate();
}

// ---- Kivo::TAmbientScene ----

TAmbientScene::TAmbientScene(TAmbientManager* manager)
    : mFactor(TInstances::GetTInst().GetFactorMap(false)), mManager(manager) {
  MPTK::logMessage("TAmbientScene constructor call");
}

TAmbientScene::~TAmbientScene() = default;

// Takes ownership. Zones live on the heap, so mCurrent stays valid as the vector grows.
void TAmbientScene::AddAmbients(sAmbient* zone) { mZones.emplace_back(zone); }

void TAmbientScene::CheckAmbients(int top, int bottom) {
  if (mZones.empty() || !mManager) return;
  // On a phone the top edge grows by the scaled screen width: width 640, factor 2 and scale 1 turn
  // a top of 100 into 420. The factor is a divisor, hence the test against 0.
  if (TInstances::GetTInst().mIsPhone && Kivo::gKivoAppBase && mFactor != 0)
    top = static_cast<int>(top + Kivo::gKivoAppBase->GetWidth() / mFactor * mScale);
  for (auto& zone : mZones) {
    // The window takes in top but not bottom. An active zone is skipped, so staying in view does
    // not restart its ambient.
    if (zone->y < top || zone->y >= bottom || zone->active) continue;
    if (zone->name == "empty") mManager->StopSilenceAmbients();
    mManager->PlayLoadAmbient(zone->name);
    zone->active = true;
    // A zone stays active after it leaves the window and is released only when another takes over;
    // after that it can start again.
    if (mCurrent && mCurrent != zone.get()) mCurrent->active = false;
    mCurrent = zone.get();
  }
}

}  // namespace Kivo
