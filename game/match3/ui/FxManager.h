// The level's effects manager as the board's intake fills it: the animated
// textures registered for an effect type. The effects themselves build on
// this.
#pragma once

#include <map>
#include <memory>

class TAnimatedTexture;

class TFxManager {
 public:
  // A later registration for the same type replaces the earlier one.
  void AddAnim(std::shared_ptr<TAnimatedTexture> anim, int type);
  std::shared_ptr<TAnimatedTexture> GetAnim(int type) const;

 private:
  std::map<int, std::shared_ptr<TAnimatedTexture>> mAnims;
};
