/*
 * Owns one skeleton, advances it and draws it as part of the sprite tree. Time comes by one of two
 * routes: a sprite registered in Create is run by the central updater through Update and the app
 * clock, while others are stepped by their holder through UpdateDT. PlayAnim makes the sprite
 * visible and Stop hides it.
 */
#include "game/foundation/spine/SpineSprite.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/spine/KivoSpine.h"
#include "KivoRavez/util/Saturate.h"
#include "halvex/core/MPTK.h"

using Kivo::KivoSpine;

TSpineSprite::Ptr TSpineSprite::Create(int layer, std::string skeletonFile, std::string atlasFile,
                                       float scale, bool registerUpdater) {
  Ptr sprite = std::make_shared<TSpineSprite>(layer);
  if (registerUpdater) {
    UpdaterList::Centre().AdoptUpdater(sprite.get());
    sprite->registered = true;
  }
  if (!skeletonFile.empty() && !atlasFile.empty()) sprite->LoadAnim(skeletonFile, atlasFile, scale);
  return sprite;
}

TSpineSprite::TSpineSprite(int layer) : TSprite(layer) {}

TSpineSprite::~TSpineSprite() {
  // The updater list was given a raw pointer, so it must let go before the sprite is destroyed.
  if (registered) UpdaterList::Centre().OrfanUpdater(this);
  delete spine;
}

void TSpineSprite::LoadAnim(std::string skeleton, std::string atlas, float scale) {
  // Loading again discards the old skeleton along with its running animation and its mixes.
  delete spine;
  spine = new KivoSpine;
  spine->initialize(skeleton, atlas, scale);
  skeletonFile = skeleton;
}

bool TSpineSprite::PlayAnim(int track, std::string anim, bool loop) {
  if (!spine) return false;
  if (!spine->setAnimation(track, anim.c_str(), loop)) {
    MPTK::logMessage("SPINE ANIMATION %s at file %s NOT FOUND", anim.c_str(), skeletonFile.c_str());
    return false;
  }
  visible = true;
  gamePaused = false;
  return true;
}

void TSpineSprite::SetMix(std::string from, std::string to, float duration) {
  if (spine) spine->setMix(from.c_str(), to.c_str(), duration);
}

void TSpineSprite::Update() {
  const uint32_t now = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetClock() : 0;
  // 0 means no clock has been read yet, so the first call advances by nothing instead of by the
  // whole clock value.
  if (lastClock == 0) lastClock = now;
  const uint32_t elapsed = now - lastClock;
  lastClock = now;
  if (spine) spine->update(static_cast<float>(elapsed) * 0.1f);
}

bool TSpineSprite::UpdateDT(float seconds) {
  // A hidden or unloaded sprite reports true, meaning still running, so it is not taken for
  // finished.
  if (!visible || !spine) return true;
  // 0.016 seconds become 1.6, the same amount that Update passes for a clock difference of 16.
  return spine->update(seconds * 100.0f) != 0;
}

void TSpineSprite::Stop() {
  gamePaused = true;
  visible = false;
}

// Needs a current entry on the track; otherwise the duration is 0.
float TSpineSprite::Dur(int track) {
  if (!spine) return 0;
  const spTrackEntry* entry = spine->getCurrent(track);
  return entry ? entry->endTime : 0;
}

void TSpineSprite::FlipX(int flip) {
  if (spine && spine->mSkeleton) spine->mSkeleton->flipX = flip;
}

void TSpineSprite::FlipY(int flip) {
  if (spine && spine->mSkeleton) spine->mSkeleton->flipY = flip;
}

void TSpineSprite::ApplySkeleton() {
  if (spine) spine->applySelfSkeleton();
}

void TSpineSprite::DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) {
  if (!visible) return;
  const Kivo::KivoTransform2D& m = composed.transform;
  // Position, pivot and scale of the composed state; its rotation is not
  // applied to skeletons.
  Kivo::KivoRavezTransform t;
  t.Translate(-m.m20, -m.m21);
  t.Translate(m.m00 * composed.centerX, m.m11 * composed.centerY);
  t.Scale(m.m00, m.m11);
  g->SetColor(Kivo::KivoColor(0, 0, 0, Kivo::SaturatingInt(static_cast<double>(composed.alpha) * 255.0)));
  g->PushTransform(t);
  if (spine) g->DrawSpine(spine, 0, 0);
  g->PopTransform();
  // Restores full alpha so that later drawing does not inherit this sprite's fade.
  g->SetColor(Kivo::KivoColor(0, 0, 0, 255));
}
