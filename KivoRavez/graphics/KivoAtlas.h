// A shared atlas image with a quad batch of its own, through which the
// drawing context draws the atlas's parts.
#pragma once

#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class KivoBatch;

class KivoAtlas {
 public:
  explicit KivoAtlas(const std::string& path);
  virtual ~KivoAtlas();
  KivoAtlas(const KivoAtlas&) = delete;
  KivoAtlas& operator=(const KivoAtlas&) = delete;

  // The path is UTF-8.
  void OpenFile(const std::string& path);
  // Takes the image of the application's image manager for the path (loaded
  // with its alpha mask on first use).
  void OpenFile(const KivoString& path);
  void createBatch();

  const KivoString& GetAtlasPath() const { return atlasPath; }
  KivoImage* GetImage() const { return image; }
  // The handle itself, for callers that let the image go for a while.
  SharedItemRef<KivoImage>& GetImageRef() { return image; }
  KivoBatch* GetBatch() const { return batch; }

 private:
  KivoString atlasPath;
  SharedItemRef<KivoImage> image;
  KivoBatch* batch = nullptr;
};

}  // namespace Kivo
