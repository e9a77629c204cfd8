// Test fake of ShowOfferTime for binaries that link without the economy
// library: the offer countdown draws nothing.
#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

ShowOfferTime::ShowOfferTime(TRect<int> rect) : mRect(rect) {}
ShowOfferTime::~ShowOfferTime() {}
void ShowOfferTime::Update(float) {}
void ShowOfferTime::UpdateTime(unsigned long) {}
void ShowOfferTime::Draw(Graphics*) {}

}  // namespace Kivo
