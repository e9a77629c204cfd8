// The tutorial's records and the one tutorial object, as far as the board
// and the layers below the level interface reach them: the level's map
// reading fills tutorial_tmx records, the manager turns each into a
// tutorial_step it owns and keeps the player's current step. The layers
// below hold and pass step pointers, never read them. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"

namespace Kivo {

class TutorialManager {
 public:
  // One step as the level's map reading delivers it.
  struct tutorial_tmx {
    int id = 0;     // the step id; 0 when the level's step table has no row
    int layer = 0;  // N of the map layer "TutorialN"
    int level = 0;
    int arrowX = 0, arrowY = 0;  // cells with arrowInCells, else pixels
    std::string arrowDir;        // "left", "right", "top", "bottom" or empty
    std::string handAnim;
    float handX = 0, handY = 0;  // board pixels with handOnBoard, else screen
    int pointX = 0, pointY = 0;
    std::string textKey;
    int windowX = 0, windowY = 0;  // screen pixels with windowFromLayout, else cells
    std::vector<Kivo::TRect<int>> clickZones;
    bool button = false;
    bool windowFromLayout = false;
    float radius = 1.0f;
    bool swap = false;
    int arrowInCells = 0, clickZonesOnBoard = 0, handOnBoard = 0;
  };
  struct window_t {
    std::wstring text;
    std::string picture;
    int x = 0, y = 0;
    bool fromLayout = false;
  };
  struct arrow_t {
    int dir = 0;
    float x = 0, y = 0;
    int inCells = 0;
  };
  struct hand_t {
    float x = 0, y = 0;
    std::string anim;
    int onBoard = 0;
  };
  // One step as the manager keeps it.
  struct tutorial_step {
    int id = 0, layer = 0, level = 0;
    std::string creator;
    std::string kind;
    window_t window;
    std::unique_ptr<arrow_t> arrow;  // none without an arrow direction
    std::vector<Kivo::TRect<int>> clickZones;
    Kivo::TPoint<int> point;
    hand_t hand;
    float radius = 1.0f;
    bool button = false;
    int clickZonesOnBoard = 0;
  };

  static TutorialManager* getInstance();
  TutorialManager(const TutorialManager&) = delete;
  TutorialManager& operator=(const TutorialManager&) = delete;

  // The current step again from the profile's tutorial step.
  int CheckTutorialStep();
  // A new step made from the record; the record stays the caller's. Null
  // does nothing.
  void AddTutorialWindow(tutorial_tmx* record);
  // Appends the ids of the level's steps to the level steps, in step order;
  // the list is not emptied first.
  void SortTutorialByLevel(int level);
  void ClearIncrementList() { mLevelSteps.clear(); }
  void ClearStepList();
  void SetBlockSystem(bool on) { mBlockSystem = mBlockSystemSaved = on; }
  static int getArrowTypeByString(const std::string& name);

  const std::vector<tutorial_step*>& GetSteps() const { return mSteps; }
  const std::vector<int>& GetLevelSteps() const { return mLevelSteps; }
  int GetCurrentStep() const { return mCurrentStep; }
  bool IsWindowShown() const { return mWindowShown; }
  bool IsBlockSystem() const { return mBlockSystem; }

 private:
  TutorialManager();
  ~TutorialManager();

  std::vector<tutorial_step*> mSteps;
  int mCurrentStep = 0;
  bool mWindowShown = false;
  bool mBlockSystem = false;
  bool mBlockSystemSaved = false;
  std::vector<int> mLevelSteps;

 public:
  // The window-shown flag as the overlay raises and drops it.
  void SetWindowShown(bool on) { mWindowShown = on; }
};

}  // namespace Kivo
