/*
 * Runs skeletal sprites through a small state machine. The manager owns the TSpineAnim objects,
 * finds them by name and forwards calls, and their sprites hang under its layer sprite, so Init
 * must come before AddAnim. Play calls either start an animation at once or leave a request in
 * flags. Update advances the sprite, and in the step where the animation ends it serves a bot
 * request first, then a loop request, then the return to idle. Whether an object is drawn depends
 * on both shown, set by the play calls, and onScreen, set by CheckVisible.
 */
#include "game/foundation/spine/SpineManagerAlt.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/spine/KivoSpine.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// Speed at which a waiting request runs the current one-shot out.
constexpr int kRunOutSpeed = 100000;
constexpr size_t kExtensionLength = 5;  // ".json"

// Without an app the height is 0, and so are the margins taken from it.
int ScreenHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

// The first existing candidate of the name without its extension; a name
// too short to have one has none.
bool FindBeside(const std::string& file, eFileType kind, std::string* found) {
  // Five characters are cut whatever they are, so "hero.json" searches for "hero". The caller must
  // pass a name that really ends in the extension.
  if (file.size() < kExtensionLength) return false;
  KivoString base = StringToKivoString(file.substr(0, file.size() - kExtensionLength));
  std::vector<KivoString> candidates;
  LoadSearchPaths(&candidates, &base, kind);
  for (const KivoString& c : candidates)
    if (FileExists(c)) {
      // AddAnim passes null here because it only needs to know that a file exists.
      if (found) *found = KivoStringToString(c);
      return true;
    }
  return false;
}

}  // namespace

// --- TSpineAnim ------------------------------------------------------------

bool TSpineAnim::Init(std::string objectName, std::string file, std::shared_ptr<TSprite> parent,
                      int layer, KivoVector2 position, bool flipX, bool flipV, float scale) {
  // Fails only when no atlas is found; no sprite has been created by then, and AddAnim deletes the
  // object.
  lastUpdateResult = true;
  onScreen = true;
  screenHeight = ScreenHeight();
  busy = false;
  runIdleAfter = false;
  idleChance = 35;
  idlePlaying = false;
  hideAtEnd = false;
  botPending = false;
  speed = 1;
  name = objectName;
  std::string atlas;
  if (!FindBeside(file, eFileTypeAtlas, &atlas)) {
    MPTK::logMessage("ATLAS FILE NOT FOUND: %s", file.c_str());
    return false;
  }
  // The last argument keeps the sprite off the central updater, since this object's Update
  // advances it and it would otherwise run twice. The scale is divided by the map factor: 1 with a
  // factor of 2 gives 0.5.
  sprite = TSpineSprite::Create(layer, file, atlas,
                                scale / TInstances::GetTInst().GetFactorMap(true), false);
  sprite->name = L"TSpineAnim";
  sprite->spec.transform.m20 = position.x;
  sprite->spec.transform.m21 = position.y;
  sprite->FlipX(flipX ? 1 : 0);
  // The sense is reversed: flipV false sets the skeleton's flipY, and flipV true clears it.
  sprite->FlipY(flipV ? 0 : 1);
  shown = false;
  sprite->SetVisible(false);
  if (parent) parent->AddChild(sprite);
  // How far above or below the screen an object may be before it is frozen. With a height of 800,
  // most objects stay active for y from -400 to 1200, the two mountains from -800 to 1600.
  margin = (objectName == "mountain_1" || objectName == "mountain_2") ? ScreenHeight()
                                                                        : ScreenHeight() / 2;
  loopPending = false;
  loopAnim.clear();
  return true;
}

// On failure the earlier state is left untouched, so the flags still describe the previous
// animation.
bool TSpineAnim::PlayAnim(std::string anim, bool hide) {
  if (!sprite || !sprite->PlayAnim(0, anim, false)) return false;
  hideAtEnd = hide;
  idlePlaying = false;
  currentAnim = anim;
  shown = true;
  runIdleAfter = false;
  // Shown by the next Update, once it has found the object on screen.
  sprite->SetVisible(false);
  return true;
}

bool TSpineAnim::PlayAnimLoop(std::string anim) {
  if (!sprite || !sprite->PlayAnim(0, anim, true)) {
    MPTK::logMessage("CAN'T PLAY ANIM %s", anim.c_str());
    return false;
  }
  // Dropped so that a hide asked for by an earlier one-shot does not carry over to the loop.
  hideAtEnd = false;
  idlePlaying = false;
  currentAnim = anim;
  shown = true;
  sprite->SetVisible(false);
  return true;
}

void TSpineAnim::PlayIdledAnims() {
  // An object that was never given an idle (a button's skeleton) has no idle
  // cycle: its played animation simply stays ended.
  if (idleName.empty()) return;
  if (!PlayAnim(idleName, false)) return;
  // PlayAnim has just cleared idlePlaying and hidden the sprite, so both are set again; otherwise
  // the object would stay invisible until the next Update.
  idlePlaying = true;
  hideAtEnd = false;
  currentAnim = idleName;
  shown = true;
  sprite->SetVisible(true);
}

// Unlike PlayAnim, this does not hide the sprite until the next Update. When the animation ends,
// Update sees runIdleAfter and starts the idle.
bool TSpineAnim::PlayAnimAndRunIdle(std::string anim) {
  if (!sprite || !sprite->PlayAnim(0, anim, false)) return false;
  hideAtEnd = false;
  idlePlaying = false;
  currentAnim = anim;
  runIdleAfter = true;
  return true;
}

void TSpineAnim::PlayBotAnimAndRunIdle2(std::string anim) { PlayAnimAndRunIdle(anim); }

// Only records the request. The raised speed runs the current one-shot out in the next on-screen
// Update: a dt of 0.016 becomes 1600 seconds. A second call before that replaces the first
// animation.
void TSpineAnim::PlayBotAnimAndRunIdle(std::string anim) {
  botAnim = anim;
  speed = kRunOutSpeed;
  botPending = true;
}

void TSpineAnim::PlayAnimBotLoop(std::string anim) {
  loopAnim = anim;
  speed = kRunOutSpeed;
  loopPending = true;
}

bool TSpineAnim::CurrentLoops() {
  const spTrackEntry* entry = sprite && sprite->spine ? sprite->spine->getCurrent(0) : nullptr;
  return entry && entry->loop;
}

bool TSpineAnim::Update(float dt) {
  // A looping animation never runs out, however fast: a waiting request is
  // served at its next loop end, and it keeps its normal speed meanwhile.
  const bool pending = botPending || loopPending;
  const spTrackEntry* looping =
      pending && CurrentLoops() ? sprite->spine->getCurrent(0) : nullptr;
  const float s = looping ? 1.0f : static_cast<float>(speed);
  float loopsBefore = 0;
  // Counts finished loops so the end of one can be noticed below. With an endTime of 2, a time of
  // 3.9 gives 1; a step to 4.1 gives 2, which counts as an end. The check on endTime avoids
  // dividing by zero.
  if (looping && looping->endTime > 0) loopsBefore = std::floor(looping->time / looping->endTime);

  // Must come before UpdateDT, which does not advance an invisible sprite: a freshly started
  // animation is still hidden at this point.
  CheckVisible();
  // Off screen nothing advances, so requests keep waiting and lastUpdateResult keeps its old
  // value.
  if (!onScreen) return true;
  bool r = sprite->UpdateDT(dt * s);
  // The entry is compared with the current one before it is read again, because the update may
  // have replaced it.
  if (looping && r && sprite->spine && sprite->spine->getCurrent(0) == looping &&
      looping->endTime > 0 && std::floor(looping->time / looping->endTime) > loopsBefore)
    r = false;
  // Stored after the adjustment above, so IsAnimFinish also sees a loop end that serves a request.
  lastUpdateResult = r;
  if (r) return true;

  // If both requests wait, the bot animation goes first and resets the speed; the loop request
  // stays set and is served when that animation ends.
  if (botPending) {
    speed = 1;
    botPending = false;
    PlayBotAnimAndRunIdle2(botAnim);
  } else if (loopPending) {
    speed = 1;
    loopPending = false;
    PlayAnimLoop(loopAnim);
  } else if (runIdleAfter) {
    PlayIdledAnims();
    // PlayIdledAnims returns early when there is no idle name, so the flag is cleared here as
    // well.
    runIdleAfter = false;
  }
  // Also runs in the step that has just started the idle, so even the first idle is drawn at
  // random. A request served above has cleared idlePlaying, and its animation is left alone.
  if (idlePlaying) CheckIdleAnim();
  busy = false;
  if (hideAtEnd) {
    shown = false;
    sprite->SetVisible(false);
    hideAtEnd = false;
    return false;
  }
  return true;
}

// Looks at the vertical position only, taken from the total draw spec so that the parents' offsets
// count.
void TSpineAnim::CheckVisible() {
  if (!sprite) return;
  const float y = sprite->GetTotalDrawSpec().transform.m21;
  if (y < static_cast<float>(-margin) || y > static_cast<float>(screenHeight + margin)) {
    sprite->Pause(true);
    onScreen = false;
    sprite->SetVisible(false);
    return;
  }
  sprite->Pause(false);
  // onScreen still holds the previous result here, which is how a return to the screen is
  // recognised and the idle restarted. It must therefore be updated after this test.
  if (!onScreen && idlePlaying) PlayIdledAnims();
  if (shown) sprite->SetVisible(true);
  onScreen = true;
}

// Picks the next idle and leaves idlePlaying set, so the end of that one leads back here. With an
// idleChance of 35, a roll of 34 takes one from idleList and a roll of 35 goes back to idleName.
void TSpineAnim::CheckIdleAnim() {
  if (!sprite) return;
  if (idleList.empty()) {
    sprite->PlayAnim(0, idleName, false);
    currentAnim = idleName;
    return;
  }
  if (static_cast<int>(Rand(100)) < idleChance) {
    const size_t k = Rand(static_cast<int>(idleList.size()));
    currentAnim = idleList[k];
    if (sprite->spine) sprite->spine->addAnimation(0, currentAnim.c_str(), false, 0);
    sprite->PlayAnim(0, currentAnim, false);
    return;
  }
  sprite->PlayAnim(0, idleName, false);
  currentAnim = idleName;
}

// Sets the blend time for each ordered pair of different list entries and for idleName both ways:
// three idles make 6 + 6 = 12 calls. It works from idleList, so SetIdledAnim has to come first.
void TSpineAnim::MixAll(float duration) {
  if (!sprite) return;
  for (size_t i = 0; i < idleList.size(); ++i) {
    for (size_t j = 0; j < idleList.size(); ++j)
      if (j != i) sprite->SetMix(idleList[i], idleList[j], duration);
    sprite->SetMix(idleName, idleList[i], duration);
    sprite->SetMix(idleList[i], idleName, duration);
  }
}

bool TSpineAnim::ChangeSkin(std::string skin) {
  if (skin.empty() || !sprite || !sprite->spine || !sprite->spine->mSkeleton) return false;
  const int found = spSkeleton_setSkinByName(sprite->spine->mSkeleton, skin.c_str());
  if (!found) MPTK::logMessage("SKIN FOR %s NOT FOUND: %s", name.c_str(), skin.c_str());
  return found != 0;
}

void TSpineAnim::Pause(bool paused) {
  if (sprite) sprite->Pause(paused);
}

void TSpineAnim::Stop() {
  if (sprite) sprite->Stop();
}

void TSpineAnim::SetAlpha(float alpha) {
  if (sprite) sprite->spec.alpha = alpha;
}

void TSpineAnim::ApplySkeleton() {
  if (sprite) sprite->ApplySkeleton();
}

std::vector<std::string> TSpineAnim::GetAnimList() {
  return sprite && sprite->spine ? sprite->spine->GetAnimList() : std::vector<std::string>();
}

// --- TSpineManagerAlt ------------------------------------------------------

TSpineManagerAlt::~TSpineManagerAlt() {
  for (TSpineAnim* o : objects) delete o;
  // The layer sprite would otherwise stay in the parent's tree, drawing the
  // objects' sprites after their controller is gone.
  if (layerSprite && layerSprite->GetParent()) layerSprite->GetParent()->RemoveChild(layerSprite);
}

void TSpineManagerAlt::Init(std::shared_ptr<TSprite> parent, int layer) {
  paused = false;
  layerSprite = TSprite::Create(layer);
  layerSprite->name = L"SpineManagerAltHolder";
  if (parent) parent->AddChild(layerSprite, true);
}

void TSpineManagerAlt::AddAnim(std::string name, std::string file, KivoVector2 position, int layer,
                               bool flipX, bool flipV, float scale) {
  // Checked before anything is allocated; only objects whose Init succeeds enter the list.
  if (!FindBeside(file, eFileTypeSkeleton, nullptr)) {
    MPTK::logMessage("SPINE ANIM FILE NOT FOUND: %s", file.c_str());
    return;
  }
  auto* o = new TSpineAnim;
  if (o->Init(name, file, layerSprite, layer, position, flipX, flipV, scale))
    objects.push_back(o);
  else
    delete o;
}

void TSpineManagerAlt::Update(float dt) {
  if (paused) return;
  for (TSpineAnim* o : objects) o->Update(dt);
}

void TSpineManagerAlt::MixAll(float duration) {
  for (TSpineAnim* o : objects) o->MixAll(duration);
}

void TSpineManagerAlt::SetAlpha(float alpha) {
  for (TSpineAnim* o : objects) o->SetAlpha(alpha);
}

// Names are not checked for duplicates; the object added first is the one found.
TSpineAnim* TSpineManagerAlt::Find(const std::string& name) {
  for (TSpineAnim* o : objects)
    if (o->name == name) return o;
  return nullptr;
}

// currentAnim keeps its value after the animation ends, so a finished one still matches until
// another is started.
TSpineAnim* TSpineManagerAlt::FindPlaying(const std::string& name, const std::string& anim) {
  for (TSpineAnim* o : objects)
    if (o->name == name && o->currentAnim == anim) return o;
  return nullptr;
}

// The manager keeps ownership, and RemoveAnim or the destructor ends the pointer's life.
TSpineAnim* TSpineManagerAlt::GetAnim(std::string name) {
  TSpineAnim* o = Find(name);
  if (!o) MPTK::logMessage("ANIM NOT FOUND: %s", name.c_str());
  return o;
}

void TSpineManagerAlt::PlayAnim(std::string name, std::string anim, bool hideAtEnd) {
  TSpineAnim* o = Find(name);
  if (!o) {
    MPTK::logMessage("ANIM NOT FOUND %s", name.c_str());
    return;
  }
  if (!o->PlayAnim(anim, hideAtEnd))
    MPTK::logMessage("animation %s in ANIM %s NOT FOUND", anim.c_str(), name.c_str());
}

void TSpineManagerAlt::PlayAnimLoop(std::string name, std::string anim) {
  if (TSpineAnim* o = GetAnim(name)) o->PlayAnimLoop(anim);
}

void TSpineManagerAlt::PlayAnimBotLoop(std::string name, std::string anim) {
  TSpineAnim* o = GetAnim(name);
  if (!o) return;
  // Only this animation is allowed to finish before the loop starts, and only while its last step
  // reported it as running. Anything else is cut off at once.
  if (o->currentAnim == "apperance" && o->lastUpdateResult)
    o->PlayAnimBotLoop(anim);
  else
    o->PlayAnimLoop(anim);
}

void TSpineManagerAlt::PlayIdledAnim(std::string name) {
  if (TSpineAnim* o = GetAnim(name)) o->PlayIdledAnims();
}

void TSpineManagerAlt::PlayAnimAndRunIdle(std::string name, std::string anim) {
  if (TSpineAnim* o = GetAnim(name)) o->PlayAnimAndRunIdle(anim);
}

void TSpineManagerAlt::PlayBotAnimAndRunIdle(std::string name, std::string anim) {
  if (TSpineAnim* o = GetAnim(name)) o->PlayBotAnimAndRunIdle(anim);
}

void TSpineManagerAlt::StopAnim(std::string name) {
  TSpineAnim* o = Find(name);
  if (!o) {
    MPTK::logMessage("ANIM NOT FOUND %s", name.c_str());
    return;
  }
  o->Stop();
}

void TSpineManagerAlt::PauseAnim(std::string name, bool flag) {
  if (TSpineAnim* o = GetAnim(name)) o->Pause(flag);
}

void TSpineManagerAlt::ChangeSkin(std::string name, std::string skin) {
  if (TSpineAnim* o = Find(name)) o->ChangeSkin(skin);
}

void TSpineManagerAlt::ApplySkeleton(std::string name) {
  if (TSpineAnim* o = Find(name)) o->ApplySkeleton();
}

// Stores the names without starting anything; they are used from the next idle on.
void TSpineManagerAlt::SetIdledAnim(std::string name, std::string idleName,
                                    std::vector<std::string> list) {
  TSpineAnim* o = GetAnim(name);
  if (!o) return;
  o->idleName = idleName;
  o->idleList = list;
}

// The length is read from the current track, so the result is 0 unless anim is the one last
// started on this object.
float TSpineManagerAlt::GetAnimDuration(std::string name, std::string anim) {
  TSpineAnim* o = FindPlaying(name, anim);
  return o && o->sprite ? o->sprite->Dur(0) : 0;
}

// An unknown object, or one that has moved on to another animation, counts as finished, so a
// caller waiting on it is not held up. The answer dates from the last on-screen Update.
bool TSpineManagerAlt::IsAnimFinish(std::string name, std::string anim) {
  TSpineAnim* o = FindPlaying(name, anim);
  if (!o) {
    MPTK::logMessage("ANIM WITH THIS NAME NOT FOUND %s", name.c_str());
    return true;
  }
  return !o->lastUpdateResult;
}

void TSpineManagerAlt::RemoveAnim(std::string name) {
  auto it = std::find_if(objects.begin(), objects.end(),
                         [&](TSpineAnim* o) { return o->name == name; });
  if (it == objects.end()) {
    MPTK::logMessage("ANIM NOT FOUND: %s", name.c_str());
    return;
  }
  // The layer shares ownership of the sprite and would go on drawing it after the object is
  // deleted.
  if (layerSprite) layerSprite->RemoveChild((*it)->sprite);
  delete *it;
  objects.erase(it);
}

}  // namespace Kivo
