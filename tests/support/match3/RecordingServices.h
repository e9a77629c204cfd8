// Recording stand-ins for what the board reaches in the level interface:
// the effects manager, the goal panels, the score bar and the balance. Each
// records its calls in order, as one line of text a call.
#pragma once

#include <string>
#include <vector>

#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"

namespace match3test {

inline std::string Pt(Kivo::KivoVector2 p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
}

class RecordingFx : public TFxManager {
 public:
  void CreateFx(float x, float y, int kind) override {
    calls.push_back("fx " + std::to_string(kind) + " " + Pt({x, y}));
  }
  void CreateParticle(std::wstring file, float x, float y, float duration) override {
    calls.push_back("particle " + std::string(file.begin(), file.end()) + " " + Pt({x, y}) + " " +
                    std::to_string(duration).substr(0, 3));
  }
  void CreateMulticastFx(float x, float y, std::vector<Kivo::KivoVector2> targets,
                         Kivo::KivoColor tint, bool) override {
    std::string line = "lightning " + Pt({x, y}) + " ->";
    for (const auto& t : targets) line += " " + Pt(t);
    line += " tint " + std::to_string(tint.red) + "," + std::to_string(tint.green) + "," +
            std::to_string(tint.blue);
    calls.push_back(line);
  }
  float CreateButterflyFx(float x, float y, Kivo::KivoVector2 target, float delay) override {
    calls.push_back("butterfly " + Pt({x, y}) + " -> " + Pt(target) + " after " +
                    std::to_string(delay).substr(0, 3));
    return flightTime;
  }
  void CreateSpriteFx(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to, float time,
                      std::wstring path) override {
    calls.push_back("sprite " + frame + " " + Pt(from) + " -> " + Pt(to) + " " +
                    std::to_string(time).substr(0, 3) + " " + std::string(path.begin(), path.end()));
  }
  void CreateRemoveChainFx(Kivo::KivoVector2 at, int size, float) override {
    calls.push_back("chain " + std::to_string(size) + " " + Pt(at));
  }
  float flightTime = 1.0f;
  std::vector<std::string> calls;
};

// The real level HUD with its goal slots at fixed places: (400,10),
// (500,20), (600,20), (700,30). With counting, slots 1-3 hold a covered
// cells' panel, the resource "0" and a skull panel, ten items each.
class RecordingPanels : public Kivo::TMatch3Interface {
 public:
  explicit RecordingPanels(bool counting = false) {
    const Kivo::KivoVector2 slots[] = {{400, 10}, {500, 20}, {600, 20}, {700, 30}};
    for (int i = 0; i < 4; ++i) mSlots[i] = slots[i];
    if (!counting) return;
    mNextSlot = 1;
    AddPanel(Kivo::COND_BACK, 10, false);
    AddPanel(Kivo::COND_RESOURCES, 0, false);
    AddResource(L"0", 10, {}, 0);
    AddPanel(Kivo::COND_SKULL, 10, false);
  }
  // The flights still to land at a panel, in seconds, oldest first.
  static std::vector<float> Flights(const match3ui::ArrivalQueue& q) {
    return std::vector<float>(q.Delays().begin(), q.Delays().end());
  }
};

}  // namespace match3test
