// A started 3 x 3 board at a screen origin for input tests, with a
// selection marker, a power-up bar that records what it is asked, a level
// interface that records the keys it gets, and the power-ups' purchase
// reports recorded instead of sent.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "tests/support/match3/BoardFixture.h"

namespace inputtest {

class RecordingInventory : public TMatch3Inventory {
 public:
  int MouseDown(int, int, int) override { return TOUCH_NOTHING; }
  bool MouseDrag(int, int) override { return dragging; }
  int MouseUp(int, int) override {
    calls.push_back("up");
    return release;
  }
  bool ItemUsed(eItemType item) override {
    calls.push_back("used " + std::to_string(item));
    return accept;
  }
  int ResetInventory() override {
    calls.push_back("reset");
    return 7;
  }
  int IsTake() override { return taking; }
  bool IsDragging() const override { return dragging; }
  eItemType GetSelectedItem() const override { return item; }

  bool accept = true;
  int release = 0;
  bool dragging = false;
  int taking = 0;
  eItemType item = ITEM_NONE;
  std::vector<std::string> calls;
};

// Records the keys; takes touches without acting on them, so a paused
// level stays paused under the board's own gate.
class RecordingHud : public Kivo::TMatch3Interface {
 public:
  void KeyUp(int key) override { keys.push_back(key); }
  void MouseDown(int, int, int) override {}
  std::vector<int> keys;
};

// Records "<item> <currency> <cost> <quantity>" for each purchase report.
class PurchaseRecorder {
 public:
  PurchaseRecorder() {
    TMatch3Puzzle::sPurchaseItem = [this](const std::string& item, const std::string& currency,
                                          int cost, int quantity) {
      reports.push_back(item + " " + currency + " " + std::to_string(cost) + " " +
                        std::to_string(quantity));
    };
  }
  ~PurchaseRecorder() { TMatch3Puzzle::sPurchaseItem = nullptr; }
  std::vector<std::string> reports;
};

struct InputBoard {
  explicit InputBoard(const std::vector<std::string>& rows, int rotation = 0)
      : board(1, 0, 0, false), driver(board) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    board.mOriginX = 100;
    board.mOriginY = 50;
    board.mRotation = rotation;
    match3test::LayOutCellRects(board);
    board.mPickSprite = TSprite::Create(0);
    board.mPickSprite->SetVisible(false);
    board.mFieldWinSprite = TSprite::Create(0);
    board.mFieldWinSprite->SetVisible(false);
    for (int r = 0; r < 9; ++r) board.mRowMarkers.push_back(TSprite::Create(0));
    board.mInventory = &inventory;
    board.mInterface = &hud;
    driver.Start();
  }
  ~InputBoard() {
    board.mInventory = nullptr;
    board.mInterface = nullptr;
  }
  int ox() const { return static_cast<int>(board.mOriginX); }
  int oy() const { return static_cast<int>(board.mOriginY); }
  TMatch3Piece* At(int x, int y) { return board.GetPiece(x, y); }
  void TapCell(int x, int y) {
    const Kivo::TPoint<int> at = driver.CellCentre(x, y);
    driver.Tap(at.x, at.y);
  }
  void RemovePiece(int x, int y) {
    At(x, y)->mDestroyed = true;
    board.SetFreeArray(x, y, true);
  }

  RecordingInventory inventory;
  RecordingHud hud;
  TMatch3Puzzle board;
  match3test::TurnDriver driver;
};

}  // namespace inputtest
