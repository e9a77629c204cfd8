// The popup a tap on an unbuilt castle or a closed prison opens: what the
// castle or the prison is, its picture and, while it is not finished, how
// many bots are still needed. Its one button, or the back key, closes it;
// it sets no return code. The map queues it as "CastleInfo".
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

class TParams;
class TSprite;

namespace Kivo {

class Button;

class TCastleWindowInfo : public FlyingWindow, public ButtonListener {
 public:
  enum { kPrison = 0, kCastle = 1 };
  static constexpr int kBackKey = 98;

  // Reads "opened", "windowtype", "id", "havebotnum" and "allbotnum"; the
  // bag stays the caller's.
  explicit TCastleWindowInfo(TParams* params);
  ~TCastleWindowInfo() override;

  void ButtonDepress(int id) override;
  void KeyUp(int key) override;
  void UpdateF(float seconds) override { FlyingWindow::UpdateF(seconds); }
  void DrawEmbeded(Graphics* g) override;
  void createTexture();

  int GetWindowType() const { return mWindowType; }
  bool IsOpened() const { return mOpened; }
  const KivoString& GetTitle() const { return mTitle; }
  const KivoString& GetDescription() const { return mDescription; }
  const KivoString& GetRequirement() const { return mRequirement; }
  const KivoString& GetCounter() const { return mCounter; }
  float GetDescriptionFit() const { return mDescriptionFit; }
  const TRect<int>& GetDescriptionRect() const { return mDescriptionRect; }
  const TRect<int>& GetRequirementRect() const { return mRequirementRect; }
  const std::shared_ptr<TSprite>& GetWindowSprite() const { return mWindowSprite; }
  Button* GetButton() const { return mButton; }
  int GetWindowX() const { return mWindowX; }
  int GetWindowY() const { return mWindowY; }

 private:
  int Number(const char* key) const;

  int mWindowType = kCastle;
  SharedItemRef<KivoImage> mWindowPicture;
  std::shared_ptr<TSprite> mWindowSprite;
  std::map<std::string, int> mLayout;
  KivoString mTitle, mDescription, mCounter, mRequirement;
  TRect<int> mTitleRect, mDescriptionRect, mRequirementRect;
  float mDescriptionFit = 0;
  float mTitleScale = 1;
  float mTextScale = 0.92f;
  float mIconWidth = 0, mIconHeight = 0;
  int mIconX = 0, mIconY = 0;
  SharedItemRef<KivoImage> mIcon;
  bool mOpened = false;
  int mWindowX = 0, mWindowY = 0;
  Button* mButton = nullptr;
};

}  // namespace Kivo
