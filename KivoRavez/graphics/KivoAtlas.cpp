/*
 * Pairs one shared image, fetched by path from the application's image manager, with a quad batch
 * that the atlas owns and deletes. Opening another path replaces the image and keeps the batch.
 */
#include "KivoRavez/graphics/KivoAtlas.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/KivoBatch.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"

namespace Kivo {

KivoAtlas::KivoAtlas(const std::string& path) {
  createBatch();
  OpenFile(path);
}

KivoAtlas::~KivoAtlas() {
  delete batch;
  image.Release();
}

void KivoAtlas::OpenFile(const std::string& path) { OpenFile(StringToKivoString(path)); }

void KivoAtlas::OpenFile(const KivoString& path) {
  atlasPath = path;
  // Released before the lookup, so nothing is loaded in its place when there is no application or
  // manager.
  image.Release();
  ImageManager* manager = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (manager) image = manager->GetSharedImage(atlasPath, KivoString(), true, nullptr);
}

void KivoAtlas::createBatch() {
  delete batch;
  batch = new KivoBatch;
}

}  // namespace Kivo
