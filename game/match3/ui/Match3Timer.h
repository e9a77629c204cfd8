// The countdown of a timed level: minutes and seconds on a plate. It counts
// down by the frame time, stands still while a tutorial window is shown,
// answers false once the time is up, and bumps when time is added.
#pragma once

#include <map>
#include <memory>
#include <string>

class TSprite;
class TMyText;

namespace Kivo {
class Graphics;
}

class TMatch3Timer {
 public:
  TMatch3Timer();
  TMatch3Timer(const TMatch3Timer&) = delete;
  TMatch3Timer& operator=(const TMatch3Timer&) = delete;
  ~TMatch3Timer();

  // Remaining, whole, last shown and initial seconds all become seconds.
  void SetTimer(int seconds);
  // False once the remaining time is 0 or less.
  bool Update(float dt);
  void Enlarge();
  void UpdateScale(float dt);
  void SetAlpha(float a);
  void Draw(Kivo::Graphics* g);

  // "mm:ss"; minutes have no upper limit.
  static std::string FormatTime(int seconds);

  int GetInitialSeconds() const { return mInitial; }
  int GetWholeSeconds() const { return mWhole; }
  float GetRemaining() const { return mRemaining; }
  const std::string& GetTimeString() const { return mTime; }
  bool IsBumping() const { return mBump; }
  float GetTextScale() const;

 private:
  std::map<std::string, int>* mLayout = nullptr;
  std::shared_ptr<TSprite> mRoot, mPlate;
  std::shared_ptr<TMyText> mText;
  std::string mTime;
  float mRemaining = 0;
  int mWhole = 0, mLastShown = 0, mInitial = 0;
  int mAlpha = 0;
  bool mBump = false;
  float mBumpTime = 0;
};
