// The goal panels the destruction pass counts into: covers, resources and
// the bots riding pieces. Each answers as a panel that counts nothing until
// the level interface builds it.
#pragma once

#include <string>

#include "KivoRavez/geometry/KivoVector.h"

class TBackPanel {
 public:
  virtual ~TBackPanel() = default;
  // True while covers are still counted, with the end of their icons' flight.
  virtual bool IsBackExist(Kivo::KivoVector2* target) { (void)target; return false; }
  virtual float GetDelay() { return 0.8f; }
  virtual void Decrease(float delay) { (void)delay; }
};

class TMatch3ResourcesPanel {
 public:
  virtual ~TMatch3ResourcesPanel() = default;
  virtual bool IsPieceExist(std::wstring type, Kivo::KivoVector2& target) {
    (void)type, (void)target;
    return false;
  }
  virtual float GetDelay(std::wstring type) { (void)type; return 0.8f; }
  virtual void Add(std::wstring type, int count, float delay) { (void)type, (void)count, (void)delay; }
};

class TBotPanel {
 public:
  virtual ~TBotPanel() = default;
  virtual int GetCurrentNum(const std::string& kind) { (void)kind; return 0; }
  virtual Kivo::KivoVector2 GetBotPos(const std::string& kind) { (void)kind; return {}; }
  virtual float GetDelay(const std::string& kind) { (void)kind; return 0.8f; }
  virtual void Decrease(const std::string& kind, float delay) { (void)kind, (void)delay; }
};

class TSkullPanel {
 public:
  virtual ~TSkullPanel() = default;
  virtual float GetDelay() { return 0.8f; }
  // Where the skulls' butterflies fly to.
  virtual Kivo::KivoVector2 FlyDest() { return {}; }
  virtual void Decrease(float delay) { (void)delay; }
};
