// Board effects on request: by kind or by name, at a screen point or at a
// cell's corner. Destruction bursts are the board's own; flights, shatters
// and power-up animations are board effects; particles, lightning and the
// numbered effects go to the level's effects manager.
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "halvex/core/MPTK.h"

namespace {
constexpr const wchar_t* kMultiballParticle = L"images/commons/particles/multiball.pyro";
}  // namespace

// Scales the cell by the cell size and adds the effects' origin: cell (2, 3) with cells of 60 by
// 60 and an origin of (10, 20) gives (130, 200). The range is not checked, so a cell off the board
// gives a point off the board.
Kivo::KivoVector2 TMatch3Puzzle::CellCorner(Kivo::TPoint<int> cell) const {
  return Kivo::KivoVector2(static_cast<float>(cell.x * mCellW) + mFxOriginX,
                           static_cast<float>(cell.y * mCellH) + mFxOriginY);
}

namespace {

// A burst of the destroy atlas's frame at a point of the board.
void Burst(TMatch3Puzzle& b, const std::string& frame, Kivo::KivoVector2 at, int layer) {
  // Without the destroy atlas no burst is made and nothing joins the list.
  if (!b.mDestroyAtlas) return;
  auto* fx = new TDestroyFx();
  fx->Init(b.mDestroyAtlas, frame, at);
  fx->mRoot->SetLayer(layer, false);
  if (b.mMidLayer) b.mMidLayer->AddChild(fx->mRoot, false);
  b.mDestroyFxList.push_back(fx);
}

}  // namespace

// The cell form only finds the corner; the point form below does the work, so both follow the same
// rules.
void TMatch3Puzzle::CreateFx(const Kivo::TPoint<int>& cell, eFXType kind) {
  CreateFx(CellCorner(cell), kind);
}

void TMatch3Puzzle::CreateFx(const Kivo::KivoVector2& point, eFXType kind) {
  // The halves are whole pixels, cut before the conversion to float: a cell 45 wide gives 22, not
  // 22.5.
  const float hw = static_cast<float>(mCellW / 2), hh = static_cast<float>(mCellH / 2);
  switch (kind) {
    case FX_DESTROY:
      // A burst hangs under a layer of the board, so the effects' origin that CellCorner added
      // comes off again. Cell (2, 3) with 60 by 60 cells ends at (150, 210), its centre.
      Burst(*this, "blow1", Kivo::KivoVector2(point.x + hw - mFxOriginX, point.y + hh - mFxOriginY),
            1);
      return;
    case FX_DESTROY_STAR:
      // The star gets no half cell added and goes to layer 999, where the plain burst uses layer
      // 1.
      Burst(*this, "circle", Kivo::KivoVector2(point.x - mFxOriginX, point.y - mFxOriginY), 999);
      return;
    case FX_SKULL_FLY: {
      const Kivo::KivoVector2 p = ConvertRotatedAbsCoord(point);
      match3::PlaySound("match3.skull_fly");
      TSkullPanel* panel = mInterface ? mInterface->GetSkullPanel() : nullptr;
      if (mFxManager && panel) {
        // The delay is what the manager returns plus a quarter. Without a manager or a skull panel
        // the earlier delay stays, though the sound has already played.
        mSkullFlyDelay = mFxManager->CreateButterflyFx(Kivo::KivoVector2(p.x + hw, p.y + hh),
                                                       panel->GetDestPos(), panel->GetDelay()) +
                         0.25f;
      }
      return;
    }
    default: {
      const Kivo::KivoVector2 p = ConvertRotatedAbsCoord(point);
      // Kinds without a case of their own reach the manager unchanged, at the converted point
      // moved by half a cell.
      if (mFxManager) mFxManager->CreateFx(Kivo::KivoVector2(p.x + hw, p.y + hh), kind);
      return;
    }
  }
}

void TMatch3Puzzle::CreateFx(const Kivo::TPoint<int>& cell, std::string name, std::string option) {
  CreateFx(CellCorner(cell), std::move(name), std::move(option));
}

void TMatch3Puzzle::CreateFx(const Kivo::KivoVector2& point, std::string name, std::string option) {
  // The two bursts are handed to the kind form before the effect object is made, so these returns
  // leave nothing to free.
  if (name == "destroy_star") return CreateFx(point, FX_DESTROY_STAR);
  if (name == "destroy") return CreateFx(point, FX_DESTROY);
  const float w = static_cast<float>(mCellW), h = static_cast<float>(mCellH);
  const float hw = static_cast<float>(mCellW / 2), hh = static_cast<float>(mCellH / 2);
  const Kivo::KivoVector2 p = ConvertRotatedAbsCoord(point);
  const Kivo::KivoVector2 mid(p.x + hw, p.y + hh);
  // The object is made before the name is matched. A matched name runs on to the push at the end,
  // which puts it in the board's list; an unknown name must delete it before returning.
  auto* e = new TMatch3Fx();
  if (name == "butterfly") {
    match3::PlaySound("match3.skull_fly");
    TSkullPanel* panel = mInterface ? mInterface->GetSkullPanel() : nullptr;
    if (mFxManager && panel) {
      mSkullFlyDelay =
          mFxManager->CreateButterflyFx(point, panel->GetDestPos(), panel->GetDelay()) +
          0.25f;
    }
  } else if (name == "row") {
    if (mFxManager) mFxManager->CreateFx(mid, FX_ROW);
  } else if (name == "column") {
    if (mFxManager) mFxManager->CreateFx(mid, FX_COLUMN);
  } else if (name == "explode") {
    e->CreateExplode(GetTexture(std::string("blow_bomb_fx")), mid);
  } else if (name == "cross_bomb") {
    auto image = GetTexture(std::string("cross_bomb_fx"));
    // A missing texture counts as size zero, so the point arithmetic runs without touching a null
    // image.
    const float W = image ? static_cast<float>(image->GetWidth()) : 0;
    const float H = image ? static_cast<float>(image->GetHeight()) : 0;
    const float t = (H - h) / 2;
    Kivo::KivoVector2 points[5] = {{p.x, p.y},
                                   {w / 2 - W, t / 2},
                                   {H + t, h / 2 - W},
                                   {W + w / 2, H},
                                   {-t, w + W + t - h / 2}};
    e->CreateCrossBombFx(image, points);
  } else if (name == "romb_bomb") {
    match3::PlaySound("match3.fx_fat");
    // Only the exact word "scale" gives 3; other options, the empty one included, give 2.
    e->CreateRombBombFx(mid, GetAnimPath(std::string("bomb_romb_anim")), option == "scale" ? 3.0f : 2.0f);
  } else if (name == "first_diagonal") {
    e->CreateFirstDiagonalFx(GetTexture(std::string("bomb_line_fx")), p,
                             Kivo::TPoint<int>(mCellW, mCellH));
  } else if (name == "second_diagonal") {
    e->CreateSecondDiagonalFx(GetTexture(std::string("bomb_line_fx")), p,
                              Kivo::TPoint<int>(mCellW, mCellH));
  } else if (name == "ice") {
    e->CreateDestroyingIce(GetTexture(std::string("rock")), p);
  } else if (name == "line_pu") {
    // The column comes from the cell, but the height is the board's bottom edge whatever the row:
    // 9 rows of 60 with an origin of 20 give y = 560.
    e->CreateLinePUFx(GetAnimPath(std::string("line_pu")),
                      Kivo::KivoVector2(p.x + hw, mFxOriginY + static_cast<float>(mHeight * mCellH)));
    // The effect takes over the board's present slow-motion state as soon as it is made.
    e->SwitchSlowMo(mSlowMotion);
  } else if (name == "hammer") {
    const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    // High-resolution tablets use the smaller offset: a cell 60 wide moves the hammer 69 to the
    // right there and 72 elsewhere.
    const float f = inst.mIsRetina && !inst.mIsPhone ? 1.15f : 1.2f;
    e->CreateHummerFx(GetAnimPath(std::string("hammer_pu")), Kivo::KivoVector2(p.x + w * f, p.y + h * 0.1f));
  } else if (name == "resource") {
    MPTK::logMessage("ERROR!");
  } else {
    delete e;
    return;
  }
  mFxList.push_back(e);
}

// The name is accepted but not used; the file alone picks the particle.
void TMatch3Puzzle::CreateParticle(float x, float y, std::string, std::wstring file, float duration) {
  if (mFxManager) mFxManager->CreateParticle(std::move(file), Kivo::KivoVector2(x, y), duration);
}

void TMatch3Puzzle::CreateParticle(Kivo::TPoint<int> cell, std::string name, std::wstring file,
                                   float duration) {
  // The half cell added below moves the particle from the cell's corner to its centre.
  const Kivo::KivoVector2 c = CellCorner(cell);
  CreateParticle(c.x + static_cast<float>(mCellW / 2), c.y + static_cast<float>(mCellH / 2),
                 std::move(name), std::move(file), duration);
}

namespace {
Kivo::KivoVector2 CellCentre(const TMatch3Puzzle& b, Kivo::TPoint<int> c) {
  const Kivo::KivoVector2 corner = b.CellCorner(c);
  return Kivo::KivoVector2(corner.x + static_cast<float>(b.mCellW / 2),
                           corner.y + static_cast<float>(b.mCellH / 2));
}
}  // namespace

void TMatch3Puzzle::CreateMulticastFx(const Kivo::TPoint<int>& cell, eColor color, bool flag) {
  std::vector<Kivo::TPoint<int>> cells;
  for (const Kivo::TPoint<int>& c : mMulticastFxCells) {
    // The origin cell is left out, so no target lies on the origin itself.
    if (!(c == cell)) cells.push_back(c);
  }
  CreateMulticastFx(CellCentre(*this, cell), cells, color, flag);
}

void TMatch3Puzzle::CreateMulticastFx(const Kivo::KivoVector2& origin, eColor color, bool flag) {
  // A bare point has no cell to leave out, so the whole stored set becomes targets. It is copied
  // into a vector, and the stored set stays as it was.
  CreateMulticastFx(origin, std::vector<Kivo::TPoint<int>>(mMulticastFxCells.begin(),
                                                            mMulticastFxCells.end()),
                    color, flag);
}

void TMatch3Puzzle::CreateMulticastFx(const Kivo::KivoVector2& origin,
                                      std::vector<Kivo::TPoint<int>> cells, eColor color,
                                      bool flag) {
  std::vector<Kivo::KivoVector2> targets;
  targets.reserve(cells.size());
  for (const Kivo::TPoint<int>& c : cells) targets.push_back(CellCentre(*this, c));
  if (!mFxManager) return;
  mFxManager->CreateMulticastFx(origin, targets, Kivo::Tint(GetTineByColor2(color)), flag);
  // The particle at the origin plays even when the list of targets is empty.
  mFxManager->CreateParticle(kMultiballParticle, origin, 1.0f);
}
