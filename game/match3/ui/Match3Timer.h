// The countdown of a timed level as the board sets it: the seconds given
// and what is left. Its plate and text build on this.
#pragma once

class TMatch3Timer {
 public:
  // Remaining, whole and initial seconds all become seconds.
  void SetTimer(int seconds);
  int GetInitialSeconds() const { return mInitial; }
  int GetWholeSeconds() const { return mWhole; }
  float GetRemaining() const { return mRemaining; }

 private:
  float mRemaining = 0;
  int mWhole = 0;
  int mInitial = 0;
};
