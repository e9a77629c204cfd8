// The window a tapped chest that is not open yet shows: the stars it has
// collected toward opening, a word on chests, the chest and the carriage it
// unlocks on a turning glow, and OK. The map queues it as "BuildingInfo".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {

class Button;

class TBuildingInfo : public FlyingWindow, public ButtonListener {
 public:
  // The enabled flag and the last number are not used.
  TBuildingInfo(KivoString name, bool enabled, int collected, int needed, int);
  ~TBuildingInfo() override;

  void UpdateF(float dt) override;
  void DrawEmbeded(Graphics* g) override;
  void ButtonDepress(int id) override;
  // The back key acts as OK unless the window flies out.
  void KeyUp(int key) override;

  // What tests read.
  const std::string& GetName() const { return mName; }
  const KivoString& GetTitle() const { return mTitle; }
  const KivoString& GetInfo() const { return mInfo; }
  const KivoString& GetRequired() const { return mRequired; }
  const KivoString& GetCount() const { return mCount; }
  TRect<int> GetInfoRect() const { return mInfoRect; }
  TRect<int> GetRequiredRect() const { return mRequiredRect; }
  TPoint<int> GetStarPos() const { return TPoint<int>(mStarX, mStarY); }
  float GetInfoScale() const { return mInfoScale; }
  bool IsClosing() const { return mClosing; }
  Button* GetOkButton() const { return mOk; }
  const std::shared_ptr<::TSprite>& GetBackground() const { return mBackground; }
  const std::shared_ptr<::TSprite>& GetGlow() const { return mGlow; }
  const std::shared_ptr<::TSprite>& GetCarriage() const { return mCarriage; }
  int GetCarriageLevel() const { return mCarriageLevel; }

 private:
  int Number(const char* key) const;
  void AddCarriage();

  std::string mName;
  std::map<std::string, int> mLayout;
  SharedItemRef<KivoImage> mBackgroundImage, mStar;
  std::shared_ptr<::TSprite> mBackground, mField1, mField2, mChest, mGlow, mCarriage, mArrow;
  KivoString mTitle, mCount, mInfo, mRequired;
  TRect<int> mTitleRect{0, 0, 0, 0}, mInfoRect{0, 0, 0, 0}, mRequiredRect{0, 0, 0, 0};
  int mStarX = 0, mStarY = 0;
  float mTitleScale = 1, mInfoScale = 0, mTextScale = 0.65f;
  int mCarriageLevel = 0;
  Button* mOk = nullptr;
  bool mClosing = false;
};

}  // namespace Kivo
