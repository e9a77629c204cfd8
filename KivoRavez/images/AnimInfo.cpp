/*
 * Prepares an animation's timing and finds the cel for a given time. Compute has to run first, as
 * it sets the step count, delays and total time that GetAnimCel reads.
 */
#include "KivoRavez/images/AnimInfo.h"

#include <algorithm>

namespace Kivo {

void AnimInfo::Compute(int cels, int beginFrameTime, int endFrameTime) {
  numCels = std::max(1, cels);
  frameDelay = std::max(1, frameDelay);

  // Four cels give the steps 0 1 2 3 2 1; the ends are not repeated, so the loop joins smoothly.
  // From here numCels counts steps, not cels.
  if (animType == kPingPong && numCels >= 2) {
    frameMap.clear();
    for (int i = 0; i < numCels; ++i) frameMap.push_back(i);
    for (int i = numCels - 2; i >= 1; --i) frameMap.push_back(i);
  }
  if (!frameMap.empty()) numCels = static_cast<int>(frameMap.size());

  if (beginFrameTime > 0) SetPerFrameDelay(0, beginFrameTime);
  if (endFrameTime > 0) SetPerFrameDelay(numCels - 1, endFrameTime);

  if (perFrameDelay.empty()) {
    totalAnimTime = frameDelay * numCels;
  } else {
    perFrameDelay.resize(numCels, 0);
    totalAnimTime = 0;
    for (int& delay : perFrameDelay) {
      // Steps without a delay of their own take the common one.
      if (delay < 1) delay = frameDelay;
      totalAnimTime += delay;
    }
  }
  if (!frameMap.empty()) frameMap.resize(numCels, 0);
}

void AnimInfo::SetPerFrameDelay(int step, int delay) {
  if (step < 0) return;
  if (static_cast<int>(perFrameDelay.size()) < step + 1) perFrameDelay.resize(step + 1, 0);
  perFrameDelay[step] = delay;
}

// With delays 100 and 50, time 120 leaves 20 after the first step and falls in step 1.
int AnimInfo::GetPerFrameCel(int time) const {
  const int steps = std::min(numCels, static_cast<int>(perFrameDelay.size()));
  for (int i = 0; i < steps; ++i) {
    time -= perFrameDelay[i];
    if (time < 0) return i;
  }
  return numCels - 1;
}

int AnimInfo::GetAnimCel(int time) const {
  if (animType == kOnce && time >= totalAnimTime) {
    if (!frameMap.empty()) return frameMap.back();
    return std::max(0, numCels - 1);
  }
  // Content without a computed pass (or with no cels) has nothing to divide by.
  if (totalAnimTime <= 0 || numCels <= 0) return 0;
  int t = time % totalAnimTime;
  // Negative times wrap: -10 in a total of 100 becomes 90.
  if (t < 0) t += totalAnimTime;
  int step;
  if (perFrameDelay.empty())
    step = (t / std::max(1, frameDelay)) % numCels;
  else
    step = GetPerFrameCel(t);
  if (!frameMap.empty() && step >= 0 && step < static_cast<int>(frameMap.size()))
    return frameMap[step];
  return step;
}

}  // namespace Kivo
