// What the shell's start-up, frame, focus and shut-down ask of the
// economy's triggers and sales. The economy defines these; until it is
// linked the shell's weak fallbacks do nothing.
#pragma once

namespace Kivo {
class Stocks;
}

namespace economy {

// The economy's sales singleton, made on first use (the profile's weak
// fallback answers null without the economy library).
Kivo::Stocks* OwnStocks();

// Makes the trigger system after the profile has been loaded.
void CreateTriggers();
// The frame's trigger update.
void UpdateTriggers();
void ShutdownTriggers();
// The application came back: the power-up sale is checked again.
void StocksGotFocus();
void ShutdownStocks();
// The offer system: made at start-up after the profile, told of the
// application's focus (event 0), destroyed at shut-down.
void CreateOffers();
void OfferEvent(int event);
void ShutdownOffers();
// The main menu's check of the running store sale.
void ValidateStoreStock();

}  // namespace economy
