// Timing of a strip of cels: how long each cel shows and in which order.
#pragma once

#include <vector>

namespace Kivo {

struct AnimInfo {
  enum { kLoop = 0, kOnce = 1, kPingPong = 2 };

  int animType = 0;  // 1 plays once and holds the last cel, 2 ping-pong, else loops
  int frameDelay = 1;
  int numCels = 1;
  std::vector<int> perFrameDelay;  // delay of each step, when set
  std::vector<int> frameMap;       // step -> cel, when set
  int totalAnimTime = 0;           // length of one pass

  // Settles the steps, their delays and the pass length. Begin and end times
  // above 0 replace the delays of the first and the last step.
  void Compute(int numCels, int beginFrameTime = 0, int endFrameTime = 0);
  void SetPerFrameDelay(int step, int delay);
  // The step that shows at time within one pass (per-step delays).
  int GetPerFrameCel(int time) const;
  // The cel that shows at time.
  int GetAnimCel(int time) const;
};

}  // namespace Kivo
