/*
 * Decodes text in several encodings, maps its characters to font records, and measures, wraps and
 * draws it through a batch shared by all texts. Each string or line is handed on as a source of
 * codes ending in 0, so measuring and drawing run over the same input. A code finds its record
 * through a paged index, with a fallback record for characters the font lacks. Multi-line layout
 * gathers a paragraph in a shared buffer, breaks it greedily, then aligns, draws or records each
 * line. TrueType glyphs must be rendered before their records are used, so the measuring and
 * drawing entry points see to that first.
 */
#include "halvex/text/MText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/render/MBatch.h"
#include "halvex/render/MRender.h"

namespace {

// The index counts 32-bit cells, not bytes; memcpy keeps the access valid for text that is not
// aligned to 4 bytes.
uint32_t cell(const void* text, long i) {
  uint32_t v;
  std::memcpy(&v, static_cast<const unsigned char*>(text) + i * 4, 4);
  return v;
}

void putCell(void* buffer, long i, uint32_t v) {
  std::memcpy(static_cast<unsigned char*>(buffer) + i * 4, &v, 4);
}

// The unit is put together from single bytes, so the result depends neither on the processor's
// byte order nor on alignment.
uint32_t unit16(const void* text, long i, bool bigEndian) {
  const unsigned char* p = static_cast<const unsigned char*>(text) + i * 2;
  return bigEndian ? (uint32_t(p[0]) << 8 | p[1]) : (uint32_t(p[1]) << 8 | p[0]);
}

bool isHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The lead byte gives the length and the top bits, and each further byte adds six: E2 82 AC goes
// from 2 to 0x82 to 0x20AC.
long utf8Forward(const unsigned char* p, long& pos) {
  unsigned char b = p[pos];
  int extra;
  uint32_t cp;
  if (b < 0x80) {
    ++pos;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    cp = b & 0x07;
  } else {
    // A byte that cannot lead a sequence is returned as its own value and consumed alone, so
    // decoding still moves forward.
    ++pos;
    return b;
  }
  long start = pos;
  pos += 1 + extra;
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = p[start + k];
    if (c == 0) return 0;  // stop at the terminator: nothing after it is read
    cp = cp << 6 | (c & 0x3F);
  }
  return static_cast<long>(cp);
}

}  // namespace

// Types: 0 is single bytes, 1 UTF-8, 2 UTF-16 units in 32-bit cells, 3 little-endian and 4
// big-endian UTF-16, 5 one code per 32-bit cell. The position counts units of the type: bytes,
// 16-bit units or cells. Going forward, the text must be terminated by a zero unit, which comes
// back as 0 with the position moved past it.
long MText::decodeChar(long type, const void* text, long& position, bool forward) {
  if (!text || type < 0 || type > 5) return 0;
  if (!forward) {
    if (position <= 0) return 0;
    // Step back over one character, then read it.
    long p = position - 1;
    // A UTF-8 character has at most four bytes, so the step back crosses no more than three
    // continuation bytes. In the UTF-16 types it takes two units only when they form a surrogate
    // pair.
    if (type == 1) {
      const unsigned char* b = static_cast<const unsigned char*>(text);
      while (p > 0 && (b[p] & 0xC0) == 0x80 && position - p < 4) --p;
    } else if (type >= 2 && type <= 4 && p > 0) {
      uint32_t u = type == 2 ? cell(text, p) : unit16(text, p, type == 4);
      uint32_t before = type == 2 ? cell(text, p - 1) : unit16(text, p - 1, type == 4);
      if (isLow(u) && isHigh(before)) --p;
    }
    // Decoding moves a copy, so the position is left on the character's first unit and repeated
    // backward calls walk towards the start.
    long read = p;
    long value = decodeChar(type, text, read, true);
    position = p;
    return value;
  }
  switch (type) {
    case 0: return static_cast<const unsigned char*>(text)[position++];
    case 1: return utf8Forward(static_cast<const unsigned char*>(text), position);
    case 5: return static_cast<long>(cell(text, position++));
    default: break;
  }
  auto get = [&](long i) { return type == 2 ? cell(text, i) : unit16(text, i, type == 4); };
  uint32_t u = get(position);
  if (isHigh(u)) {
    // A high surrogate is not zero, so in terminated text there is at least the terminator to look
    // at here. D83D DE00 gives (0x3D << 10 | 0x200) + 0x10000 = 0x1F600; an unpaired surrogate is
    // returned as it is.
    uint32_t low = get(position + 1);
    if (isLow(low)) {
      position += 2;
      return static_cast<long>(((u - 0xD800) << 10 | (low - 0xDC00)) + 0x10000);
    }
  }
  ++position;
  return static_cast<long>(u);
}

// Writes one character at the position and moves it past the units written. No terminator is added
// and no size is checked, so the caller must have room for up to four bytes (type 1) or two cells
// (type 2). Types other than 1, 2 and 5 write nothing.
void MText::encodeChar(long type, void* buffer, long& position, long code) {
  if (!buffer) return;
  uint32_t c = static_cast<uint32_t>(code);
  if (type == 1) {
    unsigned char* p = static_cast<unsigned char*>(buffer);
    if (code < 0 || c > 0x10FFFF) {
      p[position++] = '?';
    } else if (c < 0x80) {
      p[position++] = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      p[position++] = static_cast<unsigned char>(0xC0 | c >> 6);
      p[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      p[position++] = static_cast<unsigned char>(0xE0 | c >> 12);
      p[position++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      p[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      p[position++] = static_cast<unsigned char>(0xF0 | c >> 18);
      p[position++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      p[position++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      p[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  } else if (type == 2) {
    if (code < 0 || c > 0x10FFFF) {
      putCell(buffer, position++, '?');
    } else if (c < 0x10000) {
      putCell(buffer, position++, c);
    } else {
      // 0x1F600 becomes D83D DE00. The low half needs no subtraction, because 0x10000 has no bits
      // among the lowest ten.
      putCell(buffer, position++, ((c - 0x10000) >> 10) + 0xD800);
      putCell(buffer, position++, (c & 0x3FF) + 0xDC00);
    }
  } else if (type == 5) {
    putCell(buffer, position++, c);
  }
}

// Looks for a byte order mark and reports 4 for FF FE, 3 for FE FF, 2 for the UTF-8 mark and 0 for
// none. This numbering is not that of decodeChar, where type 4 is big-endian. False means there
// was no data; data made up of a mark alone reports 0.
bool MText::detectEncoding(const void* data, long size, long& code) {
  if (!data || size < 1) return false;
  const unsigned char* b = static_cast<const unsigned char*>(data);
  code = 0;
  if (size > 2) {
    if (b[0] == 0xFF && b[1] == 0xFE)
      code = 4;
    else if (b[0] == 0xFE && b[1] == 0xFF)
      code = 3;
  }
  if (code == 0 && size > 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) code = 2;
  return true;
}

// --- process-wide state ----------------------------------------------------

int MText::g_nCharMap[MText::kMaxChars];
// Negative until the character map is first built; countMaxCharPages treats that as an empty map.
int MText::g_nCharsInMap = -1;
int MText::g_nMaxCharPages = 0;
int MText::g_nMTextEncoding = 5;
bool MText::g_bExtendedCharData = false;
FT_LibraryRec_* MText::g_lpLibrary = nullptr;
MBatch* MText::mTextBatch = nullptr;
// One paragraph buffer for all texts: drawMultiString fills it and reads from it until the
// paragraph's last line is done, so two layouts must not overlap.
int MText::mTextLine[MText::kLineBufferSize];

namespace {

const uint32_t kEmptyText[1] = {0};  // a zero unit in every encoding

// A float position to int without the undefined conversion of huge values.
int toInt(float v) {
  // The comparison is negated so that NaN lands here as well and becomes 0. The limit in the next
  // test, 2147483520, is the largest float below 2^31.
  if (!(v > -2147483520.0f)) return v != v ? 0 : -2147483647;
  if (v > 2147483520.0f) return 2147483647;
  return static_cast<int>(v);
}

bool isSpaceOrTab(int c) { return c == ' ' || c == '\t'; }

// Characters a line may not start with after an East Asian character.
bool noBreakBefore(long w) {
  switch (w) {
    case '!':
    case '"':
    case '\'':
    case ')':
    case ',':
    case '-':
    case '.':
    case ':':
    case ';':
    case '?':
    case 0x2014:
    case 0x201D:
    case 0x2026:
    case 0x3001:
    case 0x3002:
    case 0x300D:
    case 0x300F:
    case 0x4E00:
    case 0xFF01:
    case 0xFF1A:
    case 0xFF1B: return true;
    default: return w >= '0' && w <= '9';
  }
}

}  // namespace

// --- character map ---------------------------------------------------------

void MText::initializeAsUnicode(long encoding) {
  // Sets the default encoding and turns on the records' extended fields for all texts, as both are
  // static; the character map is left as it was.
  g_nMTextEncoding = static_cast<int>(encoding);
  g_bExtendedCharData = true;
}

// Builds the sorted set of characters the given strings use, on top of U+FFFD and the codes 32 to
// 127. Null strings are skipped. False means that at least one character found no room; the scan
// still goes on to the end.
bool MText::initializeAsUnicode(long count, const void* const* strings, long encoding) {
  int n = 0;
  g_nCharMap[n++] = 0xFFFD;
  std::vector<bool> present(0x110000, false);
  for (int c = 32; c < 128; ++c) {
    g_nCharMap[n++] = c;
    present[c] = true;
  }
  g_nCharsInMap = n;
  g_nMTextEncoding = static_cast<int>(encoding);
  bool complete = true;
  for (long s = 0; strings && s < count; ++s) {
    if (!strings[s]) continue;
    long pos = 0;
    for (long c; (c = decodeChar(encoding, strings[s], pos, true)) != 0;) {
      // The range test comes before the lookup, so the table of seen characters is never indexed
      // outside its bounds. U+FFFD is named because it was stored first without being marked as
      // present.
      if (c < 32 || c > 0x10FFFF || c == 0xFEFF || c == 0xFFFD || present[size_t(c)]) continue;
      if (g_nCharsInMap < kMaxChars) {
        g_nCharMap[g_nCharsInMap++] = static_cast<int>(c);
        present[size_t(c)] = true;
      } else {
        MPTK::logMessage(
            "==================== Limit of chars ============== >>> MText_MAXCHARS "
            "==================");
        complete = false;
      }
    }
  }
  countMaxCharPages();
  return complete;
}

// Counts the 2048-character pages the map touches. Sorting puts characters of one page side by
// side, so comparing neighbours is enough: 32, 127 and 0xFFFD lie on pages 0, 0 and 31, which
// makes 2.
void MText::countMaxCharPages() {
  const int n = g_nCharsInMap > 0 ? g_nCharsInMap : 0;
  std::sort(g_nCharMap, g_nCharMap + n);
  int pages = 0;
  for (int i = 0; i < n; ++i)
    if (i == 0 || (g_nCharMap[i] >> 11) != (g_nCharMap[i - 1] >> 11)) ++pages;
  g_nMaxCharPages = pages;
}

// --- set-up ----------------------------------------------------------------

void MText::ensureBatch() {
  if (mTextBatch) return;
  mTextBatch = MPTK::createKBatch();
  mTextBatch->allocateBuffer(kBatchQuads);
}

void MText::clearIndex() {
  m_indexPageNumbers.clear();
  m_index.clear();
}

void MText::buildIndex(const MFont* table, int n) {
  // Only characters get an index entry: a font file's codes beyond U+10FFFF
  // are none, and spread out they would cost an index page each.
  auto indexed = [](int code) { return code > 0 && code <= 0x10FFFF; };
  std::vector<int> pages;
  pages.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    if (indexed(table[i].code)) pages.push_back(table[i].code >> 11);
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  m_indexPageNumbers = pages;
  m_index.assign(pages.size() * kIndexPageSize, 0);
  // Slots hold the record number plus one, 0 meaning none. Running backwards lets the first of
  // several records with the same code win. Code 0x20AC goes to page 4, slot 0xAC.
  for (int i = n - 1; i >= 0; --i) {
    if (!indexed(table[i].code)) continue;
    const size_t k =
        size_t(std::lower_bound(pages.begin(), pages.end(), table[i].code >> 11) - pages.begin());
    m_index[k * kIndexPageSize + (table[i].code & 0x7FF)] = i + 1;
  }
}

// Returns the record number, or -1 when the page is missing or its slot is empty, since an empty
// slot holds 0.
int MText::lookup(long c) const {
  if (c < 0) return -1;
  const long page = c >> 11;
  for (size_t k = 0; k < m_indexPageNumbers.size(); ++k)
    if (m_indexPageNumbers[k] == page) return m_index[k * kIndexPageSize + (c & 0x7FF)] - 1;
  return -1;
}

int MText::tableCount() const { return m_lpTable ? m_nTableCount : 0; }

void MText::setFontTable(MFont* table) {
  // A TrueType text's table is its own.
  if (m_bTrueType) return;
  clearIndex();
  // Only the pointer is kept, so the table must stay in place while the text uses it. It ends at
  // the first record with code 0, and a later change to its codes needs another call to rebuild
  // the index.
  m_lpTable = table;
  m_nTableCount = 0;
  if (!table) return;
  int n = 0;
  while (table[n].code != 0) ++n;
  m_nTableCount = n;
  buildIndex(table, n);
  // Running backwards leaves the first '?' as the fallback. A table without one keeps the earlier
  // fallback number if that is still in range.
  for (int i = n - 1; i >= 0; --i)
    if (table[i].code == '?') m_nFallbackIndex = i;
  // A fallback left from a longer table would point past this one.
  if (m_nFallbackIndex >= n) m_nFallbackIndex = 0;
}

void MText::setMRender(MRender* picture, long page) {
  if (page < 0 || page >= kMaxPages || m_bTrueType) return;
  m_lpPages[page] = picture;
  if (picture) {
    // A newly attached page takes over the text's current colour and alpha mode, so the order of
    // attaching pages and setting these does not matter.
    picture->setBlitColor(m_fBlitColor[0], m_fBlitColor[1], m_fBlitColor[2], m_fBlitColor[3]);
    picture->setAlphaMode(m_nAlphaMode);
  }
  ensureBatch();
}

MRender* MText::getMRender(long page) const {
  return page >= 0 && page < kMaxPages ? m_lpPages[page] : nullptr;
}

void MText::setGlobalKerning(long page, float value) {
  if (page < 0 || page >= kMaxPages) return;
  m_fPageKerning[page] = value;
}

float MText::getGlobalKerning(long page) const {
  return page >= 0 && page < kMaxPages ? m_fPageKerning[page] : 0.0f;
}

// Only TrueType glyphs are rendered; a bitmap text's widths take the stroke
// at once, so there is nothing to warn about.
void MText::warnIfRendered() const {
  // The new stroke value is stored all the same. Widths use the new depth at once, while this call
  // redraws no glyph.
  if (m_bTrueType && !m_bGlyphsPending) MPTK::logMessage("Warning: setting stroke after rendering");
}

void MText::setStrokeDepth(int depth) {
  m_nStrokeDepth = depth;
  warnIfRendered();
}

void MText::setStrokeColor(int r, int g, int b, int a) {
  const int in[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) m_nStrokeColor[i] = std::min(255, std::max(0, in[i]));
  warnIfRendered();
}

void MText::setBlitColor(float r, float g, float b, float a) {
  m_fBlitColor[0] = r;
  m_fBlitColor[1] = g;
  m_fBlitColor[2] = b;
  m_fBlitColor[3] = a;
  for (MRender* page : m_lpPages)
    if (page) page->setBlitColor(r, g, b, a);
}

void MText::setAlphaMode(long mode) {
  m_nAlphaMode = mode;
  for (MRender* page : m_lpPages)
    if (page) page->setAlphaMode(mode);
}

// --- measuring -------------------------------------------------------------

int MText::pageOf(const MFont& record) const {
  // Without extended data every record belongs to page 0. A plane out of range gives -1, which
  // openPage refuses: the glyph is not drawn, but the pen still moves on.
  if (!extendedData()) return 0;
  return record.plane >= 0 && record.plane < kMaxPages ? record.plane : -1;
}

// Gives -1 for U+FEFF and for an empty table, and callers skip such characters without any width.
// Any other character the font lacks takes the fallback record.
int MText::getCharTableIndex(long c) const {
  if (c == 0xFEFF || tableCount() == 0) return -1;
  const int i = lookup(c);
  return i >= 0 ? i : m_nFallbackIndex;
}

float MText::getCharXOffset(long c) const {
  if (m_bTrueType || !g_bExtendedCharData) return 0;
  const int i = getCharTableIndex(c);
  return i >= 0 ? float(m_lpTable[i].xOffset) : 0.0f;
}

// The width of one character including extra spacing and stroke, times the text's scale. Bitmap
// fonts also add the page's kerning and the record's x offset, even for a line's first character.
float MText::getCharWidth(long c, float extra) {
  if (c == 0) return 0;
  if (m_bTrueType) {
    if (!m_lpFace) return 0;
    ensureRendered();
  }
  const int i = getCharTableIndex(c);
  if (i < 0) return 0;
  const MFont& r = m_lpTable[i];
  if (m_bTrueType) return (extra + r.advance + float(m_nStrokeDepth)) * m_fScale;
  const int page = pageOf(r);
  const float offset = g_bExtendedCharData ? float(r.xOffset) : 0.0f;
  return (extra + r.advance + kerningOf(page) + offset + float(m_nStrokeDepth)) * m_fScale;
}

template <class Next>
float MText::measure(Next next, float extra) {
  float sum = 0;
  if (m_bTrueType) {
    if (!m_lpFace) return 0;
    ensureRendered();
    for (long c; (c = next()) != 0;) {
      const int i = getCharTableIndex(c);
      if (i >= 0) sum += extra + m_lpTable[i].advance + float(m_nStrokeDepth);
    }
    // These widen the whole line once, not each character. Two advances of 10 with extra 1, stroke
    // 2 and scale 2 give 52, and in bold (26 + 1) * 2 = 54.
    if (m_bBold) sum += 1;
    if (m_bShadow || m_bOutline) sum += 1;
    return sum * m_fScale;
  }
  const bool ext = g_bExtendedCharData;
  bool first = true;
  for (long c; (c = next()) != 0; first = false) {
    const int i = getCharTableIndex(c);
    if (i < 0) continue;
    const MFont& r = m_lpTable[i];
    // The first character's offset is left out just as drawLineScaled leaves it out, so a measured
    // line and a drawn one have the same width.
    if (ext && !first) sum += float(r.xOffset);
    sum += extra + r.advance + kerningOf(pageOf(r)) + float(m_nStrokeDepth);
  }
  return sum * m_fScale;
}

// Measures everything up to the terminator as a single line; a line feed does not start a new one.
// An encoding of -1 selects the process-wide default.
float MText::getStringWidth(const void* text, float extra, float, long encoding, bool) {
  if (!text) return 0;
  if (encoding == -1) encoding = g_nMTextEncoding;
  long pos = 0;
  return measure([&] { return decodeChar(encoding, text, pos, true); }, extra);
}

int MText::getMultilineHeight(const void* text, float x1, float x2, float y, long align,
                              float extra, float lineHeight) {
  if (!m_lpTable) return 0;
  // The overshoot found by rendering is part of the pixel height.
  ensureRendered();
  if (lineHeight < 0) lineHeight = float(getHeightPix());
  // Runs the same layout as drawing does, with drawing turned off, so the height cannot drift from
  // the lines that are drawn.
  return toInt(drawMultiString(text, g_nMTextEncoding, x1, y, x2, 0, align, 0, 0, extra, lineHeight,
                               m_fYSpacing, false) -
               y);
}

// --- drawing ---------------------------------------------------------------

bool MText::openPage(int page, int& open) {
  // The caller's variable holds the page whose batch is running, or -1. A change of page ends that
  // batch before the next begins, while a page without a picture leaves the running one alone.
  // Each drawing call must finish with closePage.
  if (page < 0 || page >= kMaxPages || !m_lpPages[page]) return false;
  if (open == page) return true;
  ensureBatch();
  if (open >= 0) mTextBatch->endBatch();
  mTextBatch->beginBatch(m_lpPages[page]);
  open = page;
  return true;
}

void MText::closePage(int& open) {
  if (open >= 0 && mTextBatch) mTextBatch->endBatch();
  open = -1;
}

template <class Next>
void MText::drawLineScaled(Next next, float x, float y, float extra, int& open) {
  const bool ext = extendedData();
  const float scale = m_fScale;
  float pen = x;
  bool first = true;
  for (long c; (c = next()) != 0; first = false) {
    const int i = getCharTableIndex(c);
    if (i < 0) continue;
    const MFont& r = m_lpTable[i];
    const int page = pageOf(r);
    // The x offset moves the pen itself and so shifts the rest of the line too, whereas the y
    // offset applies to this glyph alone.
    if (ext && !first) pen += float(r.xOffset) * scale;
    const float yo = ext ? float(r.yOffset) : 0.0f;
    if (openPage(page, open)) {
      // The source corners are inclusive: a glyph from 10 to 17 is 8 wide.
      const float w = r.sx2 + 1 - r.sx1, h = r.sy2 + 1 - r.sy1;
      // Scaled about the glyph's top-left corner.
      mTextBatch->blitFont(r.sx1, r.sy1, r.sx2 + 1, r.sy2 + 1, pen, y + yo * scale, scale, 1.0f,
                           -w / 2, -h / 2, 0);
    }
    pen += (extra + r.advance + kerningOf(page) + float(m_nStrokeDepth)) * scale;
  }
}

template <class Next>
void MText::drawLineTrueType(Next next, float x, float y, float extra, int& open) {
  // The text's scale applies here as it does to every measurement, so a
  // scaled text fills the width and the lines its layout gave it. At 1 the
  // quads are the face's own pixels.
  const float scale = m_fScale;
  float pen = x;
  for (long c; (c = next()) != 0;) {
    const int i = getCharTableIndex(c);
    if (i < 0) continue;
    const MFont& r = m_lpTable[i];
    const int page = pageOf(r);
    if (openPage(page, open)) {
      // The glyph with its one-pixel margin.
      const float q1 = r.sx1 - 1, q2 = r.sy1 - 1, q3 = r.sx2 + 1, q4 = r.sy2 + 1;
      // Here the x offset places only this glyph and never enters the pen, which is why the
      // TrueType branch of measure() does not add it.
      const float px = pen + float(r.xOffset) * scale, py = y + float(r.yOffset) * scale;
      auto quad = [&](float dx, float dy) {
        // Scaled about the quad's top-left corner.
        mTextBatch->blitFont(q1, q2, q3, q4, dx, dy, scale, 1.0f, -(q3 - q1) / 2, -(q4 - q2) / 2, 0);
      };
      if (m_bBold) quad(px + 1, py);
      if (m_bShadow || m_bOutline) {
        // Dark copies: the blit colour goes into each quad's vertices as it
        // is queued, so it can be changed and restored around them.
        MRender* picture = m_lpPages[page];
        const float* colour = picture->getBlitColor();
        // The values are copied because the returned pointer may refer to the very colour that is
        // about to be changed.
        const float saved[4] = {colour[0], colour[1], colour[2], colour[3]};
        // The dark copies are black but keep the text's alpha, so they fade together with it.
        picture->setBlitColorRaw(0, 0, 0, saved[3]);
        // Bold already covers one more pixel to the right, so its shadow moves one further to stay
        // visible beside it.
        if (m_bShadow) quad(m_bBold ? px + 2 : px + 1, py + 1);
        if (m_bOutline) {
          quad(px - 1, py);
          quad(px + 1, py);
          quad(px, py - 1);
          quad(px, py + 1);
        }
        picture->setBlitColorRaw(saved[0], saved[1], saved[2], saved[3]);
      }
      // The glyph itself comes last so that it lies on top of its dark copies.
      quad(px, py);
    }
    pen += (extra + r.advance + float(m_nStrokeDepth)) * scale;
  }
}

void MText::drawStringFromLeftF(const void* text, float x, float y, float extra, float,
                                long encoding, bool) {
  if (!text) return;
  if (m_bTrueType) {
    if (!m_lpFace) return;
    ensureRendered();
  }
  if (encoding == -1) encoding = g_nMTextEncoding;
  long pos = 0;
  int open = -1;
  drawLineScaled([&] { return decodeChar(encoding, text, pos, true); }, x, y, extra, open);
  closePage(open);
}

void MText::drawStringFromLeft(const void* text, long x, long y, float extra, long encoding) {
  if (!m_bTrueType) {
    drawStringFromLeftF(text, float(x), float(y), extra, 1.0f, encoding, true);
    return;
  }
  if (!text || !m_lpFace) return;
  // For a TrueType text -1 stands for one code per 32-bit cell, whatever the process-wide encoding
  // is.
  if (encoding == -1) encoding = 5;
  ensureRendered();
  long pos = 0;
  int open = -1;
  drawLineTrueType([&] { return decodeChar(encoding, text, pos, true); }, float(x), float(y), extra,
                   open);
  closePage(open);
}

void MText::drawMultiline(const void* text, float x1, float x2, float y, long align, float extra,
                          float lineHeight) {
  if (!m_lpTable) return;
  if (m_bTrueType && lineHeight < 0) {
    // Rendering has to come first, because the pixel height includes the overshoot it finds.
    ensureRendered();
    lineHeight = float(getHeightPix());
  }
  drawMultiString(text, g_nMTextEncoding, x1, y, x2, 0, align, 0, 0, extra, lineHeight, m_fYSpacing,
                  true);
}

// Lays the text out between x1 and x2 and returns the y below the last line. Each paragraph is
// decoded into the shared buffer, then cut into lines that are aligned, drawn if asked for and
// appended to the caller's list if there is one. With neither wanted, only y advances, which is
// how the height is computed. Align 1 centres, 2 sets lines against x2, and other values start at
// x1.
float MText::drawMultiString(const void* text, long encoding, float x1, float y, float x2, float,
                             long align, long, long, float extra, float lineHeight, float spacing,
                             bool draw, std::vector<MTextLayoutLine>* lines) {
  if (lines) lines->clear();
  // A null text counts as an empty one and so still takes the height of one line.
  if (!text) text = kEmptyText;
  if (encoding == -1) encoding = g_nMTextEncoding;
  extra *= m_fScale;
  lineHeight *= m_fScale;
  spacing *= m_fScale;
  const float W = x2 - x1;
  // The whole text as one line; the same for every paragraph, so measured
  // once. This also renders pending TrueType glyphs.
  const float T = getStringWidth(text, extra, 1.0f, encoding, false);
  const bool fitsAsOneLine = T <= W;

  int* const line = mTextLine;
  int open = -1;
  long pos = 0;
  bool more = true;
  while (more) {
    // One paragraph, without control characters and marks.
    int len = 0;
    for (;;) {
      const long c = decodeChar(encoding, text, pos, true);
      if (c == 0) {
        more = false;
        break;
      }
      if (c == '\n') break;
      if (c < 32 || c == 0xFEFF) continue;
      // Characters beyond the buffer's limit are dropped, but decoding goes on to the line feed so
      // that the next paragraph starts in the right place.
      if (len < kMaxLineChars) line[len++] = static_cast<int>(c);
    }

    // The previous character and whether it allows a break after it. Both carry over into the next
    // line; a break found that way lies at the line's own start, where it is discarded.
    long p = 0;
    bool u = false;
    int j = 0;
    // Runs at least once, so an empty paragraph still takes up a line.
    do {
      // getCharWidth counts every character's x offset, but a line is drawn without its first one;
      // starting below zero makes up for that.
      float sum = j < len ? -getCharXOffset(line[j]) : 0.0f;
      int v = -1;
      int k = j;
      // The scan stops after the character that overflows and goes back to the last opportunity.
      // With 10 per character and a width of 50, "abc defg" reaches 60 at 'e', breaks at the space
      // and leaves "defg" for the next line.
      while (k < len && (sum <= W || fitsAsOneLine)) {
        const long w = line[k];
        if (w == ' ')
          v = k;
        else if (u && p != 0x300C && !noBreakBefore(w))
          v = k;
        sum += getCharWidth(w, extra);
        p = w;
        u = w >= 0x1000 && w <= 0xFFFF && w != 0xFEFF && w != 0xFF01;
        ++k;
      }
      // An opportunity at the line's own start would make no progress: the
      // rest of the paragraph is then one line, as with no opportunity.
      if (sum <= W || v <= j) v = len;
      // The line covers j up to end, and the next one begins at next, so blanks around the break
      // are neither measured nor drawn. A paragraph of nothing but blanks gives an empty line.
      int end = v;
      if (v > j)
        while (end > j && isSpaceOrTab(line[end - 1])) --end;
      int next = v;
      while (next < len && isSpaceOrTab(line[next])) ++next;

      if (draw || lines) {
        int cell = j;
        auto cells = [&]() -> long { return cell < end ? line[cell++] : 0; };
        // Only alignment and the layout's caller need the line's width.
        const bool measured = align == 1 || align == 2 || lines;
        const float width = measured ? measure(cells, extra) : 0.0f;
        float lx = align == 2 ? x2 - width : align == 1 ? x1 + (W - width) / 2 : x1;
        lx = float(toInt(std::ceil(lx)));
        if (draw) {
          // Measuring has run the cell source to the line's end, so it is set back before the same
          // source is drawn.
          cell = j;
          if (m_bTrueType)
            drawLineTrueType(cells, lx, y, extra, open);
          else
            drawLineScaled(cells, lx, float(toInt(y)), extra, open);
        }
        if (lines) {
          MTextLayoutLine out;
          out.text.assign(line + j, line + end);
          out.x = lx;
          // The list gets the exact y, while a bitmap line is drawn at the value cut to a whole
          // number.
          out.y = y;
          out.width = width;
          lines->push_back(std::move(out));
        }
      }
      y += lineHeight + spacing;
      j = next;
    } while (j < len);
  }
  closePage(open);
  // The spacing behind the last line is taken off again: at scale 1, two lines of height 20 with
  // spacing 4 end at y + 44.
  return y - spacing;
}

void MText::drawStringClippedF(const void*, float, float, float, float, float, float, float, long,
                               long, void*, long) {}
