// Shares images between screens. An image is looked up by its upper-cased
// name and variant and counted by its handles; cleaning frees the entries
// no handle holds (the application cleans every frame). Also offers in-place
// pixel operations on images.
//
// The map is guarded by a recursive mutex: the loading thread may look up
// images while the main thread draws and cleans. Loading runs outside the
// lock; two threads asking for the same new key get the same entry and only
// the first one loads it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

class MMutex;

namespace Kivo {

class KivoColor;

class ImageManager {
 public:
  typedef std::pair<KivoString, KivoString> Key;  // upper-cased name, variant
  typedef std::map<Key, SharedItem<KivoImage>*> SharedImageMap;

  // The calling thread becomes the render thread (KivoImage::SetRenderThread).
  ImageManager();
  ~ImageManager();
  ImageManager(const ImageManager&) = delete;
  ImageManager& operator=(const ImageManager&) = delete;

  // The entry for (name, variant), loaded on first use; a name starting with
  // "!" gets an empty image and touches no file. *isNew tells whether this
  // call made the entry. A failed load leaves an entry with no image.
  SharedItemRef<KivoImage> GetSharedImage(const std::string& name, const std::string& variant,
                                          bool loadAlpha = true, bool* isNew = nullptr);
  SharedItemRef<KivoImage> GetSharedImage(const KivoString& name, const KivoString& variant,
                                          bool loadAlpha = true, bool* isNew = nullptr);
  // An entry for (name, "") without loading; the caller fills its item
  // (a new one holds an empty image for a "!" name, else none).
  SharedItemRef<KivoImage> AddSharedImage(const std::string& name);
  // The same entry holding image when it has none yet; otherwise image is
  // deleted and the entry keeps its own. *added tells which.
  SharedItemRef<KivoImage> AddSharedImage(const std::string& name, KivoImage* image, bool* added);
  // Takes the entry out of the map; handles that hold it keep its image.
  bool RemoveSharedImage(const KivoString& name, const KivoString& variant);

  // A new image the caller owns, or null. The narrow form tries four times
  // and logs; the wide form tries once, silently.
  KivoImage* GetImage(const std::string& name, bool loadAlpha);
  KivoImage* GetImage(const KivoString& name, bool loadAlpha);

  // Frees the entries no handle holds; with force, every image. Handles
  // still out after a forced clean give null.
  void CleanSharedImages(bool force);

  KivoImage* CopyImage(const KivoImage* image);

  // Pixel operations; each marks the pixels for upload.
  void ColorizeImage(KivoImage* image, const KivoColor& color);
  // 90, 180 or 270 degrees clockwise.
  bool RotateImage(KivoImage* image, int degrees);
  bool ScaleImage(KivoImage* image, float scaleX, float scaleY);
  void MirrorImage(KivoImage*) {}
  void FlipImage(KivoImage*) {}
  void RotateImageHue(KivoImage*, int) {}
  void SnapshotTextures() {}

  // false: logs the number of entries and returns 0; true: the images'
  // pixel memory in kilobytes (width x height x 4 / 1000), not logged.
  int Log_images(bool sizes);

  size_t GetSharedImageCount();
  MMutex* GetMutex() { return mMutex; }

 private:
  SharedItemRef<KivoImage> Share(const KivoString& name, const KivoString& variant, bool* created);
  void Fill(SharedItemRef<KivoImage>& ref, KivoImage* image);

  SharedImageMap mSharedImages;
  MMutex* mMutex;
};

}  // namespace Kivo
