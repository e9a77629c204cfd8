// The praise texts over the board: a queue of animated words (combo grades,
// the reshuffle, the win) shown one after another with their sounds. The
// board's rules queue them; the turn flow waits for a shown combo word
// before it opens the win sequence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"

class TSprite;
class TBoardRandom;
namespace Kivo {
class Graphics;
class TSpineManagerAlt;
}  // namespace Kivo

class TTauntManager {
 public:
  enum eTaunt : int {
    TAUNT_WIN = 0,
    TAUNT_SHUFFLE = 1,
    TAUNT_COMBO1 = 2,
    TAUNT_COMBO2 = 3,
    TAUNT_COMBO3 = 4,
    TAUNT_COMBO4 = 5,
  };
  struct sTaunt {
    float duration = 0;
    float elapsed = 0;
    eTaunt kind = TAUNT_WIN;
    std::string name;
  };

  TTauntManager();
  TTauntManager(const TTauntManager&) = delete;
  TTauntManager& operator=(const TTauntManager&) = delete;
  virtual ~TTauntManager();

  // The three skeletons at `at`, the combo words 72 art pixels above it.
  void Init(Kivo::KivoVector2 at);
  // The generator of the win text's coin; the board gives its own.
  void SetRandom(TBoardRandom* random) { mRandom = random; }

  // A cascade's praise, grade 1 to 4 (higher counts as 4).
  virtual void ShowCombo(int grade);
  // The text over a board the game reshuffles.
  virtual void ShowShuffle();
  // The text when the level's goals are reached.
  virtual void ShowWinText();
  virtual void Pause(bool paused);

  void Update(float dt);
  void Draw(Kivo::Graphics* g);

  // A combo word is on screen; the win text does not count.
  bool IsShowing() const { return mShowing; }
  bool IsPaused() const { return mPaused; }
  const std::vector<sTaunt*>& Queue() const { return mQueue; }
  Kivo::TSpineManagerAlt* Spine() const { return mSpine; }

 private:
  void Add(eTaunt kind, float duration, const char* name);
  void DoShow(eTaunt kind);
  void ShowWord(int grade);

  Kivo::TSpineManagerAlt* mSpine = nullptr;
  std::shared_ptr<TSprite> mRoot;
  std::vector<sTaunt*> mQueue;
  float mFactor = 1;
  int mSkip = 0;
  bool mShowing = false;
  bool mPaused = false;
  TBoardRandom* mRandom = nullptr;
  std::unique_ptr<TBoardRandom> mOwnRandom;
};
