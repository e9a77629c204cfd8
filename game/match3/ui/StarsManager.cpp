/*
 * Flies stars from one start point to given pieces and turns each piece into a special when its
 * star arrives. Init fetches the atlases and builds the root sprite that carries the stars, so it
 * has to run before CreateStar. Update drives a launch clock and, on frames with no launch due,
 * advances the stars, shows their bursts through the board and passes arrived ones to Land. mStars
 * owns its stars through raw pointers, while a star only borrows its piece, which must stay alive
 * until the star lands or Clear drops it.
 */
#include "game/match3/ui/StarsManager.h"

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/FxSprites.h"

namespace {
// Clock units, not seconds: the clock gains mRate per second, so a rate of 6 makes a star due
// about every half second and a rate of 0 never does.
constexpr float kLaunchAt = 3.0f;
// Progress per second, with 1 as arrival: a flight lasts 1 / 2.6, about 0.38 seconds. The burst
// and landing thresholds below are on the same scale.
constexpr float kSpeed = 2.6f;
constexpr float kBurstAt = 0.85f;
constexpr float kLandAt = 1.1f;
constexpr float kTurn = 5.0f;
// Equal to the default of sFallStar::scale, which sizes the star in flight; if the two differ, the
// star jumps in size on arrival.
constexpr float kBaseScale = 0.75f;
}  // namespace

TStarsManager::TStarsManager() = default;

TStarsManager::~TStarsManager() {
  for (sFallStar* s : mStars) delete s;
  mStars.clear();
  mStarsAtlas.reset();
  mFxAtlas.reset();
}

void TStarsManager::Init(int count, Kivo::KivoVector2 start, Kivo::KivoVector2 targetOffset,
                         Kivo::TRect<int> startFlyRect, int rate,
                         std::shared_ptr<TSprite> parent) {
  TResourceManager* res = TResourceManager::GetInstance();
  mStarsAtlas = res->GetAtlas("stars_atlas");
  if (mStarsAtlas) mStarsAtlas->drawMode = 1;
  mFxAtlas = res->GetAtlas("fxatlas");
  mFlyEnd = false;
  mFlyEndValue = 0;
  mClock = 0;
  mRemaining = count;
  mStartX = start.x;
  mStartY = start.y;
  mOffsetX = targetOffset.x;
  mOffsetY = targetOffset.y;
  mStartFlyRect = startFlyRect;
  mRate = rate;
  mRoot = TSprite::Create(30, StageArt::SharedImage(match3fx::kPointImage));
  if (parent) {
    parent->AddChild(mRoot);
    parent->ResortSprites();
  }
}

void TStarsManager::CreateStar(TMatch3Piece* piece) {
  if (!piece) return;
  auto* s = new sFallStar;
  s->sprite = match3fx::Frame(mFxAtlas, "star_fly", 0, Kivo::KivoVector2(mStartX, mStartY), false);
  s->x = mStartX;
  s->y = mStartY;
  match3fx::SetScale(*s->sprite, kBaseScale);
  s->piece = piece;
  // The target is fixed at launch, so the star does not follow a piece that moves afterwards.
  const Kivo::KivoVector2 at =
      piece->mSprite ? match3fx::Pos(*piece->mSprite) : Kivo::KivoVector2(0, 0);
  s->tx = at.x + mOffsetX;
  s->ty = at.y + mOffsetY;
  if (mRoot) {
    mRoot->AddChild(s->sprite);
    mRoot->ResortSprites();
  }
  s->burstShown = false;
  s->trail = TMyPyro::Create(666, ParticleVariant(L"images/commons/particles/star.pyro"), 0, 0);
  s->sprite->AddChild(s->trail);
  s->sprite->ResortSprites();
  mStars.push_back(s);
}

int TStarsManager::Update(float dt) {
  mClock += dt * static_cast<float>(mRate);
  // The 0 comes back at every interval even when mRemaining is already zero, so the caller must
  // look at Remaining to know when to stop.
  if (mClock > kLaunchAt) {
    mClock = 0;
    if (mRemaining > 0) --mRemaining;
    return 0;
  }
  bool anyLanded = false;
  for (sFallStar* s : mStars) {
    s->progress += kSpeed * dt;
    // Tested before the position, so a star that leaps from 0.8 to 1.2 in one long frame still
    // bursts before it lands.
    if (!s->burstShown && s->progress >= kBurstAt) {
      s->burstShown = true;
      if (mBoard) mBoard->CreateFx(Kivo::KivoVector2(s->tx, s->ty), "destroy_star", "");
    }
    if (s->progress < 1) {
      s->x = mStartX + s->progress * (s->tx - mStartX);
      s->y = mStartY + s->progress * (s->ty - mStartY);
      s->angle += kTurn * dt;
      match3fx::SetTurn(*s->sprite, s->angle, s->scale, s->scale);
      match3fx::SetPos(*s->sprite, s->x, s->y);
    } else if (s->progress < kLandAt) {
      s->x = s->tx;
      s->y = s->ty;
      s->sprite->SetCenterAuto();
      // Shrinks with progress past arrival: 0.75 at 1, 0.65 at 1.05, close to 0.55 just before
      // landing.
      const float k = kBaseScale - 2 * (s->progress - 1);
      match3fx::SetTurn(*s->sprite, s->angle, k, k);
      match3fx::SetPos(*s->sprite, s->x, s->y);
      s->sprite->spec.alpha -= s->progress - 1;
    } else {
      Land(*s);
      anyLanded = true;
    }
  }
  if (anyLanded) {
    // Land only marks a star, because the loop above is still walking mStars; the marked ones are
    // deleted here.
    std::vector<sFallStar*> keep;
    for (sFallStar* s : mStars) {
      if (s->landed)
        delete s;
      else
        keep.push_back(s);
    }
    mStars.swap(keep);
  }
  return 1;
}

void TStarsManager::Land(sFallStar& s) {
  s.sprite->SetVisible(false);
  TMatch3Piece* p = s.piece;
  if (p) {
    p->RemovePick();
    const unsigned long r = Kivo::Rand(100);
    // Out of 100 equally likely draws from 0 to 99, 50 give a bomb, 15 a horizontal line, 15 a
    // vertical line and 20 a cross bomb. The kind is stored first because the board call receives
    // nothing but the piece.
    p->mWinKind = r <= 49   ? SPECIAL_BOMB
                  : r <= 64 ? SPECIAL_HLINE
                  : r <= 79 ? SPECIAL_VLINE
                            : SPECIAL_CROSS_BOMB;
    if (mBoard) mBoard->CreateWinSpecial(p);
  }
  s.sprite->RemoveChildren();
  s.sprite->SetTexture(std::string());
  s.trail.reset();
  if (mRoot) mRoot->RemoveChild(s.sprite);
  s.landed = true;
}

int TStarsManager::GetCount() const {
  int n = 0;
  for (const sFallStar* s : mStars)
    if (!s->landed) ++n;
  return n;
}

int TStarsManager::CheckFlyEnd() {
  if (!mFlyEnd) return 0;
  mFlyEnd = false;
  return mFlyEndValue;
}

// Leaves mRemaining and the clock alone, so Update goes on reporting launches afterwards.
void TStarsManager::Clear() {
  for (sFallStar* s : mStars) {
    s->sprite->SetTexture(std::string());
    if (s->trail) s->trail->PyroKillEmitter();
    s->trail.reset();
    if (mRoot) mRoot->RemoveChild(s->sprite);
    delete s;
  }
  mStars.clear();
}
