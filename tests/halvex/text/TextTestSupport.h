// Helpers for the text tests: texts as 32-bit cells, the process-wide text
// state, a FreeType reference for DejaVu Sans, and a GL fixture whose texts
// are drawn into render targets and read back.
#pragma once

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/text/MText.h"
#include "halvex/util/MUtf8.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace texttest {

inline const char* dejaVuSans() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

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

// Boxes in top-down pixels with right and bottom exclusive.
using Box = rendertest::Rect;
using rendertest::boxOf;

inline bool drawn(gltest::RGBA c) { return c.a > 0; }

// The render fixture with the text state reset around each test.
class TextGLTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    rendertest::RenderTest::SetUp();
    resetTextState();
  }
  void TearDown() override {
    texts_.clear();
    resetTextState();
    rendertest::RenderTest::TearDown();
  }

  MText* trueType(const std::string& path = dejaVuSans()) {
    texts_.emplace_back(new MText(MUtf8::toWide(path).c_str()));
    return texts_.back().get();
  }

  std::vector<std::unique_ptr<MText>> texts_;
};

}  // namespace texttest
