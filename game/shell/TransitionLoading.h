// The loading screen between the menu or a level and the next screen: over
// five frames it has the last screen's things torn down and the next one's
// prepared, then pops itself with code 0. From the menu it shows the title,
// from a level a plain logo with a gameplay tip.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;

namespace Kivo {

class TGameTips;

// What the screen has done on the way into the map, one step a frame; the
// map-screen frame answers for the friend list, the level frame and Facebook.
class MapLoadingSteps {
 public:
  virtual ~MapLoadingSteps() = default;
  virtual void RefreshDataFromServer() = 0;
  virtual void UnloadPuzzle() = 0;
  virtual void CheckRequests(const std::string& id) = 0;
  virtual void PreloadMap(bool fromLevel) = 0;
  virtual void CheckBuild(bool fromMenu) = 0;
  virtual void RecalcData(bool fromMenu) = 0;
};

// The same on the way into a level; the level frame answers for the profile
// and the map frame.
class LevelLoadingSteps {
 public:
  virtual ~LevelLoadingSteps() = default;
  virtual void Synchronize() = 0;
  virtual void UnloadMap() = 0;
  virtual void ClearData() = 0;
  virtual void ReleasePuzzle() = 0;
  virtual void CreatePuzzle() = 0;
  virtual void CheckPuzzle() = 0;
};

class TLoadingScreen : public Widget {
 public:
  TLoadingScreen(MapLoadingSteps* map, bool fromMenu);
  TLoadingScreen(LevelLoadingSteps* level, bool fromMenu);
  ~TLoadingScreen() override;
  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;

  int GetStep() const { return mStep; }
  bool IsFromMenu() const { return mFromMenu; }
  const SharedItemRef<KivoImage>& GetTipImage() const { return mTipImage; }

 private:
  void Init();

  MapLoadingSteps* mSceneRoradu = nullptr;
  LevelLoadingSteps* mPuzzleRoradu = nullptr;
  int mStep = 0;
  SharedItemRef<KivoImage> mLoadingImage;
  SharedItemRef<KivoImage> mTitleImage;
  int mTitleX = 0;
  int mTitleY = 0;
  int mTextY = 0;
  bool mImagesReady = false;
  bool mFromMenu = false;
  TGameTips* mTips = nullptr;
  SharedItemRef<KivoImage> mTipImage;
  int mTipX = 0;
  int mTipY = 0;
  std::shared_ptr<TSprite> mBackground;
};

}  // namespace Kivo
