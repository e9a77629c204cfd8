/*
 * Looks up pictures, panel numbers and the application's size for the overlays, giving empty
 * references or zeros when the application or image manager is absent.
 */
#include "game/foundation/stage/StageArt.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

#if __has_include("game/foundation/resources/TResourceManager.h")
#include "game/foundation/resources/TResourceManager.h"
// Set when the resource manager's header is found at build time; without it CommonTexture logs the
// name and returns an empty reference.
#define STAGE_ART_HAS_RESOURCE_MANAGER 1
#endif

namespace StageArt {

Kivo::SharedItemRef<Kivo::KivoImage> SharedImage(const std::string& name) {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return Kivo::SharedItemRef<Kivo::KivoImage>();
  return images->GetSharedImage(name, std::string());
}

Kivo::SharedItemRef<Kivo::KivoImage> CommonTexture(const std::string& name) {
#ifdef STAGE_ART_HAS_RESOURCE_MANAGER
  return TResourceManager::GetInstance()->GetCommonTexture(name);
#else
  MPTK::logMessage("No resource groups: common texture %s not loaded", name.c_str());
  return Kivo::SharedItemRef<Kivo::KivoImage>();
#endif
}

// A key stored as 0 cannot be told from a missing one.
int Setting(const std::map<std::string, int>& settings, const std::string& key) {
  auto it = settings.find(key);
  return it == settings.end() ? 0 : it->second;
}

std::map<std::string, int> Panel(const std::wstring& panel) {
  std::map<std::string, int> settings;
  Kivo::Settings::getInstance()->ExtractInterfaceSettings(panel, settings);
  return settings;
}

// Reads 0 before the application exists, so an overlay sized then has no area.
int AppWidth() { return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0; }
int AppHeight() { return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0; }

}  // namespace StageArt
