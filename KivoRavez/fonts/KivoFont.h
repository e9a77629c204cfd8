// One font of the drawing context: its metrics, colour and effect flags, and
// the text renderer that measures and draws its strings.
//
// A bitmap font comes from a font description file (XML: glyph page images
// and one record per character); a TrueType font from its font file, with an
// optional XML file of the same name holding per-size corrections. The
// renderer of a bitmap font is prepared (pages and records handed over) on
// first use, by GetMTextFace. Fonts are used on the main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "halvex/text/MText.h"

namespace Kivo {

class Graphics;

class KivoFont {
 public:
  static constexpr int kPlanes = 8;

  // A font with no file: no renderer, the defaults of PreInit.
  KivoFont();
  explicit KivoFont(const KivoString& path);
  // The path is UTF-8.
  explicit KivoFont(const std::string& path);
  // Metrics, kerning, size, names and path of the other. A bitmap copy shares
  // the other's pages and copies its records; a TrueType copy opens the file
  // again. Colour black, effects, scale and "!" flag as PreInit leaves them.
  KivoFont(const KivoFont& other);
  KivoFont& operator=(const KivoFont&) = delete;

  virtual void PreInit();
  // Reads a font description file (a TrueType companion when trueTypeCompanion:
  // its tables are then chosen by device). False when the file cannot be
  // read or parsed or a glyph page cannot be loaded.
  virtual bool ParseXMLFile(KivoString path, bool trueTypeCompanion);
  virtual ~KivoFont();
  // Drops the renderer and pages and opens the file: a font description
  // (".xml", any case) or a TrueType file with its companion. False only
  // when a description cannot be read; the font then has no renderer.
  virtual bool OpenFontFile(const KivoString& path);
  virtual bool OpenFontFile(const std::string& path);
  virtual bool OpenKFontFile(const std::string&, const std::string&) { return false; }
  virtual void SetFontPointHeight(int points);
  virtual int GetAscent();
  virtual int GetAscentPadding() { return ascentPadding; }
  virtual int GetDescent() { return descent; }
  virtual int GetHeight();
  virtual int GetGlobalKerning() { return globalKerning; }
  virtual void SetGlobalKerning(int kerning);
  virtual int GetLineSpacingOffset();
  virtual int GetLineSpacing();
  // -1 without a renderer.
  virtual int StringWidth(const std::wstring& s);
  virtual int CharWidth(wchar_t c);
  virtual int CharWidthKern(wchar_t, wchar_t) { return globalKerning; }
  virtual KivoString GetFontFamilyName() { return familyName; }
  virtual KivoString GetFontStyle() { return style; }
  virtual int GetFontSize() { return fontSize; }
  virtual void SetFontSize(int size) { fontSize = size; }
  // Draws nothing: text goes through the drawing context.
  virtual void DrawString(Graphics*, int, int, const std::wstring&, const KivoColor&,
                          const TRect<int>&) {}
  virtual KivoFont* Duplicate();
  // The renderer, prepared once per opening; null without one.
  virtual MText* GetMTextFace();
  virtual void SetScale(float s);
  virtual void setStrokeDepth(int depth);
  // Passed to the renderer, not kept.
  virtual void setStrokerColor(KivoColor c);

  bool IsTrueType() const { return text && text->isTrueType(); }
  // The file opened: a description that was read, or a TrueType face.
  bool IsOpen() const { return text && (!text->isTrueType() || text->hasFace()); }

  MText* text = nullptr;
  MFont* fontTable = nullptr;  // handed to the renderer, ended by a zero record
  std::map<int, MFont> heightTable;
  SharedItemRef<KivoImage> planes[kPlanes];
  bool faceReady = false;
  int globalKerning = 0;
  KivoString fontPath;
  KivoString familyName;
  KivoString style;
  int fontSize = 12;
  int strokeDepth = 0;
  std::vector<MFont> glyphs;  // the "Char" records in file order
  int ascent = 0;
  int descent = 0;
  int ascentPadding = 0;
  int height = 0;
  int lineSpacingOffset = 0;
  bool paramsApplied = false;
  KivoColor color = KivoColor::White;
  bool bold = false;
  bool shadow = false;
  bool outline = false;
  int tableHeight = 0;
  float scale = 1.0f;

 private:
  void ReleasePlanes();
};

}  // namespace Kivo
