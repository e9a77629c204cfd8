// The window that ends the opening of a newly earned chest: the carriage
// its carriage level unlocks on a field between turning glow rays and the
// dragon, the unlock text, an OK button and a share box (ticked). OK closes
// it and shares on Facebook when ticked, logging in first when needed; the
// login's answer comes back through ApplyLoginAnswer. The scene queues it
// as "newBuildInfo" and goes on with the carriage event on code 1.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TMyPyro;
class TSprite;
class TTextSprite;

namespace Kivo {

class Button;

class TCarriageInfo : public FlyingWindow, public ButtonListener {
 public:
  // The analytics services' calls (the engine layer's by default).
  using SwrveEvent = void (*)(const std::string& name, const std::vector<std::string>& keys,
                              const std::vector<std::string>& values);
  using UpsightEvent = void (*)(const std::string& name, const std::string& s1, const std::string& s2,
                                const std::string& s3, const std::string& s4, const std::string& s5,
                                const std::vector<std::string>& keys, const std::vector<std::string>& values);
  static SwrveEvent sSwrveEvent;
  static UpsightEvent sUpsightEvent;
  // Starts the Facebook login that answers through ApplyLoginAnswer: the
  // wait window on the centre stage, the map frame listening.
  static void (*sStartLogin)();

  TCarriageInfo();
  ~TCarriageInfo() override;

  void ButtonDepress(int id) override;
  void ApplyLoginAnswer() override;
  void DoShare();
  void KeyUp(int key) override;
  void Hide() override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  void UpdateF(float dt) override;
  void DrawEmbeded(Graphics* g) override;
  void AddedToManager(WidgetManager* manager) override;

  bool IsBusy() const { return mBusy; }
  bool IsShareTicked() const { return mShare; }
  int GetCarriageLevel() const { return mCarriageLevel; }
  int GetWindowLevel() const { return mWindowLevel; }
  int GetShareKind() const { return mShareKind; }
  int GetTopOffset() const { return mTopOffset; }
  float GetUnlockScale() const { return mUnlockScale; }
  float GetTickValue() const { return mTickValue; }
  const TRect<int>& GetShareArea() const { return mShareArea; }
  const std::shared_ptr<TSprite>& GetBackgroundSprite() const { return mBackground; }
  const std::shared_ptr<TSprite>& GetGlowRays() const { return mGlowRays; }
  const std::shared_ptr<TMyPyro>& GetFireworks() const { return mFireworks; }

 private:
  void CreateTexture();
  void AddCarriage(int level);
  void BuildShareGroup(int buttonW, int buttonH);
  void SendAnalytics();

  bool mPressed = false;
  int mPulse = 0;
  std::shared_ptr<TSprite> mShareGroup, mCheckBox, mBackground, mTick, mGlowRays;
  std::shared_ptr<TTextSprite> mShareText;
  std::shared_ptr<TMyPyro> mFireworks;
  float mShareTextScale = 1;
  SharedItemRef<KivoImage> mBackgroundImage;
  std::wstring mPrefix, mTitle, mUnlockText;
  TRect<int> mTitleRect;
  TRect<int> mShareArea;
  int mUnlockX = 0, mUnlockY = 0;
  bool mBusy = false, mShare = true;
  std::map<std::string, int> mLayout, mCarriageList;
  float mTitleScale = 1;
  int mShareKind = 3, mTopOffset = 0, mCarriageLevel = 0;
  float mUnlockScale = 1, mBusyTimer = 0, mTickValue = 0;
  int mWindowLevel = 1;
  bool mReturnCode = true;
  Button* mOk = nullptr;
  int mBgX = 0, mBgY = 0;
};

}  // namespace Kivo
