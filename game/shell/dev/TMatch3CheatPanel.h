// The board's strip of developer pieces: a piece dragged off it onto the
// board becomes the piece under the drop, and a tap on the strip cycles the
// pieces through the special kinds. Not a widget: the board shows it, feeds
// it its mouse events and deletes it.
#pragma once

#ifdef HALVEX_DEVELOPER_TOOLS

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {
class Graphics;
}
class TAtlasTexture;
class TBatchSprite;
class TSprite;

class TMatch3CheatPanel {
 public:
  struct sPieces {
    std::string baseName;
    std::string name;
    std::shared_ptr<TBatchSprite> sprite;
    float homeX = 0, homeY = 0;
    float x = 0, y = 0;
  };

  TMatch3CheatPanel(Kivo::SharedItemRef<Kivo::KivoImage> image, std::shared_ptr<TAtlasTexture> atlas);
  ~TMatch3CheatPanel();
  TMatch3CheatPanel(const TMatch3CheatPanel&) = delete;
  TMatch3CheatPanel& operator=(const TMatch3CheatPanel&) = delete;

  void AddPiece(std::string name);
  void SwitchPiece();
  bool MouseDown(int x, int y);
  bool MouseDrag(int x, int y);
  // True when a drag ended: point is where the piece's corner was dropped,
  // on the screen, and name the piece shown.
  bool MouseUp(int x, int y, Kivo::KivoVector2* point, std::string* name);
  void Draw(Kivo::Graphics* g);

  bool open = false;
  std::shared_ptr<TAtlasTexture> atlas;
  std::vector<sPieces*> pieces;
  std::shared_ptr<TSprite> background;
  bool dragging = false;
  sPieces* dragged = nullptr;
  int type = 0;
  int switchCount = 0;
  Kivo::TRect<int> panelRect{0, 0, 0, 0};

 private:
  float BackgroundX() const;
  float BackgroundY() const;
  static void Place(sPieces* piece);
};

#endif
