/*
 * Turns window descriptions in XML into sprites, texts and buttons that the caller fetches by
 * name. Build reads an offer from the app data folder: it fills the texture table first, then
 * walks the one resolution block that matches the device, because images and buttons look up their
 * pictures in that table. CreateWindowImage takes another route, laying the sprites of a screen
 * layout over a cached background picture. Both routes store into the same name maps, which keep
 * their contents until the builder is destroyed. The download folder and the button listener are
 * read while parsing, so they have to be set before Build.
 */
#include "game/economy/builder/WindowBuilder.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/Tint.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/FlyingWindow.h"
#include "halvex/core/MPTK.h"

namespace {

using Kivo::KivoImage;
using Kivo::SharedItemRef;

// Callers append to this directly, as in "offers/" plus a name, so the folder must already end
// with its separator.
std::string AppData() { return Kivo::KivoStringToString(Kivo::GetAppDataFolder()); }

// A missing attribute or an empty node gives an empty string, so callers compare the result
// without testing for presence.
std::string Text(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).as_string();
}

// A relative path of plain names: what a packaged image may be called.
bool IsPlainPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  // Walks the path one part at a time: "img/a.png" checks "img", then "a.png". A doubled or
  // trailing slash produces an empty part, which IsPlainName refuses.
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    if (!WindowBuilder::IsPlainName(part)) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Tests that the attributes exist, not their values, so a black given as three zeros still counts
// as a colour.
bool AllThree(const pugi::xml_node& node, const char* r, const char* g, const char* b) {
  return node.attribute(r) && node.attribute(g) && node.attribute(b);
}

// Alpha is fixed at 255. An absent channel would read as 0, so callers ask AllThree first.
Kivo::KivoColor ColourOf(const pugi::xml_node& node, const char* r, const char* g, const char* b) {
  return Kivo::KivoColor(node.attribute(r).as_int(), node.attribute(g).as_int(),
                         node.attribute(b).as_int(), 255);
}

// An unknown or empty name falls back to FONT_ZEZOZ_IVU_70.
Kivo::KivoFont* FontNamed(const std::string& name) {
  if (name == "ZEZOZ_IVU_56") return Kivo::FONT_ZEZOZ_IVU_56;
  if (name == "ZEZOZ_IVU_75") return Kivo::FONT_ZEZOZ_IVU_75;
  return Kivo::FONT_ZEZOZ_IVU_70;
}

}  // namespace

// Names from XML and from callers become parts of file paths, so slashes, spaces and non-ASCII
// characters are refused. Two dots in a row are refused anywhere, even inside "a..b", while single
// dots pass so that extensions work.
bool WindowBuilder::IsPlainName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Without a running app mImages stays null; the parsers check for that and leave pictures empty.
WindowBuilder::WindowBuilder()
    : mResources(TResourceManager::GetInstance()),
      mImages(Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr),
      mResolution(Kivo::TInstances::GetTInst().GetDeviceResolutionCode()),
      mDownloadPath(AppData()),
      mLanguage(Kivo::TInstances::GetTInst().mLanguage),
      mHolder(TSprite::Create(0)) {}

WindowBuilder::~WindowBuilder() {
  // The buttons belong to the window that took them.
  mButtons.clear();
  // These are shared pointers: a sprite that a window still holds outlives the builder.
  mSprites.clear();
  mTextures.clear();
  mCustomData.clear();
  mHolder.reset();
}

// The check runs on a copy without trailing slashes, since IsPlainPath would refuse "offers/pics/"
// for its empty last part. The stored path keeps the slash, because ParseTextures appends the
// picture id with no separator. A refused folder leaves the previous one in place.
void WindowBuilder::SetDownloadPath(std::string subpath) {
  std::string trimmed = subpath;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  if (!IsPlainPath(trimmed)) {
    MPTK::logMessage("WindowBuilder: download folder %s refused", subpath.c_str());
    return;
  }
  mDownloadPath = AppData() + subpath;
}

// Each button receives the listener when it is created; a later call doesn't reach buttons already
// built.
void WindowBuilder::SetButtonListener(Kivo::ButtonListener* listener) { mListener = listener; }

std::shared_ptr<TSprite> WindowBuilder::GetSprite(std::string name) {
  auto it = mSprites.find(name);
  return it == mSprites.end() ? nullptr : it->second;
}

// Returns the builder's raw pointer, or null for an unknown name. The builder never deletes it, so
// the window that takes the button has to.
Kivo::Button* WindowBuilder::GetButton(std::string name) {
  auto it = mButtons.find(name);
  return it == mButtons.end() ? nullptr : it->second;
}

// Returns a copy, so changing it doesn't affect the builder. An unknown type gives an empty set.
WindowBuilder::Attributes WindowBuilder::GetCustomData(std::string type) {
  auto it = mCustomData.find(type);
  return it == mCustomData.end() ? Attributes() : it->second;
}

// A name that was refused or never declared gives an empty reference, so a sprite is still
// created, only without a picture.
SharedItemRef<KivoImage> WindowBuilder::Texture(const std::string& name) {
  auto it = mTextures.find(name);
  return it == mTextures.end() ? SharedItemRef<KivoImage>() : it->second;
}

// A refused name or a failed load returns before any map is touched, so callers notice failure
// only by getting null from GetSprite or GetButton.
void WindowBuilder::Build(std::string name) {
  if (!IsPlainName(name)) {
    MPTK::logMessage("WindowBuilder: window name %s refused", name.c_str());
    return;
  }
  const std::string path = AppData() + "offers/" + name + ".xml";
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed) {
    MPTK::logMessage("%s build window load error: %s", path.c_str(), parsed.description());
    return;
  }
  const pugi::xml_node window = doc.child("window");
  ParseTextures(window.child("textures"));
  for (pugi::xml_node child = window.child("resolution"); child;
       child = child.next_sibling("resolution")) {
    if (Text(child, "type") == mResolution) {
      // Only the first block for this resolution is used. With no match the textures are loaded
      // but no sprites or buttons appear.
      ParseSprites(child);
      break;
    }
  }
}

void WindowBuilder::ParseTextures(const pugi::xml_node& textures) {
  for (pugi::xml_node texture = textures.child("texture"); texture;
       texture = texture.next_sibling("texture")) {
    const std::string name = Text(texture, "name");
    const std::string type = Text(texture, "type");
    if (type == "standard") {
      const std::string file = Text(texture, "file");
      if (!IsPlainPath(file)) {
        MPTK::logMessage("WindowBuilder: texture file %s refused", file.c_str());
        continue;
      }
      mTextures[name] = mImages ? mImages->GetSharedImage(file, "") : SharedItemRef<KivoImage>();
    } else if (type == "resource") {
      mTextures[name] = mResources->GetCommonTexture(Text(texture, "res_name"));
    } else if (type == "download") {
      const std::string id = Text(texture, "id");
      if (!IsPlainName(id)) {
        MPTK::logMessage("WindowBuilder: downloaded picture %s refused", id.c_str());
        // Skips just this texture; the rest of the list still loads.
        continue;
      }
      mTextures[name] =
          mImages ? mImages->GetSharedImage(mDownloadPath + id, "") : SharedItemRef<KivoImage>();
    } else if (type == "render") {
      mTextures[name] = SharedItemRef<KivoImage>();
    }
  }
}

void WindowBuilder::ParseSprites(const pugi::xml_node& resolution) {
  for (pugi::xml_node element = resolution.first_child(); element;
       element = element.next_sibling()) {
    const std::string kind = element.name();
    if (kind == "image")
      ParseImage(element);
    else if (kind == "text")
      ParseText(element);
    else if (kind == "button")
      ParseButton(element);
    else if (kind == "custom")
      ParseCustomData(element);
  }
}

// Position goes into the matrix's translation, so x=100 and y=40 become m20=100 and m21=40. Absent
// numbers are reset to an identity matrix, zero centre and full alpha, whereas colour and layer
// keep the sprite's own values unless given.
void WindowBuilder::ParseDrawSpec(const pugi::xml_node& element, TSprite& sprite) {
  Kivo::TDrawSpec& spec = sprite.spec;
  spec.transform.m20 = element.attribute("x").as_float(0);
  spec.transform.m21 = element.attribute("y").as_float(0);
  spec.centerX = element.attribute("cx").as_float(0);
  spec.centerY = element.attribute("cy").as_float(0);
  spec.transform.m00 = element.attribute("m00").as_float(1);
  spec.transform.m01 = element.attribute("m01").as_float(0);
  spec.transform.m10 = element.attribute("m10").as_float(0);
  spec.transform.m11 = element.attribute("m11").as_float(1);
  spec.alpha = element.attribute("alpha").as_float(1);
  if (AllThree(element, "tr", "tg", "tb")) spec.color = ColourOf(element, "tr", "tg", "tb");
  if (pugi::xml_attribute layer = element.attribute("layer")) sprite.layer = layer.as_int();
}

void WindowBuilder::ParseImage(const pugi::xml_node& element) {
  std::shared_ptr<TSprite> sprite = TSprite::Create(0, Texture(Text(element, "texture")));
  if (pugi::xml_node drawspec = element.child("drawspec")) ParseDrawSpec(drawspec, *sprite);
  mSprites[Text(element, "name")] = sprite;
  mHolder->AddChild(sprite);
}

// The children are read first and only then is the text laid out, because measuring needs the
// final string and font, and centring needs the final texture size.
void WindowBuilder::ParseText(const pugi::xml_node& element) {
  std::shared_ptr<TTextSprite> sprite =
      TTextSprite::Create(0, std::wstring(), Kivo::FONT_ZEZOZ_IVU_70);
  const std::string id = Text(element, "id");
  // An id takes the text from the app's properties; "string" children are then ignored, and
  // otherwise the one in the current language is used.
  if (!id.empty() && Kivo::gKivoAppBase)
    sprite->SetString(Kivo::gKivoAppBase->GetPropertiesString(Kivo::StringToKivoString(id)));
  sprite->SetFont(FontNamed(Text(element, "font")));

  Kivo::KivoColor tint(255, 255, 255, 255);
  int width = 0, height = 0, fitX = 0, fitY = 0;
  bool fitUp = false;
  std::string hj = "left", vj = "top";
  pugi::xml_node center;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    const std::string kind = child.name();
    if (kind == "drawspec") {
      ParseDrawSpec(child, *sprite);
    } else if (kind == "attributes") {
      // The font is shared: its extra spacing stays set for every text.
      if (child.attribute("spacing") && sprite->font)
        sprite->font->lineSpacingOffset = child.attribute("spacing").as_int();
      // The current value is the default, so a second "attributes" element changes only what it
      // names.
      width = child.attribute("w").as_int(width);
      height = child.attribute("h").as_int(height);
      fitX = child.attribute("fitx").as_int(fitX);
      fitY = child.attribute("fity").as_int(fitY);
      if (child.attribute("fitup")) fitUp = child.attribute("fitup").as_int() == 1;
      if (child.attribute("vj")) vj = Text(child, "vj");
      if (child.attribute("hj")) hj = Text(child, "hj");
      if (AllThree(child, "tr", "tg", "tb")) tint = ColourOf(child, "tr", "tg", "tb");
    } else if (kind == "string") {
      if (id.empty() && Text(child, "lang") == mLanguage)
        sprite->SetString(Kivo::StringToKivoString(Text(child, "value")));
    } else if (kind == "center") {
      center = child;
    }
  }
  // Without a width the box is measured from the text as a single line, and this replaces a given
  // height too.
  if (width < 1 && sprite->font) {
    width = sprite->font->StringWidth(sprite->text);
    height = sprite->font->GetFontSize();
  }
  // Only "right" and "low" are recognised; other values fall back to left and top.
  sprite->SetRect(Kivo::TRect<int>(0, 0, width, height), Kivo::Tint(tint), hj == "right" ? 1 : -1,
                  vj == "low" ? 1 : -1);
  if (fitX > 0) sprite->FitTo(fitX, fitY, fitUp);
  // Overrides the centre from the drawspec. For a texture 200 wide, left gives 0, center 100 and
  // right 199, the last pixel column. An unrecognised word leaves that axis alone.
  if (center) {
    const std::string hor = Text(center, "hor"), ver = Text(center, "ver");
    const float w = static_cast<float>(sprite->GetTextureWidth());
    const float h = static_cast<float>(sprite->GetTextureHeight());
    if (hor == "left") sprite->spec.centerX = 0;
    if (hor == "center") sprite->spec.centerX = w / 2;
    if (hor == "right") sprite->spec.centerX = w - 1;
    if (ver == "top") sprite->spec.centerY = 0;
    if (ver == "center") sprite->spec.centerY = h / 2;
    if (ver == "bot") sprite->spec.centerY = h - 1;
  }
  mSprites[Text(element, "name")] = sprite;
  mHolder->AddChild(sprite);
}

// Unlike sprites, buttons don't join mHolder. Size comes from the picture, so without one the
// button's rectangle is empty.
void WindowBuilder::ParseButton(const pugi::xml_node& element) {
  auto* button = new Kivo::Button(0, mListener);
  SharedItemRef<KivoImage> image = Texture(Text(element, "texture"));
  const int w = image ? image->GetWidth() : 0, h = image ? image->GetHeight() : 0;
  int x = element.attribute("x").as_int(0), y = element.attribute("y").as_int(0);
  if (pugi::xml_node center = element.child("center")) {
    const std::string hor = Text(center, "hor"), ver = Text(center, "ver");
    // Alignment moves the rectangle itself: x=300 with a width of 101 becomes 250 when centred and
    // 199 for right.
    if (hor == "center") x -= w / 2;
    if (hor == "right") x -= w;
    if (ver == "center") y -= h / 2;
    if (ver == "bot") y -= h;
  }
  button->SetRect(x, y, w, h);
  button->SetImage(image, 0, 0, Kivo::KivoVector2{0, 0});
  if (element.attribute("rpe").as_int(0) == 1) button->RandomPressEmulation(true);
  mButtons[Text(element, "name")] = button;
}

void WindowBuilder::ParseCustomData(const pugi::xml_node& element) {
  // Elements of the same type merge into one set, and a repeated attribute takes the later value.
  Attributes& data = mCustomData[Text(element, "type")];
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    if (std::string(a.name()) == "type") continue;
    data[a.name()] = a.value();
  }
}

// Returns null if the layout can't be loaded or the cache name is refused, both before any
// background is made.
std::shared_ptr<TSprite> WindowBuilder::CreateWindowImage(std::string xmlName,
                                                          std::string cacheName) {
  const std::string layout = Kivo::TInstances::GetTInst().ConvertXmlFileName(xmlName);
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = Kivo::TInstances::GetTInst().LoadFile(layout, doc);
  if (!parsed) {
    MPTK::logMessage("%s load error: %s", xmlName.c_str(), parsed.description());
    return nullptr;
  }
  if (!IsPlainName(cacheName)) {
    MPTK::logMessage("WindowBuilder: cache name %s refused", cacheName.c_str());
    return nullptr;
  }
  Kivo::WindowBackground spec;
  spec.cacheFile = "arts_window/" + cacheName + ".png";
  spec.layout = xmlName;
  spec.layoutIsPath = true;
  spec.pictureName = xmlName;
  spec.reuse = true;
  spec.sizeForm = true;
  spec.drawnChild = "img";
  spec.imageFlag = true;
  std::string escaped;
  // The log line is itself a format string ending in %s, so a percent sign in the file name is
  // doubled to print as one.
  for (char c : xmlName) escaped += c == '%' ? std::string("%%") : std::string(1, c);
  spec.logLine = escaped + " load error: %s";
  std::shared_ptr<TSprite> result = TSprite::Create(0, Kivo::CreateWindowBackground(spec));
  ParseScreenSprites(doc.child("root"));
  // Adds everything in mSprites, including sprites from an earlier Build on this builder. They
  // follow the map's order, not the file's.
  for (auto& named : mSprites) result->AddChild(named.second);
  return result;
}

// Sprites name their picture file directly instead of going through the texture table. A refused
// path still yields a positioned sprite, just without a picture.
void WindowBuilder::ParseScreenSprites(const pugi::xml_node& root) {
  for (pugi::xml_node spr = root.child("spr"); spr; spr = spr.next_sibling("spr")) {
    const std::string file = Text(spr, "file");
    SharedItemRef<KivoImage> image;
    if (mImages && IsPlainPath(file)) image = mImages->GetSharedImage(file, "");
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, image);
    sprite->spec.transform.m20 = static_cast<float>(spr.attribute("x").as_int(0));
    sprite->spec.transform.m21 = static_cast<float>(spr.attribute("y").as_int(0));
    sprite->spec.centerX = static_cast<float>(spr.attribute("cx").as_int(0));
    sprite->spec.centerY = static_cast<float>(spr.attribute("cy").as_int(0));
    mSprites[Text(spr, "name")] = sprite;
  }
}
