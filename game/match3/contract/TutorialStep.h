// The tutorial's records and the one tutorial object: the level's map
// reading fills tutorial_tmx records, the manager turns each into a
// tutorial_step it owns, keeps the player's current step, opens the current
// step's overlay and advances, stores and reports the step. The layers below
// hold and pass step pointers, never read them. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {

class TutorialManager;
class TutorialWindow;
class Widget;

// Deletes the manager when the program ends.
class TutorialManagerDestroyer {
 public:
  ~TutorialManagerDestroyer();
  void initialize(TutorialManager* manager) { p_instance = manager; }

 private:
  TutorialManager* p_instance = nullptr;
};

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

  using Textures = std::map<std::string, SharedItemRef<KivoImage>>;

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
  // Deletes every step and forgets the current record.
  void ClearStepList();
  void SetBlockSystem(bool on) { mBlockSystem = mBlockSystemSaved = on; }
  // "left" 1, "right" 2, "top" 3, "bottom" 4, "vertical" 5, "horizontal" 6,
  // anything else 0.
  static int getArrowTypeByString(const std::string& name);
  // Loads the tutorial pictures and the hand's frames once.
  void PreLoad();
  void Unload();
  // The overlay of the current step, pushed by owner (a stage listener)
  // under "TutorialWindow"; nothing while one shows or when no step has the
  // current id.
  void createTutorialWindow(Widget* owner, SharedItemRef<KivoImage>* picture);
  // Completes the current step: reports it (not in developer mode), stores
  // the next one in the profile and lets the items go again.
  void stepIncrement();

  const std::vector<tutorial_step*>& GetSteps() const { return mSteps; }
  const std::vector<int>& GetLevelSteps() const { return mLevelSteps; }
  int GetCurrentStep() const { return mCurrentStep; }
  bool IsWindowShown() const { return mWindowShown; }
  bool IsBlockSystem() const { return mBlockSystem; }
  bool IsBlockSystemSaved() const { return mBlockSystemSaved; }
  bool IsPreloaded() const { return mPreloaded; }
  TutorialWindow* GetWindow() const { return mWindow; }
  const tutorial_step* GetCurrentRecord() const { return mCurrentRecord; }
  const std::string& GetWindowName() const { return mWindowName; }
  const Textures& GetPictures() const { return mPictures; }
  const Textures& GetHandTextures() const { return mHandTextures; }

  // Where the step reports go: the analytics services by default.
  static std::function<void(const std::string&, const std::vector<std::string>&,
                            const std::vector<std::string>&)>
      sSwrveEvent;
  static std::function<void(const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&,
                            const std::vector<std::string>&, const std::vector<std::string>&)>
      sUpsightEvent;

 private:
  friend class TutorialManagerDestroyer;
  friend class TutorialWindow;
  TutorialManager();
  ~TutorialManager();

  static TutorialManager* p_instance;
  static TutorialManagerDestroyer destroyer;

  std::vector<tutorial_step*> mSteps;
  int mCurrentStep = 0;
  std::string mWindowName;
  TutorialWindow* mWindow = nullptr;
  std::vector<int> mLevelSteps;
  tutorial_step* mCurrentRecord = nullptr;
  Textures mHandTextures;
  bool mPreloaded = false;
  Textures mPictures;

 public:
  // The tutorial-mode flags the board, the inventory and the level timer
  // obey; the overlay sets and clears them.
  bool mWindowShown = false;
  bool mBlockSystem = false;
  bool mBlockSystemSaved = false;
  // The window-shown flag as the overlay raises and drops it.
  void SetWindowShown(bool on) { mWindowShown = on; }
};

}  // namespace Kivo
