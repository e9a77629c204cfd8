/*
 * Turns the named groups of res.xml into a list of records and hands out their textures by name.
 * LoadXml makes the records and loads most of those with background 0 at once; the rest wait until
 * a getter or LoadRes asks for them, or until Update reaches their batch after
 * BeginBackgroundLoading. The loaded flag of a record is what these paths share: it decides
 * whether a texture is still to be fetched. Common textures sit in two maps of their own, which
 * ClearAll leaves alone.
 */
#include "game/foundation/resources/TResourceManager.h"

#include <pugixml.hpp>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "halvex/core/MPTK.h"
#include "halvex/resource/MResource.h"

namespace {

TResourceManager* gInstance = nullptr;

const char* const kResXml = "properties/res.xml";

// Null while there is no application object, so callers test the result before using it.
Kivo::ImageManager* Images() {
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
}

// The shared image of path, loaded on first use.
Kivo::SharedItemRef<Kivo::KivoImage> SharedImage(const std::string& path) {
  Kivo::ImageManager* images = Images();
  if (!images || path.empty()) return Kivo::SharedItemRef<Kivo::KivoImage>();
  return images->GetSharedImage(path, std::string(), true, nullptr);
}

// res.xml's "root", logging a parse failure (what parsed is still used).
pugi::xml_node LoadResXml(pugi::xml_document& doc) {
  const pugi::xml_parse_result result = SpriteFiles::LoadFile(kResXml, doc);
  if (!result) MPTK::logMessage("res.xml parse error! %s", result.description());
  // The node is only a handle into doc. That is why callers declare doc themselves and keep it
  // alive while they walk the entries.
  return doc.child("root");
}

// Looks at the direct element children of root, whatever their tag, and takes the first whose name
// matches. A null root has no children, so it gives a null node, which tests false.
pugi::xml_node FindGroup(pugi::xml_node root, const std::string& group) {
  for (pugi::xml_node g = root.first_child(); g; g = g.next_sibling())
    if (g.type() == pugi::node_element && group == g.attribute("name").as_string("")) return g;
  return pugi::xml_node();
}

}  // namespace

TResourceManager* TResourceManager::GetInstance() {
  if (!gInstance) gInstance = new TResourceManager;
  return gInstance;
}

// A later GetInstance builds a new, empty manager, so groups and common textures have to be loaded
// again after this.
void TResourceManager::Shutdown() {
  delete gInstance;
  gInstance = nullptr;
}

TResourceManager::~TResourceManager() {
  ClearAll();
  mCommonImages.clear();
  mCommonAtlases.clear();
}

void TResourceManager::LoadArchive(const std::string& name) {
  const std::string file = name + ".tar";
  MResource::logOpens(true);
  const int result =
      MResource::addArchive(Kivo::StringToKivoString(file).c_str(), nullptr, 0, nullptr);
  // The outcome is only logged; Image tries the path again whatever it was.
  switch (result) {
    case 0: MPTK::logMessage("Archive %s added successfully", file.c_str()); break;
    case 3: MPTK::logMessage("Archive %s ioerror", file.c_str()); break;
    case 4: MPTK::logMessage("Archive %s notfound", file.c_str()); break;
    case 5: MPTK::logMessage("Archive %s bad format", file.c_str()); break;
    default: MPTK::logMessage("Archive %s other error", file.c_str()); break;
  }
}

Kivo::SharedItemRef<Kivo::KivoImage> TResourceManager::Image(const std::string& path,
                                                             const std::string& archive) {
  Kivo::SharedItemRef<Kivo::KivoImage> image = SharedImage(path);
  // The archive is opened only after a plain load has failed, so an image that is found directly
  // never causes an archive to be added.
  if (image.Get() || archive.empty() || path.empty()) return image;
  LoadArchive(archive);
  // The failed load left an empty shared entry that would be handed out
  // again as it is: drop it so the archive's file is read.
  image.Release();
  if (Kivo::ImageManager* images = Images())
    images->RemoveSharedImage(Kivo::StringToKivoString(path), Kivo::KivoString());
  return SharedImage(path);
}

// Leaves r.loaded to the caller, because callers differ: LoadRes stores the result, while Update
// marks the record done either way. archiveRetry matters for plain images only.
bool TResourceManager::Load(Resource& r, bool archiveRetry) {
  switch (r.kind) {
    case 0:
      r.image = archiveRetry ? Image(r.imagePath, r.archive) : SharedImage(r.imagePath);
      return r.image.Get() != nullptr;
    case 1:
      r.animTexture = TAnimatedTexture::Create(r.imagePath, r.noScale);
      return r.animTexture != nullptr;
    case 2: r.atlas = TAtlasTexture::Create(r.imagePath, true); return r.atlas != nullptr;
    default: return false;
  }
}

void TResourceManager::LoadXml(std::string group, bool add) {
  if (!add) {
    if (group == mCurrentGroup) return;
    // ClearAll also empties mCurrentGroup, so the new name has to be stored after it. With add
    // set, the current group keeps its name.
    ClearAll();
    mCurrentGroup = group;
  }
  pugi::xml_document doc;
  const pugi::xml_node node = FindGroup(LoadResXml(doc), group);
  if (!node) return;
  const std::string groupArchive = node.attribute("archive").as_string("");
  for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    const std::string name = e.attribute("name").as_string("");
    if (name.empty()) continue;
    // A name registered before, by this group or another, is found whatever its kind and its
    // record is refilled in place. The record then belongs to this group, and the list gets no
    // second entry of that name.
    Resource* r = Find(name, -1);
    std::unique_ptr<Resource> made;
    if (!r) {
      made = std::make_unique<Resource>();
      r = made.get();
    }
    r->name = name;
    r->background = e.attribute("background").as_int(0);
    r->imagePath = e.attribute("image").as_string("");
    r->noScale = e.attribute("noscale").as_int(0) == 1;
    r->group = group;
    r->archive = e.attribute("archive").as_string("");
    // An archive named on the entry itself wins over the one of the group.
    if (r->archive.empty()) r->archive = groupArchive;
    r->loaded = false;
    const int ani = e.attribute("ani").as_int(0);
    if (e.attribute("atlas").as_int(0) == 1) {
      r->kind = 2;
      if (r->background == 0) {
        // Set whatever Create returns, so GetAtlas hands out this result as it is and does not
        // create the atlas again.
        r->loaded = true;
        r->atlas = TAtlasTexture::Create(r->imagePath, true);
      }
    } else if (ani == 1) {
      // With ani 1 the texture is only recorded, even with background 0, and is made on the first
      // request; ani 2 makes it here.
      r->kind = 1;
    } else if (ani == 2) {
      r->kind = 1;
      if (r->background == 0) r->loaded = Load(*r, false);
    } else if (ani == 0) {
      r->kind = 0;
      if (r->background == 0) r->loaded = Load(*r, true);
    }
    // New records are appended in file order, which is also the order in which Update picks the
    // resources of a batch.
    if (made) mResources.push_back(std::move(made));
  }
}

// Loads every entry at once and ignores the background attribute. A repeated name replaces the
// earlier entry of the same map, and a missing group simply leaves the loop without entries.
void TResourceManager::LoadCommon() {
  pugi::xml_document doc;
  const pugi::xml_node node = FindGroup(LoadResXml(doc), "common");
  for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    const std::string name = e.attribute("name").as_string("");
    const std::string image = e.attribute("image").as_string("");
    if (e.attribute("atlas").as_int(0) == 1)
      mCommonAtlases[name] = TAtlasTexture::Create(image, true);
    else
      mCommonImages[name] = SharedImage(image);
  }
}

// A negative kind matches any kind. The pointer refers to an object owned by mResources and is
// valid until that record is erased; adding other records does not move it.
TResourceManager::Resource* TResourceManager::Find(const std::string& name, int kind) {
  for (const auto& r : mResources)
    if (r->name == name && (kind < 0 || r->kind == kind)) return r.get();
  return nullptr;
}

Kivo::SharedItemRef<Kivo::KivoImage> TResourceManager::GetTexture(std::string name) {
  if (name.empty()) return Kivo::SharedItemRef<Kivo::KivoImage>();
  Resource* r = Find(name, 0);
  if (!r) {
    MPTK::logMessage("TEXTURE NOT FOUND: %s", name.c_str());
    return Kivo::SharedItemRef<Kivo::KivoImage>();
  }
  if (!r->loaded) {
    // The flag is set even when the image comes back empty, so the path is tried once and not on
    // every call. FreeTexture with keepEntry makes the record loadable again.
    r->image = SharedImage(r->imagePath);
    r->loaded = true;
  }
  return r->image;
}

Kivo::SharedItemRef<Kivo::KivoImage> TResourceManager::GetTexture(const std::wstring& name) {
  return GetTexture(Kivo::KivoStringToString(name));
}

std::shared_ptr<TAnimatedTexture> TResourceManager::GetAnimTexture(std::string name) {
  Resource* r = Find(name, 1);
  if (!r) return nullptr;
  if (!r->loaded) {
    r->animTexture = TAnimatedTexture::Create(r->imagePath, r->noScale);
    r->loaded = true;
  }
  return r->animTexture;
}

std::shared_ptr<TAnimatedTexture> TResourceManager::GetAnimTexture(const std::wstring& name) {
  return GetAnimTexture(Kivo::KivoStringToString(name));
}

std::shared_ptr<TAtlasTexture> TResourceManager::GetAtlas(std::string name) {
  Resource* r = Find(name, 2);
  if (!r) {
    MPTK::logMessage("ATLAS NOT FOUND: %s", name.c_str());
    return nullptr;
  }
  // A failed load leaves the flag false here, so the next call tries again.
  if (!r->loaded) r->loaded = Load(*r, false);
  return r->atlas;
}

Kivo::SharedItemRef<Kivo::KivoImage> TResourceManager::GetCommonTexture(std::string name) {
  auto it = mCommonImages.find(name);
  if (it == mCommonImages.end()) {
    MPTK::logMessage("COMMON TEXTURE %s NOT FOUND!", name.c_str());
    return Kivo::SharedItemRef<Kivo::KivoImage>();
  }
  return it->second;
}

std::shared_ptr<TAtlasTexture> TResourceManager::GetCommonAtlas(std::string name) {
  auto it = mCommonAtlases.find(name);
  return it == mCommonAtlases.end() ? nullptr : it->second;
}

std::string TResourceManager::GetPath(std::string name, bool animatedOnly) {
  const Resource* r = Find(name, animatedOnly ? 1 : -1);
  return r ? r->imagePath : std::string();
}

std::string TResourceManager::GetPath(const std::wstring& name, bool animatedOnly) {
  return GetPath(Kivo::KivoStringToString(name), animatedOnly);
}

void TResourceManager::LoadRes(std::string name) {
  for (const auto& r : mResources)
    if (r->name == name && !r->loaded) {
      r->loaded = Load(*r, false);
      return;
    }
}

// A batch below 1 turns background loading off, since Update then returns 1 before doing anything.
void TResourceManager::BeginBackgroundLoading(int batch, float interval) {
  mBackgroundBatch = batch;
  mBackgroundInterval = interval;
  MPTK::logMessage("Start background loading: %d", batch);
}

int TResourceManager::Update(float seconds) {
  if (mBackgroundBatch < 1) return 1;
  mBackgroundElapsed += seconds;
  // The sum must exceed the interval, not just reach it: from zero, with an interval of 0.5 and
  // steps of 0.25, the third step loads. The reset then drops the surplus, so a long step still
  // loads one resource.
  if (!(mBackgroundElapsed > mBackgroundInterval)) return 1;
  mBackgroundElapsed = 0;
  mBackgroundResource = nullptr;
  for (const auto& r : mResources)
    if (!r->loaded && r->background == mBackgroundBatch) {
      mBackgroundResource = r.get();
      break;
    }
  // The batch number stays set, so after each further interval the scan runs again and gives 0
  // again.
  if (!mBackgroundResource) return 0;
  Load(*mBackgroundResource, true);
  // Marked done even if the load failed; otherwise the same record would be picked at every
  // interval and the batch would never end.
  mBackgroundResource->loaded = true;
  mBackgroundResource = nullptr;
  return 1;
}

void TResourceManager::ForceLoadState(int batch) {
  MPTK::logMessage("FORCE LOADING...");
  for (const auto& r : mResources)
    if (!r->loaded && r->background == batch) {
      r->image = SharedImage(r->imagePath);
      r->loaded = r->image.Get() != nullptr;
    }
}

// Counts records whether they are loaded or not, so the number does not shrink while a batch is
// being loaded.
int TResourceManager::GetResCount(int batch) {
  int n = 0;
  for (const auto& r : mResources)
    if (batch == -1 || r->background == batch) ++n;
  return n;
}

void TResourceManager::FreeTexture(std::string name, bool keepEntry) {
  for (auto it = mResources.begin(); it != mResources.end(); ++it) {
    Resource& r = **it;
    if (r.name != name) continue;
    r.image.Release();
    r.animTexture.reset();
    r.atlas.reset();
    r.loaded = false;
    // A kept record has loaded false, so the next getter for its kind loads it again. Erasing
    // destroys r and ends the validity of it, which is why the loop is left right after.
    if (!keepEntry) mResources.erase(it);
    return;
  }
}

void TResourceManager::ClearResgroup(std::string group) {
  // group is a copy, so the comparison stays valid even if the caller passed the string of a
  // record that is removed here.
  mResources.remove_if([&](const std::unique_ptr<Resource>& r) { return r->group == group; });
}

bool TResourceManager::CheckResGroup(std::string group) {
  for (const auto& r : mResources)
    if (r->group == group) return true;
  return false;
}

void TResourceManager::ClearAll() {
  mCurrentGroup.clear();
  mResources.clear();
}
