// The TrueType side of MText: construction, the font stream, and rendering
// the character map onto glyph pages.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/render/MBatch.h"
#include "halvex/render/MRender.h"
#include "halvex/render/MTexture.h"
#include "halvex/text/MText.h"
#include "halvex/util/MUtf8.h"

namespace {

// TrueType texts alive, so cleanup can drop their faces before the library
// that owns them goes.
std::vector<MText*>& liveTrueTypeTexts() {
  // A function-local static is built on first use, so a text constructed during static
  // initialisation still finds the list ready.
  static std::vector<MText*> texts;
  return texts;
}

// Glyph pages never grow beyond this, whatever a huge size asks for; glyphs
// outside it stay blank.
constexpr int kMaxPageTexture = 4096;

// Corrections come from the font's companion file: their sums saturate
// instead of overflowing.
int addClamped(int a, int b) {
  // The sum is formed in 64 bits, where two ints cannot overflow, and then limited: INT_MAX + 5
  // gives INT_MAX.
  const long long s = static_cast<long long>(a) + b;
  return s > INT_MAX ? INT_MAX : s < INT_MIN ? INT_MIN : static_cast<int>(s);
}

// Coverage 0-255 of a rendered bitmap's pixel.
int coverage(const FT_Bitmap& bm, const unsigned char* row, unsigned col) {
  switch (bm.pixel_mode) {
    case FT_PIXEL_MODE_GRAY: return row[col];
    // Mono rows pack eight pixels to a byte, leftmost in the high bit: column 10 is byte 1 shifted
    // right by 5.
    case FT_PIXEL_MODE_MONO: return (row[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0;
    // The fourth byte of a BGRA pixel is its alpha; the colours are ignored, so a colour glyph
    // becomes a plain silhouette.
    case FT_PIXEL_MODE_BGRA: return row[col * 4 + 3];
    default: return 0;
  }
}

const unsigned char* rowOf(const FT_Bitmap& bm, unsigned r) {
  // A negative pitch means the bottom row comes first in memory. With 3 rows and pitch -8, the top
  // row (r = 0) starts at byte 16.
  const int pitch = bm.pitch;
  return pitch >= 0 ? bm.buffer + size_t(r) * size_t(pitch)
                    : bm.buffer + size_t(bm.rows - 1 - r) * size_t(-pitch);
}

// Calls f(pixel, coverage) for every bitmap pixel that lands inside the
// side x side buffer at (ox, oy).
template <class F>
void forEachPixel(std::vector<unsigned char>& buffer, int side, const FT_Bitmap& bm, int ox, int oy,
                  F f) {
  // Blank glyphs such as a space can have no pixel buffer at all.
  if (!bm.buffer) return;
  for (unsigned r = 0; r < bm.rows; ++r) {
    // Positions are computed in 64 bits and pixels outside the page are skipped, so an oversized
    // glyph is cut off instead of writing past the buffer.
    const long long ty = (long long)oy + r;
    if (ty < 0 || ty >= side) continue;
    const unsigned char* row = rowOf(bm, r);
    for (unsigned c = 0; c < bm.width; ++c) {
      const long long tx = (long long)ox + c;
      if (tx < 0 || tx >= side) continue;
      // Four bytes per pixel, rows packed without padding: pixel (3, 2) on a 256 page starts at (2
      // * 256 + 3) * 4 = 2060.
      f(&buffer[(size_t(ty) * size_t(side) + size_t(tx)) * 4], coverage(bm, row, c));
    }
  }
}

}  // namespace

// What loadGlyph hands to render. Without a stroker the bitmap is borrowed from the face's glyph
// slot and lasts until the next FT_Load_Char; with one it belongs to the owned glyph. Copying is
// disabled because two owners would free that glyph twice.
struct MText::GlyphImage {
  FT_Glyph glyph = nullptr;  // the stroked glyph's bitmap, owned
  const FT_Bitmap* bitmap = nullptr;
  int left = 0;
  int top = 0;
  long advance = 0;
  GlyphImage() = default;
  GlyphImage(const GlyphImage&) = delete;
  GlyphImage& operator=(const GlyphImage&) = delete;
  ~GlyphImage() { reset(); }
  void reset() {
    if (glyph) FT_Done_Glyph(glyph);
    glyph = nullptr;
    bitmap = nullptr;
    left = top = 0;
    advance = 0;
  }
};

// --- construction ----------------------------------------------------------

MText::MText()
    : m_lpStream(nullptr),
      m_lpFace(nullptr),
      m_lpTable(nullptr),
      m_nTableCount(0),
      m_lpPages{},
      m_bTrueType(false),
      m_fPageKerning{},
      m_nAlphaMode(1),
      m_fBlitColor{1, 1, 1, 1},
      m_fYSpacing(0),
      m_fScale(1.0f),
      m_bFixedSize(false),
      m_bGlyphsPending(false),
      m_nTopOvershoot(0),
      m_nPageCount(0),
      m_nGlyphCount(0),
      m_nFallbackIndex(0),
      m_nStrokeDepth(0),
      m_nStrokeColor{0, 0, 0, 0},
      m_bBold(false),
      m_bShadow(false),
      m_bOutline(false) {}

MText::MText(const wchar_t* path) : MText() {
  m_bTrueType = true;
  m_bGlyphsPending = true;
  m_nAlphaMode = 0;
  // Registered before FreeType is started, so the early return below still leaves a listed text;
  // the destructor takes it out again.
  liveTrueTypeTexts().push_back(this);
  ensureBatch();
  if (!startFreeType()) return;
  m_lpStream = new FT_StreamRec();
  // Without an initialised map a Latin-1 default is installed for the whole process: U+FFFD plus
  // 32-255, 225 characters, read as encoding 2.
  if (g_nCharsInMap == -1) {
    int n = 0;
    g_nCharMap[n++] = 0xFFFD;
    for (int c = 32; c < 256; ++c) g_nCharMap[n++] = c;
    g_nCharsInMap = n;
    g_nMTextEncoding = 2;
    countMaxCharPages();
  }
  // One record per mapped character plus the end record. All are zero, so until the first
  // rendering the table reads as empty.
  m_ownTable.assign(size_t(g_nCharsInMap) + 1, MFont{});
  m_lpTable = m_ownTable.data();
  if (path) loadFontFile(path);
}

MText::~MText() {
  // A TrueType text owns its pages. In bitmap mode they and the table belong to others, so the
  // pointers are dropped without deleting anything.
  if (m_bTrueType) {
    deletePages();
    clearIndex();
    m_lpTable = nullptr;
    // The face must go before the stream record: FT_Done_Face calls the close callback through
    // that record, and FreeType does not free a stream supplied by the caller.
    releaseFace();
    delete m_lpStream;
    std::vector<MText*>& live = liveTrueTypeTexts();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  } else {
    for (MRender*& page : m_lpPages) page = nullptr;
    setFontTable(nullptr);
  }
}

bool MText::startFreeType() {
  // The library is shared by all texts and started on first need, so after cleanup a later
  // loadFontFile starts it afresh.
  if (g_lpLibrary) return true;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    MPTK::logMessage("MText: FreeType could not be started");
    return false;
  }
  g_lpLibrary = library;
  return true;
}

void MText::releaseFace() {
  if (m_lpFace) FT_Done_Face(m_lpFace);  // closes the stream, so the file
  m_lpFace = nullptr;
  m_fontFile.close();
}

void MText::deletePages() {
  for (MRender*& page : m_lpPages) {
    delete page;
    page = nullptr;
  }
  m_nPageCount = 0;
}

void MText::cleanup() {
  // FT_Done_FreeType destroys the faces still open in the library. Releasing them here also nulls
  // each text's pointer, which would otherwise dangle and be freed again by its destructor.
  for (MText* text : liveTrueTypeTexts()) text->releaseFace();
  delete mTextBatch;
  mTextBatch = nullptr;
  if (g_lpLibrary) FT_Done_FreeType(g_lpLibrary);
  g_lpLibrary = nullptr;
}

// --- the font file ---------------------------------------------------------

bool MText::loadFontFile(const wchar_t* path) {
  // The old face goes first, since its stream reads through the same m_fontFile. A failure further
  // down therefore leaves the text with no face, not with the earlier one.
  releaseFace();
  if (!path) return false;
  const std::string name = MUtf8::fromWide(path);
  if (!startFreeType()) return false;
  if (!m_lpStream) m_lpStream = new FT_StreamRec();

  m_fontFile.open(path);  // its code says little; the seeks tell
  int size = 0;
  // The size is found by seeking to the end and asking for the position, then going back to the
  // start. An empty file is refused as well.
  if (m_fontFile.seek(MRESOURCE_SEEK_END, 0) != MRESOURCE_OK ||
      m_fontFile.tell(size) != MRESOURCE_OK ||
      m_fontFile.seek(MRESOURCE_SEEK_SET, 0) != MRESOURCE_OK || size <= 0) {
    m_fontFile.close();
    MPTK::logMessage("MText: cannot read the font file %s", name.c_str());
    return false;
  }

  // Zeroing also clears the stream's base pointer, as fits a stream read through callbacks instead
  // of from memory.
  std::memset(m_lpStream, 0, sizeof *m_lpStream);
  m_lpStream->size = static_cast<unsigned long>(size);
  m_lpStream->pos = 0;
  // The static callbacks get back to the text through this pointer. It stays valid because the
  // text cannot be copied and outlives its face.
  m_lpStream->descriptor.pointer = this;
  m_lpStream->read = &MText::localRead;
  m_lpStream->close = &MText::localClose;

  FT_Open_Args args;
  std::memset(&args, 0, sizeof args);
  args.flags = FT_OPEN_STREAM;
  args.stream = m_lpStream;
  FT_Face face = nullptr;
  if (FT_Open_Face(g_lpLibrary, &args, 0, &face) != 0) {
    if (face) FT_Done_Face(face);
    m_fontFile.close();
    MPTK::logMessage("MText: %s is not a font FreeType can read", name.c_str());
    return false;
  }
  m_lpFace = face;
  m_sFontPath.assign(path, std::min<size_t>(std::wcslen(path), kMaxFontPath));
  // A new face: its glyphs are rendered at the default size until a size
  // is set. Sizing it now makes the pixel height meaningful before that.
  m_bFixedSize = false;
  // Rendering is put off until ensureRendered or a change of height; the pages of an earlier face
  // stay until then.
  m_bGlyphsPending = true;
  FT_Set_Char_Size(m_lpFace, 0, 12 * 64, 96, 96);
  return true;
}

unsigned long MText::localRead(FT_StreamRec_* stream, unsigned long offset, unsigned char* buffer,
                               unsigned long count) {
  MText* self = stream ? static_cast<MText*>(stream->descriptor.pointer) : nullptr;
  // FreeType takes a non-zero answer to a seek (count 0) as failure.
  const unsigned long failed = count ? 0 : 1;
  // MResource takes int positions and counts, so larger values are refused before the casts below.
  if (!self || offset > unsigned(INT_MAX) || count > unsigned(INT_MAX)) return failed;
  if (self->m_fontFile.seek(MRESOURCE_SEEK_SET, int(offset)) != MRESOURCE_OK) return failed;
  // A count of 0 is a pure seek, for which 0 means success.
  if (count == 0) return 0;
  if (!buffer || self->m_fontFile.read(buffer, int(count)) != MRESOURCE_OK) return 0;
  return count;
}

void MText::localClose(FT_StreamRec_* stream) {
  MText* self = stream ? static_cast<MText*>(stream->descriptor.pointer) : nullptr;
  if (self) self->m_fontFile.close();
}

// --- sizes -----------------------------------------------------------------

int MText::getHeightPix() {
  // FreeType metrics are in 1/64 pixel, so a height of 1216 is 19 pixels. The overshoot makes room
  // for glyphs that rise above the ascender.
  if (m_bTrueType && m_lpFace && m_lpFace->size)
    return int(m_lpFace->size->metrics.height >> 6) + m_nTopOvershoot;
  if (m_lpTable) {
    const float h = m_lpTable[0].height;
    // Converting a float outside int's range is undefined, so such heights give 0. NaN fails both
    // comparisons and gives 0 too.
    return h > -1e9f && h < 1e9f ? int(h) : 0;
  }
  return 1;
}

int MText::pageSideForHeight(int heightPix) {
  if (heightPix <= 10) return 256;
  if (heightPix <= 31) return 512;
  return 1024;
}

void MText::setHeightPt(int points) {
  if (!m_bTrueType || !m_lpFace || points <= 0) return;
  // Both heights include the overshoot of the last rendering, so the comparison depends on the
  // face's line height alone.
  const int before = getHeightPix();
  if (FT_Set_Char_Size(m_lpFace, 0, FT_F26Dot6(points) * 64, 96, 96) != 0) return;
  // Keeps render from going back to the default size.
  m_bFixedSize = true;
  if (getHeightPix() != before) {
    m_bGlyphsPending = true;
    render();
  }
}

void MText::ensureRendered() {
  // render clears the pending flag before anything else, so a rendering that fails is not tried
  // again on each call.
  if (m_bTrueType && m_bGlyphsPending && m_lpFace) render();
}

// --- rendering -------------------------------------------------------------

bool MText::loadGlyph(long code, void* strokerHandle, GlyphImage& out, bool& stop, int pass) {
  out.reset();
  FT_Stroker stroker = static_cast<FT_Stroker>(strokerHandle);
  // Stroking needs an outline, so embedded bitmaps are refused and nothing is rendered yet.
  // Otherwise the load itself leaves a finished bitmap in the slot.
  const FT_Int32 flags = stroker ? FT_LOAD_NO_BITMAP : (FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
  auto failed = [&] {
    if (pass == 1)
      MPTK::logMessage(" =================== MText 1 error: %d ===================", int(code));
    else
      MPTK::logMessage(" =================== MText 2 error: %d ===================", int(code));
    return false;
  };
  if (FT_Load_Char(m_lpFace, FT_ULong(code), flags) != 0) return failed();
  FT_GlyphSlot slot = m_lpFace->glyph;
  out.advance = long(slot->advance.x >> 6);
  if (!stroker) {
    out.bitmap = &slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
  }
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    MPTK::logMessage("wrong glyph format for wont with stroke");
    // Ends the whole rendering, unlike the other failures, which cost a single character.
    stop = true;
    return false;
  }
  FT_Glyph glyph = nullptr;
  // This takes a copy, so the slot keeps its plain outline, which render later draws over the
  // stroke.
  if (FT_Get_Glyph(slot, &glyph) != 0) return failed();
  // Both calls leave the glyph they were given in place when they fail.
  if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) != 0 ||
      FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_LIGHT, nullptr, 1) != 0) {
    // The glyph has not been handed to out yet, so reset would not free it.
    FT_Done_Glyph(glyph);
    return failed();
  }
  out.glyph = glyph;
  FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  out.bitmap = &bitmapGlyph->bitmap;
  out.left = bitmapGlyph->left;
  out.top = bitmapGlyph->top;
  return true;
}

void MText::render() {
  m_bGlyphsPending = false;
  deletePages();
  if (!m_lpFace) return;
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels per em; the size is passed in 1/64 point.
  if (!m_bFixedSize) FT_Set_Char_Size(m_lpFace, 0, 12 * 64, 96, 96);
  const int ascender = int(m_lpFace->size->metrics.ascender >> 6);
  // Reset before the page side is chosen, because getHeightPix adds the overshoot and the old
  // value could select a larger page.
  m_nTopOvershoot = 0;
  const int side = pageSideForHeight(getHeightPix());

  FT_Stroker stroker = nullptr;
  if (m_nStrokeDepth > 0) {
    // The stroke radius is in 1/64 pixel, so depth 2 becomes 128. If no stroker can be made, the
    // text is rendered without an outline.
    if (FT_Stroker_New(g_lpLibrary, &stroker) == 0)
      FT_Stroker_Set(stroker, FT_Fixed(m_nStrokeDepth) * 64, FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
    else
      stroker = nullptr;
  }

  // Characters added to the map after this text was made get records too.
  const int mapCount = std::max(g_nCharsInMap, 0);
  if (m_ownTable.size() < size_t(mapCount) + 1) m_ownTable.resize(size_t(mapCount) + 1);
  // The resize may have moved the records, so the pointer is taken again.
  m_lpTable = m_ownTable.data();
  // The old index refers to records about to be overwritten; it is rebuilt once the new table is
  // complete.
  clearIndex();
  m_nTableCount = 0;
  m_nGlyphCount = 0;
  m_nFallbackIndex = 0;

  // Leaves a consistent empty text: no pages, a table count already at 0 and an end record in
  // first place.
  auto abandon = [&] {
    if (stroker) FT_Stroker_Done(stroker);
    deletePages();
    m_ownTable[0] = MFont{};
  };

  // Layout: rows of glyphs two pixels apart on pages of side x side.
  int x = 2, y = 2, rowHeight = 0, widest = 0, page = 0, n = 0;
  bool stop = false;
  GlyphImage image;
  // First pass: measures the glyphs and gives each a place. Pixels wait for the second pass,
  // because the texture size is known only when all places are.
  for (int m = 0; m < mapCount; ++m) {
    const int c = g_nCharMap[m];
    if (!loadGlyph(c, stroker, image, stop, 1)) {
      if (stop) break;
      // A failed character gets no record, so n can lag behind m and the table has no gaps.
      continue;
    }
    const int width = int(image.bitmap->width), rows = int(image.bitmap->rows);
    // Example: on a 512 page with x = 500, a glyph 12 wide needs 514, so it opens a new row at x =
    // 2.
    if (x + width + 2 > side) {
      widest = std::max(widest, x);
      y += rowHeight + 2;
      x = 2;
    }
    // rowHeight is the tallest so far on this page, not this glyph's own height, and is kept from
    // row to row.
    if (y + rowHeight > side) {
      if (page == kMaxPages - 1) {
        MPTK::logMessage(
            "MText: %s: maximum graphics per font reached, some characters will be missing, "
            "WARNING.",
            MUtf8::fromWide(m_sFontPath).c_str());
        // The characters placed so far are kept and drawn; only the rest of the map is lost.
        break;
      }
      ++page;
      rowHeight = 0;
      x = y = 2;
    }
    MFont& r = m_ownTable[size_t(n)];
    r.code = c;
    r.plane = page;
    r.sx1 = float(x);
    r.sy1 = float(y);
    r.sx2 = float(x + width);
    r.sy2 = float(y + rows);
    r.height = 0;
    r.xOffset = image.left;
    // image.top counts up from the baseline while yOffset counts down from the line top: ascender
    // 15 and top 11 give 4.
    r.yOffset = ascender - image.top;
    r.advance = float(image.advance);

    const int heightPix = getHeightPix();
    for (const MFont& g : mGlyphList) {
      // A correction applies at exactly this pixel height, or at any height when its own is -1.
      // Several matching records add up.
      if (g.code != c || (g.height != float(heightPix) && g.height != -1.0f)) continue;
      r.yOffset = addClamped(r.yOffset, g.yOffset);
      r.xOffset = addClamped(r.xOffset, g.xOffset);
      r.advance += g.advance;
    }
    // A height without an entry gets a zero record inserted here, which changes nothing in the
    // sums below.
    const MFont& h = mHeightTable[heightPix];
    r.yOffset = addClamped(r.yOffset, h.yOffset);
    r.xOffset = addClamped(r.xOffset, h.xOffset);
    r.advance += h.advance;

    // The 5 spare pixels absorb slightly taller neighbours: 20 rows set 25, a glyph of 23 leaves
    // it, and one of 26 raises it to 31.
    if (rows > rowHeight) rowHeight = rows + 5;
    x += width + 2;
    if (image.top > ascender) m_nTopOvershoot = std::max(m_nTopOvershoot, image.top - ascender);
    ++n;
  }
  if (stop) {
    abandon();
    return;
  }
  // n is at most mapCount and the table holds one record more, so the end record fits.
  m_ownTable[size_t(n)] = MFont{};
  const int extent = y + rowHeight;
  if (m_nTopOvershoot > 0)
    for (int i = 0; i < n; ++i)
      m_ownTable[size_t(i)].yOffset = addClamped(m_ownTable[size_t(i)].yOffset, m_nTopOvershoot);

  // A row started near a page's foot can reach below it, on any page; the
  // page side covers every glyph so none is written outside the buffer.
  int needed = std::max({x, widest, extent});
  for (int i = 0; i < n; ++i)
    needed = std::max({needed, int(m_ownTable[size_t(i)].sx2), int(m_ownTable[size_t(i)].sy2)});
  // The smallest power of two that holds everything, shared by all pages: 300 needed pixels give
  // 512.
  int texture = 4;
  while (texture < needed && texture < kMaxPageTexture) texture *= 2;

  // Pixels: white (or the stroke colour) with the coverage as alpha, the
  // unstroked glyph composited over its stroke.
  std::vector<unsigned char> buffer(size_t(texture) * size_t(texture) * 4, 0);
  const bool stroked = stroker != nullptr;
  const int colour[3] = {stroked ? m_nStrokeColor[0] : 255, stroked ? m_nStrokeColor[1] : 255,
                         stroked ? m_nStrokeColor[2] : 255};
  for (int i = 0; i < n; ++i) {
    const MFont& r = m_ownTable[size_t(i)];
    // Loaded again because the first pass kept only measurements; each load replaces the previous
    // bitmap.
    if (loadGlyph(r.code, stroker, image, stop, 2)) {
      forEachPixel(buffer, texture, *image.bitmap, int(r.sx1), int(r.sy1),
                   [&](unsigned char* px, int cov) {
                     px[0] = static_cast<unsigned char>(colour[0]);
                     px[1] = static_cast<unsigned char>(colour[1]);
                     px[2] = static_cast<unsigned char>(colour[2]);
                     px[3] = static_cast<unsigned char>(cov);
                   });
      // The stroked bitmap extends by the stroke depth on each side, so the plain glyph is drawn
      // that far in from its corner.
      if (stroked && FT_Render_Glyph(m_lpFace->glyph, FT_RENDER_MODE_LIGHT) == 0) {
        forEachPixel(buffer, texture, m_lpFace->glyph->bitmap, int(r.sx1) + m_nStrokeDepth,
                     int(r.sy1) + m_nStrokeDepth, [](unsigned char* px, int f) {
                       if (f == 0) return;
                       // (f + e(1 - f)) and (f * f + e(1 - f)) in 0-255 steps.
                       for (int k = 0; k < 3; ++k) px[k] = (f * 255 + px[k] * (255 - f)) / 255;
                       px[3] = (f * f + px[3] * (255 - f)) / 255;
                     });
      }
    }
    if (stop) {
      abandon();
      return;
    }
    // The last glyph of a page completes its picture. Each plane holds at least one record and
    // planes rise by one, so pictures are stored at the index their records name.
    if (i == n - 1 || m_ownTable[size_t(i) + 1].plane != r.plane) {
      MRender* picture = MPTK::createKGraphic();
      if (!picture->getTexture()) picture->setTexture(new Halvex::MTexture());
      picture->getTexture()->initWithData(buffer.data(), Halvex::MTexturePixelFormat_RGBA8888,
                                          unsigned(texture), unsigned(texture));
      picture->setSize(float(texture), float(texture));
      picture->setBlitColor(m_fBlitColor[0], m_fBlitColor[1], m_fBlitColor[2], m_fBlitColor[3]);
      picture->setAlphaMode(m_nAlphaMode);
      if (m_nPageCount < kMaxPages)
        m_lpPages[m_nPageCount++] = picture;
      else
        delete picture;
      // The buffer serves the next page too, which must not inherit these glyphs.
      std::fill(buffer.begin(), buffer.end(), 0);
    }
  }
  if (stroker) FT_Stroker_Done(stroker);

  m_nGlyphCount = n;
  m_nTableCount = n;
  buildIndex(m_ownTable.data(), n);
  // Without a U+FFFD record the fallback stays at 0, the first record.
  for (int i = 0; i < n; ++i)
    if (m_ownTable[size_t(i)].code == 0xFFFD) m_nFallbackIndex = i;
}
