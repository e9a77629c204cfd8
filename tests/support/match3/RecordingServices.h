// Recording stand-ins for what the board reaches in the level interface:
// the effects manager, the goal panels, the score bar and the balance. Each
// records its calls in order, as one line of text a call.
#pragma once

#include <string>
#include <vector>

#include "game/match3/ui/CountingPanels.h"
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

// Panels that still count, with their targets; each records its count-downs.
class RecordingPanels : public Kivo::TMatch3Interface {
 public:
  struct Back : TBackPanel {
    bool IsBackExist(Kivo::KivoVector2* target) override {
      *target = Kivo::KivoVector2(500, 20);
      return true;
    }
    void Decrease(float delay) override { calls.push_back("back -1 after " + std::to_string(delay).substr(0, 3)); }
    std::vector<std::string> calls;
  };
  struct Resources : TMatch3ResourcesPanel {
    bool IsPieceExist(std::wstring type, Kivo::KivoVector2& target) override {
      target = Kivo::KivoVector2(600, 20);
      return type == counted;
    }
    float GetDelay(std::wstring) override { return 0.9f; }
    void Add(std::wstring type, int count, float delay) override {
      calls.push_back(std::string(type.begin(), type.end()) + " +" + std::to_string(count) + " after " +
                      std::to_string(delay).substr(0, 3));
    }
    std::wstring counted = L"0";
    std::vector<std::string> calls;
  };
  struct Skull : TSkullPanel {
    float GetDelay() override { return 0.5f; }
    Kivo::KivoVector2 FlyDest() override { return Kivo::KivoVector2(700, 30); }
    void Decrease(float delay) override { calls.push_back("skull -1 after " + std::to_string(delay).substr(0, 4)); }
    std::vector<std::string> calls;
  };
  TBackPanel* GetBackPanel() override { return &back; }
  TMatch3ResourcesPanel* GetResourcesPanel() override { return &resources; }
  TSkullPanel* GetSkullPanel() override { return &skull; }
  Back back;
  Resources resources;
  Skull skull;
};

}  // namespace match3test
