/*
 * Keeps a strip of pieces that can be dragged off and switched between special kinds. Pieces are
 * children of the background sprite, so their positions are relative to it, while mouse points and
 * the reported drop are in screen coordinates. A drag runs through MouseDown, MouseDrag and
 * MouseUp, which returns the piece to its home; a release on the strip without a drag changes the
 * kind of every piece. While open is false, input and drawing do nothing.
 */
#include "game/shell/dev/TMatch3CheatPanel.h"

#ifdef HALVEX_DEVELOPER_TOOLS

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"

namespace {

// A piece's step along the strip and its touch square.
constexpr float kStep = 68, kRetinaStep = 144;
constexpr int kHit = 72, kRetinaHit = 144;
// Where the finger holds a dragged piece, from its corner.
constexpr float kGrip = 72;

bool Tablet() { return Kivo::TInstances::GetTInst().mIsTablet; }
bool RetinaPhone() { return !Tablet() && Kivo::TInstances::GetTInst().mIsRetina; }

// The sprite tree keeps a position in the row-vector slots.
void SetPosition(TSprite* sprite, float x, float y) {
  sprite->spec.transform.m20 = x;
  sprite->spec.transform.m21 = y;
}

}  // namespace

TMatch3CheatPanel::TMatch3CheatPanel(Kivo::SharedItemRef<Kivo::KivoImage> image,
                                     std::shared_ptr<TAtlasTexture> piecesAtlas)
    : atlas(std::move(piecesAtlas)) {
  background = TSprite::Create(0, image);
  const int iw = image ? image->GetWidth() : 0, ih = image ? image->GetHeight() : 0;
  const float screenW = static_cast<float>(Kivo::gKivoAppBase->GetWidth());
  float x, y;
  if (Tablet()) {
    // On a tablet the strip is centred: a 400 wide picture on a 2048 wide screen starts at 824.
    x = screenW * 0.5f - iw * 0.5f;
    y = ih * 1.3f;
    panelRect = Kivo::TRect<int>(static_cast<int>(x), static_cast<int>(y), 68, ih);
  } else {
    x = screenW * 0.15f;
    y = Kivo::TInstances::GetTInst().mIsRetina ? 201.0f : 100.5f;
    const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
    panelRect = Kivo::TRect<int>(static_cast<int>(x), static_cast<int>(y), iw,
                                 static_cast<int>(144 / f));
  }
  SetPosition(background.get(), x, y);
}

TMatch3CheatPanel::~TMatch3CheatPanel() {
  // The panel owns the pieces; dragged only points at one of them.
  for (sPieces* p : pieces) delete p;
}

float TMatch3CheatPanel::BackgroundX() const { return background->spec.transform.m20; }
float TMatch3CheatPanel::BackgroundY() const { return background->spec.transform.m21; }

void TMatch3CheatPanel::Place(sPieces* piece) { SetPosition(piece->sprite.get(), piece->x, piece->y); }

void TMatch3CheatPanel::AddPiece(std::string name) {
  // Counted before the piece is stored, so the first one sits a full step in: 68, 136 and so on
  // along x on a tablet, 144, 288 down y on a retina phone.
  const float n1 = static_cast<float>(pieces.size() + 1);
  auto* piece = new sPieces;
  piece->baseName = piece->name = name;
  piece->sprite = TBatchSprite::Create(1, atlas, name);
  if (Tablet()) {
    piece->homeX = kStep * n1;
  } else {
    piece->homeY = (RetinaPhone() ? kRetinaStep : kStep) * n1;
  }
  piece->x = piece->homeX;
  piece->y = piece->homeY;
  Place(piece);
  background->AddChild(piece->sprite);
  pieces.push_back(piece);
}

void TMatch3CheatPanel::SwitchPiece() {
  static constexpr int kKinds[] = {1, 2, 4, 6, 0};
  // Read before the counter moves on, so repeated calls give 1, 2, 4, 6, 0 and then 1 again. The
  // counter stays within 0 to 4, the indices of the table.
  type = kKinds[switchCount];
  switchCount = switchCount == 4 ? 0 : switchCount + 1;
}

bool TMatch3CheatPanel::MouseDown(int px, int py) {
  if (!open) return false;
  const int s = RetinaPhone() ? kRetinaHit : kHit;
  // Squares of 72 on a step of 68 overlap by 4, and there the piece added earlier wins.
  for (sPieces* p : pieces) {
    const Kivo::TRect<int> square(static_cast<int>(BackgroundX() + p->x), static_cast<int>(BackgroundY() + p->y),
                                  s, s);
    if (square.Contains(px, py)) {
      dragged = p;
      dragging = true;
      return true;
    }
  }
  return false;
}

bool TMatch3CheatPanel::MouseDrag(int px, int py) {
  if (!open || !dragging || !dragged) return false;
  // With the finger at 500 and the background at 100, x becomes 328: the corner is at 428 on the
  // screen, 72 before the finger.
  dragged->x = px - BackgroundX() - kGrip;
  dragged->y = py - BackgroundY() - kGrip;
  Place(dragged);
  return true;
}

bool TMatch3CheatPanel::MouseUp(int px, int py, Kivo::KivoVector2* point, std::string* name) {
  if (!open) return false;
  if (dragged) {
    dragging = false;
    // The drop point must be read before the piece goes home, or it would report the home
    // position.
    if (point) *point = Kivo::KivoVector2{dragged->x + BackgroundX(), dragged->y + BackgroundY()};
    dragged->x = dragged->homeX;
    dragged->y = dragged->homeY;
    Place(dragged);
    if (name) *name = dragged->name;
    dragged = nullptr;
    return true;
  }
  // Reached only when no piece was held, so dropping a piece back on the strip does not switch the
  // kinds. The tap itself still returns false.
  if (panelRect.Contains(px, py)) {
    SwitchPiece();
    for (sPieces* p : pieces) {
      switch (type) {
        // Names are built from baseName each time, so prefixes do not pile up: "red" becomes
        // "vred", "hred", "cbred", "multicolor" and "red" again.
        case 1: p->name = "v" + p->baseName; break;
        case 2: p->name = "h" + p->baseName; break;
        case 4: p->name = "cb" + p->baseName; break;
        case 6: p->name = "multicolor"; break;
        default: p->name = p->baseName; break;
      }
      p->sprite->ApplyAtlas(atlas, p->name);
    }
  }
  return false;
}

void TMatch3CheatPanel::Draw(Kivo::Graphics* g) {
  if (!open) return;
  background->Draw(g, Kivo::TDrawSpec(), -1);
  if (atlas) atlas->DrawTexture(g);
}

#endif
