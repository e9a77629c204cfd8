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
  void CreateFx(Kivo::KivoVector2 at, eFXType kind) override {
    calls.push_back("fx " + std::to_string(kind) + " " + Pt(at));
  }
  void CreateParticle(std::wstring file, Kivo::KivoVector2 at, float duration) override {
    calls.push_back("particle " + std::string(file.begin(), file.end()) + " " + Pt(at) + " " +
                    std::to_string(duration).substr(0, 3));
  }
  void CreateMulticastFx(Kivo::KivoVector2 from, std::vector<Kivo::KivoVector2> targets,
                         Kivo::Tint tint, bool) override {
    std::string line = "lightning " + Pt(from) + " ->";
    for (const auto& t : targets) line += " " + Pt(t);
    line += " tint " + std::to_string(tint.color.red) + "," + std::to_string(tint.color.green) +
            "," + std::to_string(tint.color.blue);
    calls.push_back(line);
  }
  float CreateButterflyFx(Kivo::KivoVector2 from, Kivo::KivoVector2 target, float delay) override {
    calls.push_back("butterfly " + Pt(from) + " -> " + Pt(target) + " after " +
                    std::to_string(delay).substr(0, 3));
    return flightTime;
  }
  float CreateButterflyFx2(Kivo::KivoVector2 from, std::shared_ptr<TSprite>, float duration,
                           bool grown) override {
    calls.push_back("hop " + Pt(from) + " " + std::to_string(duration).substr(0, 3) +
                    (grown ? " grown" : ""));
    return duration + 0.25f;
  }
  void CreateSpriteFx(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to, float time,
                      std::wstring path) override {
    calls.push_back("sprite " + frame + " " + Pt(from) + " -> " + Pt(to) + " " +
                    std::to_string(time).substr(0, 3) + " " + std::string(path.begin(), path.end()));
  }
  void CreateRemoveChainFx(Kivo::KivoVector2 at, int size, float) override {
    calls.push_back("chain " + std::to_string(size) + " " + Pt(at));
  }
  void CreateLineFx(Kivo::KivoVector2 cell, eFXType kind, std::vector<Kivo::KivoVector2> glows,
                    std::vector<Kivo::Tint>) override {
    calls.push_back("line " + std::to_string(kind) + " " + Pt(cell) + " glows " +
                    std::to_string(glows.size()));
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
