// The coming-soon cloud above the top of the last chapter. It follows the
// map's vertical scroll at its own pace; a tap on it (press and release both
// on the cloud) is what opens the coming-soon window. Layout: "ComingSoon".
#pragma once

#include <memory>

class TSprite;
class TTextSprite;

namespace Kivo {

class Graphics;

class ComingSoon {
 public:
  ComingSoon();
  ~ComingSoon();
  ComingSoon(const ComingSoon&) = delete;
  ComingSoon& operator=(const ComingSoon&) = delete;

  void Init(std::shared_ptr<TSprite> mapRoot);
  void Update();
  void Draw(Graphics* g);
  void MouseDown(int x, int y);
  // True for a release on the cloud after a press on it.
  bool MouseUp(int x, int y);
  void Clear();

  bool IsActive() const { return mActive; }
  bool IsPressed() const { return mPressed; }
  float GetMoveMultiplier() const { return mMoveMultiplier; }
  const std::shared_ptr<TSprite>& GetRoot() const { return mRoot; }
  const std::shared_ptr<TSprite>& GetCloud() const { return mCloud; }
  const std::shared_ptr<TTextSprite>& GetText() const { return mText; }

 private:
  bool Hits(int x, int y) const;

  bool mActive = false;
  bool mPressed = false;
  std::shared_ptr<TSprite> mRoot;
  std::shared_ptr<TSprite> mCloud;
  std::shared_ptr<TTextSprite> mText;
  std::shared_ptr<TSprite> mMapRoot;
  float mMoveMultiplier = 0;
};

}  // namespace Kivo
