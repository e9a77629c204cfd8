#include "game/match3/ui/FxManager.h"

void TFxManager::CreateFx(float, float, int) {}
void TFxManager::CreateParticle(std::wstring, float, float, float) {}
void TFxManager::CreateMulticastFx(float, float, std::vector<Kivo::KivoVector2>, Kivo::KivoColor,
                                   bool) {}
float TFxManager::CreateButterflyFx(float, float, Kivo::KivoVector2, float) { return 0; }
void TFxManager::CreateSpriteFx(std::string, Kivo::KivoVector2, Kivo::KivoVector2, float,
                                std::wstring) {}
void TFxManager::CreateRemoveChainFx(Kivo::KivoVector2, int, float) {}
