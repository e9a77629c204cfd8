// The textures of the game's screens by name: plain images, animated
// textures and atlases, in the named groups of "properties/res.xml". A
// screen registers its group (loading it at once, or partly in background
// batches of one resource per interval), asks for textures by name and frees
// them or the whole group when it goes. The "common" group is kept apart for
// the whole run. Handles share ownership with the manager's records, so a
// texture lives while anyone holds it. Main thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TAnimatedTexture;
class TAtlasTexture;

class TResourceManager {
 public:
  struct Resource {
    std::string name;
    Kivo::SharedItemRef<Kivo::KivoImage> image;
    std::shared_ptr<TAnimatedTexture> animTexture;
    std::shared_ptr<TAtlasTexture> atlas;
    bool loaded = false;
    int background = 0;  // 0 loads with the group, n in background batch n
    int kind = 0;        // 0 plain image, 1 animated texture, 2 atlas
    std::string imagePath;
    bool noScale = false;
    std::string group;
    std::string archive;  // a ".tar" to open when the image is not found
  };

  static TResourceManager* GetInstance();
  static void Shutdown();
  ~TResourceManager();
  TResourceManager(const TResourceManager&) = delete;
  TResourceManager& operator=(const TResourceManager&) = delete;

  // Registers the group's resources and loads those not in a background
  // batch. Without add another group replaces the current one (the current
  // one again does nothing); with add they join what is registered.
  void LoadXml(std::string group, bool add);
  void LoadCommon();

  // Empty for a name no resource of the kind has; a resource not loaded yet
  // is loaded first.
  Kivo::SharedItemRef<Kivo::KivoImage> GetTexture(std::string name);
  Kivo::SharedItemRef<Kivo::KivoImage> GetTexture(const std::wstring& name);
  std::shared_ptr<TAnimatedTexture> GetAnimTexture(std::string name);
  std::shared_ptr<TAnimatedTexture> GetAnimTexture(const std::wstring& name);
  std::shared_ptr<TAtlasTexture> GetAtlas(std::string name);
  Kivo::SharedItemRef<Kivo::KivoImage> GetCommonTexture(std::string name);
  std::shared_ptr<TAtlasTexture> GetCommonAtlas(std::string name);
  // The image path of the first resource of the name (of an animated
  // texture only, when asked); empty when none.
  std::string GetPath(std::string name, bool animatedOnly);
  std::string GetPath(const std::wstring& name, bool animatedOnly);
  void LoadRes(std::string name);

  // Background loading: Update adds the step and, once more than the
  // interval has passed, loads the next resource of the batch; 0 when the
  // batch is done, 1 otherwise (also when no batch is under way).
  void BeginBackgroundLoading(int batch, float interval);
  int Update(float seconds);
  void ForceLoadState(int batch);
  // Every registered resource for -1.
  int GetResCount(int batch);

  void FreeTexture(std::string name, bool keepEntry);
  void ClearResgroup(std::string group);
  bool CheckResGroup(std::string group);
  void ClearAll();

  const std::string& GetCurrentGroup() const { return mCurrentGroup; }

 private:
  TResourceManager() = default;
  Resource* Find(const std::string& name, int kind);
  // Creates the resource's texture by kind; true when one came back.
  bool Load(Resource& r, bool archiveRetry);
  Kivo::SharedItemRef<Kivo::KivoImage> Image(const std::string& path, const std::string& archive);
  void LoadArchive(const std::string& name);

  std::list<std::unique_ptr<Resource>> mResources;
  std::string mCurrentGroup;
  Resource* mBackgroundResource = nullptr;
  float mBackgroundElapsed = 0;
  int mBackgroundBatch = 0;
  float mBackgroundInterval = 0;
  std::map<std::string, Kivo::SharedItemRef<Kivo::KivoImage>> mCommonImages;
  std::map<std::string, std::shared_ptr<TAtlasTexture>> mCommonAtlases;
};
