// Builds the parts of a popup from XML descriptions: a sprite tree of images
// and texts under one root sprite, named buttons, named textures and free
// custom data (Build, over a downloaded window description in
// "offers/<name>.xml"), and a window background picture composed once from
// a packaged layout and cached under "arts_window/" (CreateWindowImage).
// One builder serves one window and goes with it; the window takes the
// buttons and deletes them. Main thread only.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TResourceManager;
class TSprite;

namespace Kivo {
class Button;
class ButtonListener;
class ImageManager;
}  // namespace Kivo

class WindowBuilder {
 public:
  typedef std::map<std::string, std::string> Attributes;

  WindowBuilder();
  ~WindowBuilder();
  WindowBuilder(const WindowBuilder&) = delete;
  WindowBuilder& operator=(const WindowBuilder&) = delete;

  // The download folder becomes the app-data folder + subpath: a relative
  // path without "." or ".." parts (anything else is refused and logged).
  void SetDownloadPath(std::string subpath);
  // The listener of the buttons later Build calls make.
  void SetButtonListener(Kivo::ButtonListener* listener);
  // Reads "offers/" + name + ".xml" of the app-data folder; a name that is
  // not a plain file name ([A-Za-z0-9._-], no "..") builds nothing.
  void Build(std::string name);

  std::shared_ptr<TSprite> GetSpriteHolder() { return mHolder; }
  // Empty for a name that was not built.
  std::shared_ptr<TSprite> GetSprite(std::string name);
  // Null for a name that was not built; not owned by the builder.
  Kivo::Button* GetButton(std::string name);
  // Empty for a type that was not given.
  Attributes GetCustomData(std::string type);

  // The picture of the packaged layout xmlName (resolved for the device),
  // from "arts_window/" + cacheName + ".png" when that was saved before,
  // else composed and saved there; its "spr" sprites are its children.
  // Empty when the layout does not parse.
  std::shared_ptr<TSprite> CreateWindowImage(std::string xmlName, std::string cacheName);

  // A plain file name: letters, digits, ".", "_", "-", and no "..".
  static bool IsPlainName(const std::string& name);

 private:
  void ParseTextures(const pugi::xml_node& textures);
  void ParseSprites(const pugi::xml_node& resolution);
  void ParseImage(const pugi::xml_node& element);
  void ParseText(const pugi::xml_node& element);
  void ParseButton(const pugi::xml_node& element);
  void ParseCustomData(const pugi::xml_node& element);
  // The draw state and, from its "layer", the layer of sprite.
  void ParseDrawSpec(const pugi::xml_node& element, TSprite& sprite);
  void ParseScreenSprites(const pugi::xml_node& root);
  Kivo::SharedItemRef<Kivo::KivoImage> Texture(const std::string& name);

  TResourceManager* mResources = nullptr;
  Kivo::ImageManager* mImages = nullptr;
  Kivo::ButtonListener* mListener = nullptr;
  std::string mResolution;
  std::string mDownloadPath;
  std::string mLanguage;
  std::map<std::string, std::shared_ptr<TSprite>> mSprites;
  std::map<std::string, Kivo::SharedItemRef<Kivo::KivoImage>> mTextures;
  std::map<std::string, Kivo::Button*> mButtons;
  std::shared_ptr<TSprite> mHolder;
  std::map<std::string, Attributes> mCustomData;
};
