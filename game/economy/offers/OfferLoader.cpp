/*
 * Gathers what an offer needs before it can be shown and reports it through three flags that
 * isLoaded joins. LoadOffer starts the work, Update repeats the price look-up, and FileReceived
 * and ImageReceived take in the downloads. The description has to arrive first, because it names
 * the pictures to ask for. Starting another offer drops the progress of the one before.
 */
#include "game/economy/offers/OfferLoader.h"

#include <pugixml.hpp>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/builder/WindowBuilder.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/android/MIAPInterface.h"
#include "halvex/core/MPTK.h"

namespace {

std::string AppData() { return Kivo::KivoStringToString(Kivo::GetAppDataFolder()); }

}  // namespace

// The offer is taken by value, so it survives Reset even when the caller passes the loader's own
// pointer.
void OfferLoader::LoadOffer(OfferPtr offer) {
  Reset();
  mOffer = std::move(offer);
  if (!mOffer) return;
  // An offer for gold carries its price in the file, so there is nothing to wait for.
  mPriceReady = mOffer->IsReal() ? CheckPrice() : true;
  if (mOffer->IsStandard()) {
    mFileReady = true;
    mImagesReady = true;
  } else if (!WindowBuilder::IsPlainName(mOffer->window)) {
    // Never a path: such an offer stays not ready.
    MPTK::logMessage("OfferLoader: window name %s refused", mOffer->window.c_str());
  } else {
    CloudData::GetInstance()->GetOffer(mOffer->window);
  }
}

bool OfferLoader::CheckPrice() {
  if (!mOffer) return false;
  MIAPProduct* product = MIAPInterface::getInstance()->getProductDetails(mOffer->iapId);
  if (!product) return false;
  Kivo::KivoString local;
  Kivo::DecodeUTF8(product->priceLocale.data(), product->priceLocale.size(), local);
  // The prices go into the shared record, so every holder of the offer sees them.
  mOffer->localPrice = local;
  mOffer->usdPrice = product->priceUSD;
  return true;
}

void OfferLoader::Update() {
  if (mOffer && !mPriceReady) mPriceReady = CheckPrice();
}

void OfferLoader::FileReceived(std::string name) {
  // Only the description of the window being loaded counts.
  if (!mOffer || mOffer->IsStandard() || name != mOffer->window) return;
  if (!WindowBuilder::IsPlainName(name)) return;
  mFileReady = ParseImages(AppData() + "offers/" + name + ".xml");
}

bool OfferLoader::ParseImages(std::string path) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = Kivo::TInstances::GetTInst().LoadFile(path, doc);
  if (!parsed) {
    MPTK::logMessage("OfferLoader: loading file %s error: %s", path.c_str(), parsed.description());
    return false;
  }
  // Starts as ready and is withdrawn by the first "download" texture, so a description without any
  // is complete at once.
  mImagesReady = true;
  for (pugi::xml_node t = doc.child("window").child("textures").child("texture"); t;
       t = t.next_sibling("texture")) {
    if (std::string(t.attribute("type").as_string()) != "download") continue;
    const std::string id = t.attribute("id").as_string();
    // Entered before the request, so ImageReceived finds the name however soon the picture comes.
    // If the description arrives again, its pictures count as missing until they are received once
    // more.
    mImages[id] = false;
    mImagesReady = false;
    if (WindowBuilder::IsPlainName(id))
      CloudData::GetInstance()->GetImage(id, "offerImages", "offers/images/");
    else  // Never asked for, so it never arrives: the window does not show.
      MPTK::logMessage("OfferLoader: picture %s refused", id.c_str());
  }
  return true;
}

void OfferLoader::ImageReceived(std::string name) {
  auto it = mImages.find(name);
  // A picture that this description did not list, such as one left over from an earlier offer,
  // changes nothing.
  if (it == mImages.end()) return;
  it->second = true;
  bool all = true;
  for (const auto& image : mImages) all = all && image.second;
  mImagesReady = all;
}

void OfferLoader::Reset() {
  mFileReady = mPriceReady = mImagesReady = false;
  mOffer.reset();
  mImages.clear();
}
