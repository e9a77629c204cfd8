#include "game/match3/ui/FxManager.h"

void TFxManager::AddAnim(std::shared_ptr<TAnimatedTexture> anim, int type) {
  mAnims[type] = std::move(anim);
}

std::shared_ptr<TAnimatedTexture> TFxManager::GetAnim(int type) const {
  auto it = mAnims.find(type);
  return it == mAnims.end() ? nullptr : it->second;
}
