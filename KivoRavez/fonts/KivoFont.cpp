/*
 * Opens a font either from a TrueType file or from an XML description with glyph images, and
 * answers measuring calls through an MText renderer. OpenFontFile picks the kind and ParseXMLFile
 * gathers metrics, pages and glyph records. For image fonts GetMTextFace later passes those
 * records to the renderer, once per opening. A null text means that no font is open, and the
 * measuring methods then fall back to the stored metrics or to -1.
 */
#include "KivoRavez/fonts/KivoFont.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/Saturate.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLParser.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/util/MUtf8.h"

namespace Kivo {
namespace {

// Ints of the description files may be anything; sums saturate instead of
// overflowing.
bool IsXmlPath(const KivoString& path) { return StringToLower(GetFileExt(path)) == L"xml"; }

// The result points into the element's own map, so it is good only until the element is filled
// again.
const KivoString* Attr(const XMLElement& e, const wchar_t* name) {
  auto it = e.mAttributeMap.find(name);
  return it == e.mAttributeMap.end() ? nullptr : &it->second;
}

// As a wide string stream reads them: text that is not a number gives 0, a
// number out of range the nearest limit.
int ParseInt(const KivoString& value) {
  std::wistringstream in(value);
  // The classic locale keeps the result independent of the process locale, whose digit grouping
  // could change how the text is read.
  in.imbue(std::locale::classic());
  int n = 0;
  in >> n;
  return n;
}

// Accepts a decimal comma as well as a point: "1,5" and "1.5" both give 1.5.
float ParseFloat(KivoString value) {
  for (wchar_t& c : value)
    if (c == L',') c = L'.';
  std::wistringstream in(value);
  in.imbue(std::locale::classic());
  float f = 0.0f;
  in >> f;
  return std::isfinite(f) ? f : 0.0f;
}

// A missing attribute leaves out as it was, so callers set their default first. An attribute that
// is present but isn't a number gives 0.
bool ReadInt(const XMLElement& e, const wchar_t* name, int& out) {
  const KivoString* v = Attr(e, name);
  if (!v) return false;
  out = ParseInt(*v);
  return true;
}

bool ReadFloat(const XMLElement& e, const wchar_t* name, float& out) {
  const KivoString* v = Attr(e, name);
  if (!v) return false;
  out = ParseFloat(*v);
  return true;
}

// Rounds up, towards positive infinity: "3.2" gives 4 and "-3.2" gives -3.
bool ReadCeil(const XMLElement& e, const wchar_t* name, int& out) {
  float f = 0.0f;
  if (!ReadFloat(e, name, f)) return false;
  out = SaturatingInt(std::ceil(static_cast<double>(f)));
  return true;
}

}  // namespace

KivoFont::KivoFont() { PreInit(); }

KivoFont::KivoFont(const KivoString& path) {
  // Has to come first, because OpenFontFile deletes text and needs it to be null or valid.
  PreInit();
  OpenFontFile(path);
}

KivoFont::KivoFont(const std::string& path) {
  PreInit();
  OpenFontFile(StringToKivoString(path));
}

// Bold, shadow, outline and scale are not taken over and keep the PreInit defaults.
KivoFont::KivoFont(const KivoFont& other) {
  PreInit();
  ascent = other.ascent;
  descent = other.descent;
  ascentPadding = other.ascentPadding;
  height = other.height;
  lineSpacingOffset = other.lineSpacingOffset;
  globalKerning = other.globalKerning;
  fontSize = other.fontSize;
  familyName = other.familyName;
  style = other.style;
  fontPath = other.fontPath;
  color = KivoColor();
  // A TrueType renderer is rebuilt from its file. An image font instead shares the page handles
  // and copies the glyph records, and its table is built on the first GetMTextFace.
  if (other.text && other.text->isTrueType()) {
    OpenFontFile(fontPath);
    return;
  }
  for (int p = 0; p < kPlanes; ++p) planes[p] = other.planes[p];
  glyphs = other.glyphs;
  // A copy of a font that failed to open fails alike: it gets no renderer.
  if (other.text) text = new MText();
}

KivoFont::~KivoFont() {
  // The renderer was given the glyph table and the page images, so it goes before them.
  delete text;
  text = nullptr;
  delete[] fontTable;
  fontTable = nullptr;
  ReleasePlanes();
}

// Sets text to null without freeing it, so it is for constructors only. On an open font it would
// lose the renderer.
void KivoFont::PreInit() {
  ascent = descent = ascentPadding = height = lineSpacingOffset = 0;
  fontSize = 12;
  text = nullptr;
  faceReady = false;
  paramsApplied = false;
  color = KivoColor::White;
  bold = shadow = outline = false;
  scale = 1.0f;
  tableHeight = 0;
}

void KivoFont::ReleasePlanes() {
  for (SharedItemRef<KivoImage>& plane : planes) plane.Release();
}

bool KivoFont::OpenFontFile(const std::string& path) {
  return OpenFontFile(StringToKivoString(path));
}

bool KivoFont::OpenFontFile(const KivoString& path) {
  delete text;
  text = nullptr;
  ReleasePlanes();
  fontPath = path;
  // A reopened font is described afresh: records of the last opening would
  // otherwise be applied twice.
  glyphs.clear();
  heightTable.clear();
  bool ok = true;
  if (!IsXmlPath(path)) {
    text = new MText(path.c_str());
    // For "fonts/comic.ttf" this is "fonts/comic.xml". The companion is optional: without it, or
    // when it fails to parse, the TrueType font still opens and the result stays true.
    const KivoString companion = GetFileDir(path, true) + GetFileName(path, true) + L".xml";
    if (FileExists(companion) && ParseXMLFile(companion, true)) {
      text->mGlyphList = glyphs;
      text->mHeightTable = heightTable;
    }
  } else if (ParseXMLFile(fontPath, false)) {
    text = new MText();
  } else {
    // Drops the pages loaded before the failure. With text left null, the font counts as not open.
    ReleasePlanes();
    ok = false;
  }
  // Makes the next GetMTextFace set up the new renderer.
  faceReady = false;
  return ok;
}

// Walks the elements in one pass, with flags telling which section it is in. Glyph records use the
// height from the RavezFont element, so that element must come before the table.
bool KivoFont::ParseXMLFile(KivoString path, bool trueTypeCompanion) {
  XMLParser parser;
  if (!parser.OpenFile(path)) return false;
  const bool xmlFile = IsXmlPath(path);
  const KivoString folder = GetFileDir(path, true);

  XMLElement e;
  bool inPlanes = false, inTable = false, useTable = false;
  while (parser.NextElement(&e)) {
    if (e.mKind == XMLElement::KindEnd) {
      if (e.mValue == L"ImagePlanes") inPlanes = false;
      if (e.mValue == L"FontTable") inTable = false;
      continue;
    }
    if (e.mKind != XMLElement::KindStart) continue;
    const KivoString& name = e.mValue;

    if (inPlanes) {
      if (name != L"Plane") continue;
      int id = 0;
      ReadInt(e, L"id", id);
      // Only pages 0-7 exist.
      if (id < 0 || id >= kPlanes) continue;
      const KivoString* file = Attr(e, L"path");
      if (file && gKivoAppBase && gKivoAppBase->GetImageManager())
        planes[id] =
            gKivoAppBase->GetImageManager()->GetSharedImage(folder + *file, KivoString(), true);
      // Tests the page itself, so a missing path, a missing image manager and a failed load all
      // end here. One missing page fails the whole description.
      if (!planes[id]) {
        const std::string shown = MUtf8::fromWide(folder + (file ? *file : KivoString()));
        MPTK::logMessage(
            "Kivo::KivoFont::ParseXMLFile :XML Font Loading Error:Could not load Glyph Page: %s",
            shown.c_str());
        return false;
      }
      continue;
    }

    if (inTable) {
      if (!useTable) continue;
      if (name == L"Font") {
        // The height applies to the Char records that follow, until the next Font element changes
        // it.
        ReadInt(e, L"height", tableHeight);
        MFont& h = heightTable[tableHeight];
        h.advance = 0.0f;
        h.xOffset = h.yOffset = 0;
        int v = 0;
        if (ReadCeil(e, L"advance", v)) h.advance = static_cast<float>(v);
        ReadCeil(e, L"x_offset", h.xOffset);
        ReadCeil(e, L"y_offset", h.yOffset);
      } else if (name == L"Char") {
        MFont g{};
        g.height = static_cast<float>(tableHeight);
        if (const KivoString* code = Attr(e, L"code")) {
          if (!code->empty()) g.code = static_cast<int>((*code)[0]);
        }
        // Read after "code", so a numeric code wins when both are given.
        ReadInt(e, L"codeInt", g.code);
        ReadInt(e, L"graphic_id", g.plane);
        float f = 0.0f;
        // Left and top round down, right and bottom round up, so the box covers the whole glyph:
        // 10.4 to 20.2 becomes 10 to 21.
        if (ReadFloat(e, L"sx1", f)) g.sx1 = std::floor(f);
        if (ReadFloat(e, L"sy1", f)) {
          g.sy1 = std::floor(f);
          if (xmlFile) g.sy1 += static_cast<float>(height / 4);
        }
        if (ReadFloat(e, L"sx2", f)) g.sx2 = std::ceil(f);
        if (ReadFloat(e, L"sy2", f)) g.sy2 = std::ceil(f);
        // Only the presence of "advance" counts here; the value is the width of the rounded box,
        // 11 for 10 to 21. A "width" attribute then replaces it.
        if (Attr(e, L"advance")) g.advance = g.sx2 - g.sx1;
        int v = 0;
        if (ReadCeil(e, L"width", v)) g.advance = static_cast<float>(v);
        ReadCeil(e, L"x_offset", g.xOffset);
        ReadCeil(e, L"y_offset", g.yOffset);
        glyphs.push_back(g);
      }
      continue;
    }

    if (name == L"RavezFont") {
      ReadInt(e, L"descent", descent);
      ReadInt(e, L"kerning", globalKerning);
      ReadInt(e, L"size", fontSize);
      if (const KivoString* v = Attr(e, L"style")) style = *v;
      if (const KivoString* v = Attr(e, L"name")) familyName = *v;
      ReadInt(e, L"height", height);
      // A local keeps the extra 2 from being added when the attribute is missing.
      int a = 0;
      if (ReadInt(e, L"ascent", a)) ascent = SaturatingInt(static_cast<long long>(a) + 2);
      ReadInt(e, L"line_spacing", lineSpacingOffset);
      if (xmlFile) {
        // The order matters, since later steps use the reduced height. With height 40, ascent 30
        // and descent 5, height becomes 30, ascent 32 - 7 = 25 and the padding 30 - 25 - 5 = 0.
        // Glyph tops then move down by 30 / 4 = 7.
        height -= height / 4;
        ascent = SaturatingInt(static_cast<long long>(ascent) - height / 4);
      }
      ascentPadding = SaturatingInt(static_cast<long long>(height) - ascent - descent);
    } else if (name == L"ImagePlanes") {
      inPlanes = true;
    } else if (name == L"FontTable") {
      inTable = true;
      useTable = true;
      // A companion may hold several tables, and only those made for this screen and device kind
      // are read. A missing attribute counts as 0, meaning not retina or not a phone.
      if (trueTypeCompanion) {
        int retina = 0, iphone = 0;
        ReadInt(e, L"retina", retina);
        ReadInt(e, L"iphone", iphone);
        const bool phone = Tools::getDeviceType() == MDEVICE_PHONE;
        useTable = MDisplay::isRetina() == (retina != 0) && phone == (iphone != 0);
      }
    }
  }
  return !parser.HasFailed();
}

// Image fonts get their pages, glyph table, kerning and spacing here, on first use. Later calls
// return at once until OpenFontFile clears faceReady.
MText* KivoFont::GetMTextFace() {
  if (faceReady) return text;
  faceReady = true;
  if (!text || text->isTrueType()) return text;
  for (int p = 0; p < kPlanes; ++p)
    if (KivoImage* page = planes[p]) text->setMRender(page->GetRavezImage(), p);
  delete[] fontTable;
  // A record without a character would end the renderer's table early and
  // hide every record after it, so only real characters go in.
  size_t n = 0;
  for (const MFont& g : glyphs)
    if (g.code != 0) ++n;
  // The extra record is zeroed below and marks the end of the table.
  fontTable = new MFont[n + 1];
  size_t k = 0;
  for (const MFont& g : glyphs)
    if (g.code != 0) fontTable[k++] = g;
  fontTable[n] = MFont{};
  text->setFontTable(fontTable);
  for (int page = 0; page < MText::kMaxPages; ++page)
    text->setGlobalKerning(page, static_cast<float>(globalKerning));
  text->setYSpacing(static_cast<float>(lineSpacingOffset));
  return text;
}

void KivoFont::SetFontPointHeight(int points) {
  if (!text) return;
  fontSize = points;
  text->setHeightPt(points);
  text->setYSpacing(static_cast<float>(points));
}

int KivoFont::GetAscent() { return SaturatingInt(static_cast<double>(ascent) * scale); }

int KivoFont::GetHeight() {
  if (!text) return height;
  // Takes the larger of the described and the rendered height, so a line has room for either.
  return std::max(height, text->getHeightPix());
}

int KivoFont::GetLineSpacingOffset() {
  if (!text) return lineSpacingOffset;
  return SaturatingInt(std::max(text->getYSpacing(), static_cast<float>(lineSpacingOffset)));
}

int KivoFont::GetLineSpacing() {
  // Sums are made in 64 bits so that two large ints can't overflow. With offset 4, described
  // height 30, renderer spacing 10 and renderer height 28, the result is max(10 + 28, 4 + 30) =
  // 38.
  const long long own = static_cast<long long>(lineSpacingOffset) + GetHeight();
  if (!text) return SaturatingInt(own);
  const long long renderer =
      static_cast<long long>(SaturatingInt(text->getYSpacing())) + text->getHeightPix();
  return SaturatingInt(std::max(renderer, own));
}

void KivoFont::SetGlobalKerning(int kerning) {
  globalKerning = kerning;
  // Before the face is ready the value is only stored, and GetMTextFace passes it on later. A
  // TrueType renderer is never given it.
  if (faceReady && text && !text->isTrueType())
    for (int page = 0; page < kPlanes; ++page)
      text->setGlobalKerning(page, static_cast<float>(kerning));
}

int KivoFont::StringWidth(const std::wstring& s) {
  // An image font has no glyph table until GetMTextFace has run, so measuring has to trigger it.
  if (!faceReady) GetMTextFace();
  if (!text) return -1;
  return SaturatingInt(text->getStringWidth(s.c_str(), 0.0f, 1.0f, 2, false));
}

int KivoFont::CharWidth(wchar_t c) {
  if (!faceReady) GetMTextFace();
  if (!text) return -1;
  return SaturatingInt(
      std::ceil(static_cast<double>(text->getCharWidth(static_cast<long>(c), 0.0f))));
}

KivoFont* KivoFont::Duplicate() { return new KivoFont(*this); }

void KivoFont::SetScale(float s) {
  // Kept here as well as in the renderer, because GetAscent scales the stored ascent itself.
  scale = s;
  if (text) text->setScale(s);
}

void KivoFont::setStrokeDepth(int depth) {
  strokeDepth = depth;
  if (text) text->setStrokeDepth(depth);
}

void KivoFont::setStrokerColor(KivoColor c) {
  // The colour isn't stored in the font, so without a renderer this call has no effect.
  if (text) text->setStrokeColor(c.red, c.green, c.blue, c.alpha);
}

}  // namespace Kivo
