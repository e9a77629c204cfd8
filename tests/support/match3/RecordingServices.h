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
