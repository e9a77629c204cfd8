// Helpers for the text tests: texts as 32-bit cells, a bitmap glyph table
// builder, a FreeType reference for DejaVu Sans, and a GL fixture that draws
// into a render target and reads it back.
#pragma once

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"
#include "halvex/text/MText.h"
#include "host/GLState.h"
#include "host/Texture2D.h"
#include "tests/support/TestSupport.h"
#include "tests/support/gl/GLTestSupport.h"

namespace texttest {

inline const char* dejaVuSans() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
inline std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A zero-terminated text in encoding 5.
inline std::vector<uint32_t> cells(const std::u32string& s) {
  std::vector<uint32_t> out(s.begin(), s.end());
  out.push_back(0);
  return out;
}

inline std::u32string toU32(const std::vector<long>& v) {
  std::u32string s;
  for (long c : v) s.push_back(char32_t(c));
  return s;
}

// Resets the process-wide text state a test depends on.
inline void resetTextState() {
  MText::cleanup();
  MText::g_nCharsInMap = -1;
  MText::g_nMaxCharPages = 0;
  MText::g_nMTextEncoding = 5;
  MText::g_bExtendedCharData = false;
}

// The character map: 32-127, U+FFFD and the characters of extra.
inline void charMapWith(const std::u32string& extra) {
  std::vector<uint32_t> text = cells(extra);
  const void* strings[] = {text.data()};
  MText::initializeAsUnicode(1, strings, 5);
}

// The advances plain FreeType gives DejaVu Sans at a point size (96 dpi).
class FreeTypeReference {
 public:
  explicit FreeTypeReference(int points, FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)
      : flags_(flags) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, dejaVuSans(), 0, &face_), 0);
    EXPECT_EQ(FT_Set_Char_Size(face_, 0, points * 64, 96, 96), 0);
  }
  ~FreeTypeReference() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FreeTypeReference(const FreeTypeReference&) = delete;
  FreeTypeReference& operator=(const FreeTypeReference&) = delete;

  struct Glyph {
    int advance, left, top, width, rows;
  };
  Glyph glyph(char32_t c) {
    EXPECT_EQ(FT_Load_Char(face_, c, flags_), 0);
    const FT_GlyphSlot s = face_->glyph;
    return Glyph{int(s->advance.x >> 6), s->bitmap_left, s->bitmap_top, int(s->bitmap.width),
                 int(s->bitmap.rows)};
  }
  int ascender() const { return int(face_->size->metrics.ascender >> 6); }
  int lineHeight() const { return int(face_->size->metrics.height >> 6); }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  FT_Int32 flags_;
};

// The box, in top-down pixels with right and bottom exclusive, of the
// pixels that pass pred; all zero when none does.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.left << "," << b.top << " - " << b.right << "," << b.bottom << ")";
}

template <class Pred>
Box boxOf(const gltest::Image& img, Pred pred) {
  Box b{1 << 30, 1 << 30, -1, -1};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (pred(img.at(x, y))) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  if (b.right < 0) return Box{};
  return b;
}

inline bool drawn(gltest::RGBA c) { return c.a > 0; }

// A display over a 1920x1080 design on the test surface, and a render
// target the tests draw text into.
class TextGLTest : public gltest::SurfaceTest {
 protected:
  void SetUp() override {
    gltest::SurfaceTest::SetUp();
    resetTextState();
    MRender::renderingToTarget = false;
    MDisplay::setActualWindowSize(1920, 1080);
    display_ = MPTK::createMDisplay(false);
    ASSERT_TRUE(display_->createGameWindow(1920, 1080, 32, true, "text test", 0));
    display_->setWorldView(0, 0, 0, 1, true);
  }
  void TearDown() override {
    texts_.clear();
    target_.reset();
    resetTextState();
    delete display_;
    MRender::setup(nullptr);
    MPTK::display = nullptr;
    gltest::SurfaceTest::TearDown();
  }

  MText* trueType(const std::string& path = dejaVuSans()) {
    texts_.emplace_back(new MText(wide(path).c_str()));
    return texts_.back().get();
  }

  // Runs draw with a fresh w x h target as the drawing surface and returns
  // what it holds, top row first; draws counts the GL draw calls made.
  gltest::Image drawInto(int w, int h, const std::function<void()>& draw,
                         unsigned* draws = nullptr) {
    target_.reset(MPTK::createKGraphic());
    EXPECT_TRUE(target_->makeRenderTarget(w, h));
    target_->beginRenderToTarget();
    const unsigned before = host::gl::counters().drawCalls;
    draw();
    if (draws) *draws = host::gl::counters().drawCalls - before;
    target_->endRenderToTarget();
    const std::string path = dir_.file("target");
    EXPECT_TRUE(target_->savePicture(path.c_str()));
    gltest::Image img = gltest::decodePNG(path + ".png");
    EXPECT_EQ(img.mode, "RGBA");
    return img;
  }

  MDisplay* display_ = nullptr;
  std::unique_ptr<MRender> target_;
  std::vector<std::unique_ptr<MText>> texts_;
  testsupport::TempDir dir_;
};

}  // namespace texttest
