// An application object that counts the focus changes it is told of.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"

namespace apptest {

class FocusCountingApp : public Kivo::KivoAppBase {
 public:
  int lost = 0, got = 0;
  void LostFocus() override {
    ++lost;
    KivoAppBase::LostFocus();
  }
  void GotFocus() override {
    ++got;
    KivoAppBase::GotFocus();
  }
};

}  // namespace apptest
