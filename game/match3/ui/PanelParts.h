// What the goal panels share: their flights' arrival queues, the bump of a
// number that changes, the board's goals list they advance, and the few
// sprite placements they all make.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/match3/board/Match3Types.h"

class TSprite;
class TMyText;

namespace Kivo {
class Graphics;
}

namespace match3ui {

using GoalList = std::vector<sTaskStart>;

// The device art factor the panels lay their numbers out by.
float ScreenFactor();
bool IsPhone();
bool IsRetina();

// Each record of that kind (and, when name is given, that name) counts one
// more item; with capped, never above its target.
void AdvanceGoals(GoalList* goals, int kind, const std::string* name, bool capped);

// Arrivals still in flight, each the seconds it has left. One frame takes
// dt off each in turn until one lands; that one is removed and the walk
// ends, so at most one lands a frame and those behind it wait.
class ArrivalQueue {
 public:
  void Queue(float delay) { mDelays.push_back(delay); }
  int Size() const { return static_cast<int>(mDelays.size()); }
  bool LandOne(float dt);
  const std::list<float>& Delays() const { return mDelays; }

 private:
  std::list<float> mDelays;
};

// 1 + A sin(pi t) while t runs at 8 per second. A wrapping bump returns to
// rest once t passes 1; a clamping one holds t at 1 from 1 on.
struct Bump {
  bool on = false;
  float time = 0;
  float scale = 1;
  void Start() {
    on = true;
    time = 0;
  }
  void Run(float dt, float amplitude, bool clamp);
};

void Place(TSprite& s, float x, float y);
void SetScale(TSprite& s, float sx, float sy);
Kivo::KivoVector2 Position(const TSprite& s);
// A picture of the search paths; empty when the image manager has none.
Kivo::SharedItemRef<Kivo::KivoImage> Picture(const std::string& name);
// A numbers text at (x, y) sized to its text, its pivot in the middle of
// that box, then moved left by left x the pivot and up by half of it.
void CentreNumber(TMyText& text, float x, float y, float left);
std::string Decimal(int n);
// Draws a sprite tree as it stands, from a neutral state.
void DrawTree(TSprite& s, Kivo::Graphics* g);

}  // namespace match3ui
