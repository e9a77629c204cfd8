// The owner fakes' windows leave on their first frame: the centre stage pops
// them once with the code `code()` gives; later frames do nothing.
#pragma once

#include "game/foundation/stage/Stage.h"

namespace Kivo {

template <class Code>
void PopOnce(bool& closed, Code code) {
  if (closed) return;
  closed = true;
  VoruZuvuder::Stage::GetCenterStage()->Pop(code(), 0);
}

}  // namespace Kivo
