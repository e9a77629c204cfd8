// The board's developer keys, its piece strip and its pieces log. Without the
// developer tools built in, the board takes no keys at all; with them, only
// while the developer flag is on.
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"
#include "game/shell/dev/CheatServices.h"
#include "game/shell/dev/CheatsPanel.h"
#include "game/shell/dev/TMatch3CheatPanel.h"
#include "halvex/core/MPTK.h"

#ifndef HALVEX_DEVELOPER_TOOLS

void TMatch3Puzzle::KeyDown(int) {}
void match3::BoardDrawParts::CheatPanel(TMatch3Puzzle&, Kivo::Graphics*) {}

#else

namespace {

// Read at each call, so switching the flag off stops the keys and the mouse handling at once, even
// with the strip already built.
bool CheatMode() { return Kivo::TInstances::GetTInst().mCheatMode; }

// The board as the developer panel's buttons see it.
class BoardCheats : public Kivo::CheatBoard {
 public:
  // Holds a plain reference, so the adapter must not outlive its board; FreeCheat deletes it and
  // clears the shared pointer.
  explicit BoardCheats(TMatch3Puzzle& board) : mBoard(board) {}
  void ShowCheatsPanel() override { mBoard.ShowCheatsPanel(); }
  void Lose(bool timeOut, bool quiet) override { mBoard.Lose(timeOut, quiet); }
  void SwitchSlomo() override { mBoard.SwitchSlomo(); }
  int GetStarScore(int stars) override {
    // Values below 1 count as one star, and anything other than 1 or 2 from there up counts as
    // three.
    return stars <= 1 ? mBoard.mStar1Score : stars == 2 ? mBoard.mStar2Score : mBoard.mStar3Score;
  }
  int GetScore() override { return mBoard.mScore; }
  // Changes the board's number only; the score panel is moved separately through AddPanelScore.
  void SetScore(int score) override { mBoard.mScore = score; }
  void PlayWinAnim() override { mBoard.PlayWinAnim(); }
  void RestartLevel() override { mBoard.RestartLevel(); }
  void AddPanelScore(int score, bool animated) override {
    if (mBoard.mScorePanel) mBoard.mScorePanel->AddScore(score, animated);
  }
  void ShowPiecesLog() override { mBoard.ShowPiecesLog(); }
  void ShowDifficulty() override { mBoard.ShowDifficulty(); }
  void ApplyDiff() override { mBoard.ApplyDiff(); }
  void RestartBotIsCheats() override { mBoard.RestartBotIsCheats(); }
  void UpdateCoinsText() override {
    if (mBoard.mInterface) mBoard.mInterface->UpdateCoinsText();
  }

 private:
  TMatch3Puzzle& mBoard;
};

}  // namespace

// With the flag off nothing is created. Turning it on later enables the keys, but the strip stays
// absent until this runs again.
void TMatch3Puzzle::InitCheat() {
  if (!CheatMode()) return;
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  Kivo::SharedItemRef<Kivo::KivoImage> image;
  if (images) image = images->GetSharedImage("images/match3/interface/cheatpanel", "", true, nullptr);
  // Set-up runs once, but a second call must not leak the first strip.
  delete mCheatPanel;
  mCheatPanel = new TMatch3CheatPanel(image, mCheatsAtlas);
  for (int i = 0; i < 6 && i < kMaxPieceTypes; ++i) {
    // The index, as text, becomes the piece's name on the strip; CheatMouseUp turns that same name
    // back into a piece type.
    if (mTypeEnabled[i]) mCheatPanel->AddPiece(std::to_string(i));
  }
  mCheatPanelOpen = false;
  // The adapter is kept on a second call, so a pointer already handed to the services stays valid.
  if (!mCheatBoard) mCheatBoard = new BoardCheats(*this);
  Kivo::GetCheatServices().board = mCheatBoard;
}

void TMatch3Puzzle::FreeCheat() {
  delete mCheatPanel;
  mCheatPanel = nullptr;
  mCheatPanelOpen = false;
  Kivo::CheatServices& services = Kivo::GetCheatServices();
  // Cleared only while it still points at this board's adapter, so a board set up later keeps its
  // own registration. This has to come before the delete, or the services would hold a dangling
  // pointer.
  if (services.board == mCheatBoard) services.board = nullptr;
  delete mCheatBoard;
  mCheatBoard = nullptr;
}

void TMatch3Puzzle::ShowCheatsPanel() {
  if (!CheatMode() || !mCheatPanel) return;
  mCheatPanelOpen = !mCheatPanelOpen;
  // The open state is kept on the board and on the strip, and both must change together:
  // CheatMouseDown reads the strip's copy.
  mCheatPanel->open = mCheatPanelOpen;
}

void match3::BoardDrawParts::CheatPanel(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mCheatPanel) board.mCheatPanel->Draw(g);
}

void TMatch3Puzzle::ShowDifficulty() { mShowDifficulty = !mShowDifficulty; }

void TMatch3Puzzle::ShowPiecesLog() {
  MPTK::logMessage("---------START PIECES LOG---------");
  for (const TMatch3Piece* piece : mPieces) {
    if (!piece) continue;
    const Kivo::TPoint<int> cell = piece->GetPoint();
    MPTK::logMessage("PIECE x=%d y=%d color=%d", cell.x, cell.y, static_cast<int>(piece->mColor));
  }
  MPTK::logMessage("---------END PIECES LOG---------");
}

bool TMatch3Puzzle::CheatMouseDown(int x, int y) {
  if (!CheatMode() || !mCheatPanel) return false;
  mCheatPanel->MouseDown(x, y);
  // True only for a press on the open strip's background, so the caller can tell it from a press
  // on the board. The strip itself hears of the press either way.
  return mCheatPanel->open && mCheatPanel->background &&
         mCheatPanel->background->HitTest(Kivo::TPoint<int>(x, y), true, 0, false);
}

void TMatch3Puzzle::CheatMouseDrag(int x, int y) {
  if (CheatMode() && mCheatPanel) mCheatPanel->MouseDrag(x, y);
}

bool TMatch3Puzzle::CheatMouseUp(int x, int y) {
  if (!CheatMode() || !mCheatPanel) return false;
  std::string name;
  // False means that no strip piece was let go. After this point the answer is true even when
  // nothing on the board lies under the finger.
  if (!mCheatPanel->MouseUp(x, y, nullptr, &name)) return false;
  // The piece under the finger takes the strip's piece, unless it is a
  // goal piece that must reach the bottom.
  const Kivo::TPoint<int> at = BoardPoint(x, y);
  for (TMatch3Piece* piece : mPieces) {
    // Falling pieces are passed over; a chained one is accepted even when it is not settled.
    if (!piece || piece->mDestroyed || !(piece->mSettled || piece->mChained)) continue;
    if (piece->mIsDiamond || piece->mIsDrop || !PieceRect(piece).Contains(at)) continue;
    const std::wstring type = Kivo::StringToWString(name);
    piece->SwitchToType(type, static_cast<eSpecial>(mCheatPanel->type), name, false, std::wstring(),
                        std::wstring(), true);
    // The piece's colour and the colour map are brought in line with the new type before
    // FinalCheck, which would otherwise run on the old colour.
    piece->mColor = GetPieceColor2(type);
    SetColorMap(piece->GetPoint(), piece->mColor);
    FinalCheck();
    piece->ResetLayer();
    if (piece->mAtlas) piece->mAtlas->ResortSprites();
    // One release changes one piece, the first in mPieces whose rectangle holds the point.
    break;
  }
  return true;
}

void TMatch3Puzzle::KeyDown(int key) {
  if (!CheatMode()) return;
  switch (key) {
    case 4:
      mAutoPlay = !mAutoPlay;
      // Called after switching in either direction, so it sees the new value of mAutoPlay.
      AutoBotMove();
      break;
    case 27: Kivo::OpenLevelCheatsPanel(this); break;
    case 32: ShowHint(true); break;
    case 33: ShowPiecesLog(); break;
    case 36: Lose(false, false); break;
    case 37:
      // Cleared before Lose, so the board is already out of moves when the loss is handled.
      mHasMoves = false;
      Lose(true, false);
      break;
    case 40: ShowCheatsPanel(); break;
    case 42: RestartLevel(); break;
    case 43: SwitchSlomo(); break;
    case 47:
      // The score and the win flag are set before the animation starts, so it plays for a board
      // that has reached three stars.
      mScore = mStar3Score;
      mWinReached = true;
      PlayWinAnim();
      break;
    case 50: Shuffle(true); break;
    case 51:
      if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
        Kivo::gKivoAppBase->GetImageManager()->SnapshotTextures();
      break;
    case 52:
    case 53:
    case 54:
    // Four neighbouring keys share this call: 52 to 55 become taunts 1 to 4, so key 54 shows
    // number 3.
    case 55: ShowComboTaunt(key - 51); break;
    case 56: ShowShuffleTaunt(); break;
    case 57: ShowWinTaunt(); break;
    case 59: UnloadTextures(); break;
    case 60: RestoreTextures(); break;
    case 83:
      // The profile is an optional service; with none registered the key does nothing.
      if (Kivo::CheatProfile* profile = Kivo::GetCheatServices().profile) profile->AddCoins(1000, false);
      break;
    default: break;
  }
}

#endif
