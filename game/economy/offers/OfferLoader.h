// Prepares the chosen offer for its window: the store price of a
// real-money offer, and the downloaded description and pictures of a custom
// window. One loader serves the offer system. Frame thread only.
#pragma once

#include <map>
#include <string>

#include "game/economy/offers/Offer.h"

class OfferLoader {
 public:
  // Forgets what was loading and starts on offer.
  void LoadOffer(OfferPtr offer);
  // Retries a missing price every frame.
  void Update();
  void Reset();
  bool isLoaded() const { return mFileReady && mPriceReady && mImagesReady; }
  // The product's details fill the offer's prices; false while the store
  // has not answered (asking it is part of the look-up).
  bool CheckPrice();
  // The custom window's description arrived (name without ".xml").
  void FileReceived(std::string name);
  bool ParseImages(std::string path);
  void ImageReceived(std::string name);

  const OfferPtr& Loading() const { return mOffer; }
  bool FileReady() const { return mFileReady; }
  bool PriceReady() const { return mPriceReady; }
  bool ImagesReady() const { return mImagesReady; }
  const std::map<std::string, bool>& Images() const { return mImages; }

 private:
  std::map<std::string, bool> mImages;
  bool mFileReady = false;
  bool mPriceReady = false;
  bool mImagesReady = false;
  OfferPtr mOffer;
};
