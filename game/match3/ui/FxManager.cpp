/*
 * Builds the level's short effects, runs them and throws them away. Each Create call makes an
 * effect on the heap, lets its Init set it up and passes it to Add, after which mEffects owns it.
 * Update gives each effect the frame's time, collects those that answer 0, deletes them once the
 * walk is over and then asks the image manager to drop shared images. Draw lets the effects draw
 * first and flushes the two atlases afterwards. The Spine file pairs used by CreateFx are looked
 * up once, in the constructor, through CheckPath.
 */
#include "game/match3/ui/FxManager.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "game/match3/ui/BlastFx.h"
#include "game/match3/ui/ButterflyFx.h"
#include "game/match3/ui/FxEffects.h"
#include "game/match3/ui/Match3Interface.h"
#include "halvex/core/MPTK.h"

namespace {
// A stem without extension; CreateFx appends ".xml".
constexpr const char* kHammerAnimation = "images/match3/animations/hammer";
}  // namespace

// Only a device that is not a phone and has a high-resolution screen keeps the name as given.
// Elsewhere "boom.pyro" becomes "boom-iPhone.pyro", while a name that does not end in ".pyro"
// comes back unchanged.
std::wstring ParticleVariant(const std::wstring& file) {
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::wstring ext = L".pyro";
  if (!(inst.mIsPhone || !inst.mIsRetina)) return file;
  if (file.size() < ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
    return file;
  return file.substr(0, file.size() - ext.size()) + L"-iPhone" + ext;
}

TFxManager::TFxManager(TMatch3Puzzle* board) : mBoard(board) {
  mHasBoard = board != nullptr;
  TResourceManager* resources = TResourceManager::GetInstance();
  mAtlas = resources->GetAtlas("fxatlas");
  mStarsAtlas = resources->GetAtlas("stars_atlas");
  if (mStarsAtlas) mStarsAtlas->drawMode = 1;
  CheckPath(FX_POWERUP_COLUMN, "images/match3/fx/line_pu.json");
  CheckPath(FX_SHUFFLE, "images/match3/fx/fan.json");
}

// The list holds raw pointers, so effects still running when the manager goes must be deleted
// here.
TFxManager::~TFxManager() {
  for (TFx* fx : mEffects) delete fx;
  mEffects.clear();
}

void TFxManager::AddAnim(std::shared_ptr<TAnimatedTexture> anim, eFXType kind) {
  mAnims[kind] = std::move(anim);
}

// Looks up with find, since operator[] would insert an empty entry and could not be used in a
// const method. A kind that was not registered gives null.
std::shared_ptr<TAnimatedTexture> TFxManager::GetAnim(eFXType kind) const {
  auto it = mAnims.find(kind);
  return it == mAnims.end() ? nullptr : it->second;
}

// The atlas is searched for under the skeleton's name less its last five characters, the length of
// ".json": "images/match3/fx/fan.json" is looked up as "images/match3/fx/fan". A name of five
// characters or fewer gives an empty stem.
void TFxManager::CheckPath(eFXType kind, std::string skeleton) {
  const std::string stem = skeleton.size() > 5 ? skeleton.substr(0, skeleton.size() - 5) : "";
  Kivo::KivoString name = Kivo::StringToKivoString(stem);
  std::vector<Kivo::KivoString> candidates;
  Kivo::LoadSearchPaths(&candidates, &name, Kivo::eFileTypeAtlas);
  for (const Kivo::KivoString& c : candidates) {
    // The first candidate that exists wins, so the order LoadSearchPaths returns them in decides
    // between several atlases.
    if (Kivo::FileExists(c)) {
      mSpinePaths[kind] = std::make_pair(skeleton, Kivo::KivoStringToString(c));
      return;
    }
  }
  MPTK::logMessage("ATLAS FILE NOT FOUND: %s", skeleton.c_str());
}

// --- creation ----------------------------------------------------------------

void TFxManager::CreateSpriteFx(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 from,
                                Kivo::KivoVector2 to, float duration, std::wstring motion) {
  auto* fx = new TSpriteFx();
  fx->Init(std::move(image), from, to, duration, std::move(motion));
  Add(fx);
}

void TFxManager::CreateSpriteFx(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to,
                                float duration, std::wstring motion) {
  auto* fx = new TBatchSpriteFx();
  fx->Init(std::move(frame), from, to, duration, std::move(motion), mAtlas);
  Add(fx);
}

void TFxManager::CreateParticle(std::wstring file, Kivo::KivoVector2 at, float duration) {
  auto* fx = new TParticleFx();
  fx->Init(std::move(file), at, duration);
  Add(fx);
}

void TFxManager::CreateSpineAnim(std::string skeleton, std::string animation, Kivo::KivoVector2 at,
                                 float scale) {
  auto* fx = new TAnimFx();
  fx->Init(std::move(skeleton), std::move(animation), at, scale);
  Add(fx);
}

float TFxManager::CreateButterflyFx(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float duration) {
  auto* fx = new TButterflyFx();
  // Init runs before Add, so the list does not hold an effect that has not been set up; its flight
  // time is passed on to the caller.
  const float t = fx->Init(mAtlas, from, to, duration, mCellSize);
  Add(fx);
  return t;
}

float TFxManager::CreateButterflyFx2(Kivo::KivoVector2 from, std::shared_ptr<TSprite> target,
                                     float duration, bool startGrown) {
  auto* fx = new TButterflyFx2();
  const float t = fx->Init(mAtlas, from, std::move(target), mButterflyOffset, duration, startGrown);
  Add(fx);
  return t;
}

void TFxManager::CreateRemoveChainFx(Kivo::KivoVector2 at, int size, float rate) {
  auto* fx = new TRemoveChainFx();
  fx->Init(at, size, mAtlas, rate);
  Add(fx);
}

void TFxManager::CreateMulticastFx(Kivo::KivoVector2 from, std::vector<Kivo::KivoVector2> targets,
                                   Kivo::Tint tint, bool direct) {
  auto* fx = new TMultiCastFx();
  fx->Init(mAtlas, mStarsAtlas, from, std::move(targets), mCellSize, tint, direct);
  Add(fx);
}

void TFxManager::CreateLineFx(Kivo::KivoVector2 cell, eFXType kind,
                              std::vector<Kivo::KivoVector2> glowPoints,
                              std::vector<Kivo::Tint> tints) {
  // Refuses other kinds before anything is allocated, so a wrong kind costs nothing and adds
  // nothing.
  if (kind != FX_ROW && kind != FX_COLUMN && kind != FX_CROSS) return;
  auto* fx = new TLineFx();
  fx->Init(kind, cell, mCellSize, mAtlas, mStarsAtlas, std::move(glowPoints), std::move(tints));
  Add(fx);
}

void TFxManager::CreateFx(Kivo::KivoVector2 at, eFXType kind) {
  switch (kind) {
    case FX_ROCK:
    case FX_COVER: {
      auto* fx = new TFieldDestroyFx();
      // Both kinds share one shatter effect; FX_ROCK passes true for ice and FX_COVER false.
      fx->Init(at, mAtlas, kind == FX_ROCK);
      Add(fx);
      return;
    }
    case FX_POWERUP_COLUMN:
    case FX_SHUFFLE: {
      // If CheckPath stored nothing for this kind, operator[] adds a pair of empty strings and
      // Init receives those.
      const auto& paths = mSpinePaths[kind];
      if (kind == FX_POWERUP_COLUMN) {
        auto* fx = new TLinePUFx();
        fx->Init(paths.first, paths.second, at);
        Add(fx);
      } else {
        auto* fx = new TShuffleFx();
        fx->Init(paths.first, paths.second, at);
        Add(fx);
      }
      return;
    }
    case FX_HAMMER: {
      std::shared_ptr<TAnimatedTexture> texture = GetAnim(FX_HAMMER);
      // Not registered: this hammer loads its own copy.
      if (!texture) texture = TAnimatedTexture::Create(std::string(kHammerAnimation) + ".xml", true);
      auto* fx = new THammerFx();
      fx->Init(std::move(texture), at);
      Add(fx);
      return;
    }
    default:
      return;
  }
}

// --- the frame -----------------------------------------------------------------

void TFxManager::Update(float dt) {
  // Without a board or its interface mPaused keeps its last value. The pause does not stop the
  // effects' clocks: they are updated below all the same, and only Draw looks at the flag.
  if (mHasBoard && mBoard && mBoard->mInterface) mPaused = mBoard->mInterface->mPaused;
  for (auto it = mEffects.begin(); it != mEffects.end(); ++it) {
    // Finished effects are only noted here. Erasing one inside the loop would invalidate the
    // iterator being advanced; std::list keeps the other stored iterators valid while they are
    // erased one by one below.
    if ((*it)->Update(dt) == 0) mFinished.push_back(it);
  }
  // Ends most of the work early: the image clean-up below runs only on frames in which an effect
  // finished.
  if (mFinished.empty()) return;
  for (auto it : mFinished) {
    // The delete must come before the erase, because the iterator is the only way left to reach
    // the pointer.
    delete *it;
    mEffects.erase(it);
  }
  mFinished.clear();
  // Comes after the deletes, when the finished effects have let go of the images they held.
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
    Kivo::gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

void TFxManager::Draw(Kivo::Graphics* g) {
  for (TFx* fx : mEffects) fx->Draw(g);
  // The effects' own Draw has run by now, but while paused the atlases are not flushed, so what
  // the effects left to them is not drawn by this call.
  if (mPaused) return;
  if (mAtlas) mAtlas->DrawTexture(g);
  if (mStarsAtlas) mStarsAtlas->DrawTexture(g);
}

void TFxManager::RestoreTextures() { TResourceManager::GetInstance(); }

// The board's drawing step for effects; a board without a manager draws nothing.
void match3::BoardDrawParts::FxManager(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mFxManager) board.mFxManager->Draw(g);
}
