// Text drawing and the system's text codec.
//
// One MText measures and draws strings in one font. In bitmap mode the glyphs
// are rectangles on up to 16 page pictures handed over by the framework with
// a glyph table; in TrueType mode the text opens a font file through
// MResource, rasterises every character of the process-wide character map
// with FreeType onto pages of its own (optionally stroked) and then draws the
// same way. Every glyph is one quad in the shared batch mTextBatch.
//
// Texts are given as a pointer to their first unit and an encoding (see
// decodeChar); they end at the first zero character. Encoding -1 stands for
// g_nMTextEncoding unless a call says otherwise. GL thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "halvex/resource/MResource.h"

class MRender;
class MBatch;
struct FT_StreamRec_;
struct FT_FaceRec_;
struct FT_LibraryRec_;

// One glyph record (ten 32-bit fields). A table ends with a record whose
// code is 0.
struct MFont {
  int code;
  // The glyph's rectangle on its page: inclusive in bitmap tables; TrueType
  // records hold sx2 = sx1 + width, sy2 = sy1 + rows.
  float sx1, sy1, sx2, sy2;
  float advance;
  // Bitmap tables: the first record's value is the font's pixel height.
  // mGlyphList records: the pixel height they apply to, -1 for every height.
  float height;
  int plane;    // page 0-15
  int xOffset;  // from the pen
  int yOffset;  // from the line top
};

// One line of a word-wrapped text, as drawMultiString laid it out.
struct MTextLayoutLine {
  std::vector<long> text;
  float x = 0;  // left edge after alignment (an integer)
  float y = 0;  // top
  float width = 0;
};

class MText {
 public:
  static constexpr int kMaxChars = 8192;
  static constexpr int kMaxPages = 16;
  static constexpr int kIndexPageSize = 2048;
  static constexpr int kLineBufferSize = 4096;
  static constexpr int kMaxLineChars = 4094;  // kept of one paragraph
  static constexpr int kBatchQuads = 200;
  static constexpr int kMaxFontPath = 511;

  // Bitmap mode.
  MText();
  // TrueType mode on the font file at path (UTF-16 units in wide cells); a
  // null path leaves the text without a face until loadFontFile.
  explicit MText(const wchar_t* path);
  ~MText();
  MText(const MText&) = delete;
  MText& operator=(const MText&) = delete;

  // --- set-up -------------------------------------------------------------

  // Opens face 0 of the file through a FreeType stream over MResource; any
  // earlier face is closed. False (logged) when the file cannot be read as a
  // font: the text then has no face, measures 0 and draws nothing.
  bool loadFontFile(const wchar_t* path);
  // The stream callbacks FreeType reads the font file through. A read
  // answers the bytes read (0 on failure); a seek (count 0) answers 0 on
  // success and non-zero on failure.
  static unsigned long localRead(FT_StreamRec_* stream, unsigned long offset, unsigned char* buffer,
                                 unsigned long count);
  static void localClose(FT_StreamRec_* stream);

  // Installs a bitmap glyph table, ended by a record with code 0. It is not
  // copied: its owner keeps it alive until the next call or the text's
  // deletion. Null uninstalls it. Of several records with one code the first
  // wins; the first '?' record stands for characters the table lacks.
  void setFontTable(MFont* table);
  // Bitmap mode: the picture of a glyph page (0-15; others ignored). The
  // text's blit colour and alpha mode are applied to it.
  void setMRender(MRender* picture, long page);
  // Extra advance of every glyph on a page (0-15; others ignored).
  void setGlobalKerning(long page, float value);
  // TrueType: the size in points at 96 dpi; renders again at once when the
  // pixel height changed. No effect in bitmap mode.
  void setHeightPt(int points);
  // TrueType outline width in pixels and colour (components limited to
  // 0-255). Changes after a TrueType rendering apply at the next one (and
  // are logged); bitmap widths count the depth at once.
  void setStrokeDepth(int depth);
  void setStrokeColor(int r, int g, int b, int a);
  // Applied to every page; components 0-1.
  void setBlitColor(float r, float g, float b, float a);
  void setAlphaMode(long mode);
  void setScale(float scale) { m_fScale = scale; }
  float getScale() const { return m_fScale; }
  void setYSpacing(float spacing) { m_fYSpacing = spacing; }
  float getYSpacing() const { return m_fYSpacing; }
  // Effect flags, copied in from the font by the drawing context before it
  // draws. They change TrueType drawing (and its measured width by a pixel).
  void setBold(bool on) { m_bBold = on; }
  void setShadow(bool on) { m_bShadow = on; }
  void setOutline(bool on) { m_bOutline = on; }
  void setEffects(bool bold, bool shadow, bool outline) {
    m_bBold = bold;
    m_bShadow = shadow;
    m_bOutline = outline;
  }
  bool getBold() const { return m_bBold; }
  bool getShadow() const { return m_bShadow; }
  bool getOutline() const { return m_bOutline; }

  // --- measuring ----------------------------------------------------------

  // TrueType with a face: the face's line height plus the top overshoot;
  // bitmap: the first record's height; otherwise 1.
  int getHeightPix();
  // The table index of a character: -1 without a table or for U+FEFF, the
  // fallback index for characters the table lacks.
  int getCharTableIndex(long c) const;
  float getCharWidth(long c, float extra);
  // Bitmap mode with extended data: the glyph's xOffset; otherwise 0.
  float getCharXOffset(long c) const;
  // The text set as one line; scale and flag are not used (the text's own
  // scale is).
  float getStringWidth(const void* text, float extra, float scale = 1.0f, long encoding = -1,
                       bool flag = false);
  // Height of the word-wrapped text (lines, line height and the text's line
  // spacing); a negative line height stands for getHeightPix().
  int getMultilineHeight(const void* text, float x1, float x2, float y, long align, float extra,
                         float lineHeight);

  // --- drawing ------------------------------------------------------------

  // One line from (x, y) top-left. TrueType mode draws the face's glyphs
  // scaled by the text's scale, as they are measured, with the effect flags
  // (their one-pixel offsets unscaled); encoding -1 means 5 here. Bitmap mode
  // is drawStringFromLeftF.
  void drawStringFromLeft(const void* text, long x, long y, float extra = 0, long encoding = -1);
  // One line, scaled by the text's scale; scale and flag are not used.
  void drawStringFromLeftF(const void* text, float x, float y, float extra = 0, float scale = 1.0f,
                           long encoding = -1, bool flag = true);
  // Word-wrapped text in the text's encoding with its line spacing; align 1
  // centres, 2 right-aligns. In bitmap mode a negative line height is used
  // as it is; in TrueType mode it stands for getHeightPix().
  void drawMultiline(const void* text, float x1, float x2, float y, long align, float extra,
                     float lineHeight);
  // Word wrap between x1 and x2 from y: paragraphs end at line feeds, lines
  // break at spaces and between East Asian characters. Extra, line height
  // and spacing are scaled by the text's scale. Returns the y below the last
  // line minus the spacing. Draws only when draw is set; lines, when given,
  // receives the lines as laid out. y2 and the two longs are not used.
  float drawMultiString(const void* text, long encoding, float x1, float y, float x2, float y2,
                        long align, long unused1, long unused2, float extra, float lineHeight,
                        float spacing, bool draw, std::vector<MTextLayoutLine>* lines = nullptr);
  // Draws nothing on this platform.
  void drawStringClippedF(const void* text, float x, float y, float clipX2, float clipY2,
                          float extra, float a, float b, long c, long d, void* p, long encoding);

  // --- state --------------------------------------------------------------

  bool isTrueType() const { return m_bTrueType; }
  bool hasFace() const { return m_lpFace != nullptr; }
  bool areGlyphsPending() const { return m_bGlyphsPending; }
  MRender* getMRender(long page) const;
  // TrueType: pages and glyph records of the last rendering.
  int getPageCount() const { return m_nPageCount; }
  int getGlyphCount() const { return m_nGlyphCount; }
  const MFont* getFontTable() const { return m_lpTable; }
  int getFallbackIndex() const { return m_nFallbackIndex; }
  int getTopOvershoot() const { return m_nTopOvershoot; }
  int getStrokeDepth() const { return m_nStrokeDepth; }
  const int* getStrokeColor() const { return m_nStrokeColor; }
  const float* getBlitColor() const { return m_fBlitColor; }
  long getAlphaMode() const { return m_nAlphaMode; }
  float getGlobalKerning(long page) const;
  const std::wstring& getFontPath() const { return m_sFontPath; }
  // The page side a TrueType rendering lays glyphs out on for a pixel
  // height: 256 up to 10 pixels, 512 up to 31, 1024 from 32.
  static int pageSideForHeight(int heightPix);

  // TrueType per-character corrections (code, height, advance, xOffset,
  // yOffset) and per-pixel-height corrections (advance, xOffset, yOffset),
  // filled by the framework from the font's companion file.
  std::vector<MFont> mGlyphList;
  std::map<int, MFont> mHeightTable;

  // --- codec and character map ------------------------------------------

  // Encodings of decodeChar / encodeChar:
  //   0 bytes, 1 UTF-8, 2 UTF-16 units in 32-bit cells, 3 UTF-16 little-endian,
  //   4 UTF-16 big-endian, 5 32-bit cells.
  // Reads the character at `position` (counted in units of the encoding) and
  // moves past it; with forward false, moves back one character first and
  // reads that one. Never reads past a zero unit, so a zero-terminated text
  // is safe. 0 for an unknown encoding.
  static long decodeChar(long type, const void* text, long& position, bool forward);
  // Writes one character at `position`: bytes for type 1, 32-bit cells for
  // types 2 and 5 (at most 4 units); other types write nothing.
  static void encodeChar(long type, void* buffer, long& position, long code);
  // The byte-order mark in its own numbering: 0 none, 2 EF BB BF (needs more
  // than 3 bytes), 3 FE FF, 4 FF FE (more than 2 bytes). False without data.
  static bool detectEncoding(const void* data, long size, long& code);

  // Sets the default encoding and turns on extended bitmap data (planes and
  // offsets).
  static void initializeAsUnicode(long encoding);
  // Builds the character map: U+FFFD, 32-127 and every other character
  // (32-U+10FFFF) of the strings, at most kMaxChars in all. False, with a log
  // line per refused character, when some did not fit.
  static bool initializeAsUnicode(long count, const void* const* strings, long encoding);
  // Sorts the map and counts the 2048-code pages it spans.
  static void countMaxCharPages();
  // Deletes the shared batch and shuts FreeType down. TrueType texts still
  // alive lose their faces first (they then measure 0 and draw nothing).
  static void cleanup();

  static int g_nCharMap[kMaxChars];
  static int g_nCharsInMap;  // -1 before any initialisation
  static int g_nMaxCharPages;
  static int g_nMTextEncoding;
  static bool g_bExtendedCharData;
  static FT_LibraryRec_* g_lpLibrary;
  static MBatch* mTextBatch;
  static int mTextLine[kLineBufferSize];

 private:
  struct GlyphImage;

  static void ensureBatch();
  void warnIfRendered() const;
  void ensureRendered();
  void render();
  static bool startFreeType();
  // Loads (and with a stroker strokes) one glyph; false when it failed, with
  // stop set when rendering must end. pass picks the log line.
  bool loadGlyph(long code, void* stroker, GlyphImage& out, bool& stop, int pass);
  void releaseFace();
  void deletePages();
  void clearIndex();
  // Indexes the first n records of table by code; of several records with
  // one code the first wins.
  void buildIndex(const MFont* table, int n);
  int lookup(long c) const;
  int tableCount() const;
  bool extendedData() const { return m_bTrueType || g_bExtendedCharData; }
  // The page a record draws on, -1 when its plane is outside 0-15.
  int pageOf(const MFont& record) const;
  float kerningOf(int page) const { return page >= 0 ? m_fPageKerning[page] : 0.0f; }
  bool openPage(int page, int& open);
  static void closePage(int& open);

  template <class Next>
  float measure(Next next, float extra);
  template <class Next>
  void drawLineScaled(Next next, float x, float y, float extra, int& open);
  template <class Next>
  void drawLineTrueType(Next next, float x, float y, float extra, int& open);
  void blitGlyph(const MFont& r, float x, float y);

  FT_StreamRec_* m_lpStream;
  FT_FaceRec_* m_lpFace;
  MResource m_fontFile;
  MFont* m_lpTable;
  std::vector<MFont> m_ownTable;  // TrueType mode's table storage
  int m_nTableCount;              // records before the end record
  MRender* m_lpPages[kMaxPages];
  bool m_bTrueType;
  float m_fPageKerning[kMaxPages];
  long m_nAlphaMode;
  float m_fBlitColor[4];
  float m_fYSpacing;
  float m_fScale;
  bool m_bFixedSize;
  bool m_bGlyphsPending;
  int m_nTopOvershoot;
  int m_nPageCount;
  int m_nGlyphCount;
  int m_nFallbackIndex;
  std::vector<int> m_indexPageNumbers;
  std::vector<int> m_index;  // kIndexPageSize ints per index page
  int m_nStrokeDepth;
  int m_nStrokeColor[4];
  std::wstring m_sFontPath;
  bool m_bBold;
  bool m_bShadow;
  bool m_bOutline;
};
