// The tutorial's step record, as far as the layers below the level interface
// see it: they hold and pass pointers to steps, never read them.
#pragma once

namespace Kivo {

class TutorialManager {
 public:
  struct tutorial_step;
};

}  // namespace Kivo
