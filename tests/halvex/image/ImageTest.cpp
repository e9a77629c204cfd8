/*
 * Decodes PNG, JPEG, BMP and raw pixels through MImage and MImageHandler and compares the result
 * byte for byte, or within a tolerance where JPEG loses colour. Input comes from fixture files,
 * which a Python script writes on first use, or is built in memory by makeBmp and makePng when a
 * test needs control of the header. The later tests cut or edit good input and expect a refusal
 * that leaves the handler empty. Refused input is often copied to a buffer of its exact size, so
 * that a memory checker can notice a read past the end.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "halvex/image/MImage.h"
#include "halvex/image/MImageHandler.h"
#include "tests/support/TestSupport.h"

using Halvex::MImage;
using Halvex::MImageHandler;
using Bytes = std::vector<uint8_t>;

namespace {

// Fixture files, written once per test process by make_fixtures.py.
class Fixtures {
 public:
  // The script runs at the first call, inside whichever test makes it, and the files stay until
  // the process ends.
  static const Fixtures& get() {
    static Fixtures f;
    return f;
  }
  // A missing file is reported here by name, but the empty string is still returned and the test
  // goes on.
  std::string read(const std::string& name) const {
    std::string bytes = testsupport::readFile(dir_.file(name));
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
  }

 private:
  // dir_ is a member and so exists before this body runs; its path is the script's only argument.
  // A script that fails is reported as a failure of the test that asked first.
  Fixtures() {
    const std::string script = testsupport::sourceDir() + "/tests/halvex/image/make_fixtures.py";
    EXPECT_EQ(testsupport::run(testsupport::shellQuote(testsupport::python()) + " " +
                               testsupport::shellQuote(script) + " " +
                               testsupport::shellQuote(dir_.path())),
              0);
  }
  testsupport::TempDir dir_;
};

// The pointer is good only while the string lives and is not resized.
const unsigned char* ptr(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// A handler without pixels gives an empty vector, so a refused image can be compared with {}.
Bytes dataOf(const MImageHandler& h) {
  if (!h.getImageData()) return {};
  return Bytes(h.getImageData(), h.getImageData() + h.getImageDataSize());
}

// Widens byte by byte, which is right for ASCII names only.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Little-endian, as BMP headers are. Overwrites bytes in place, so the string must already reach
// past the field.
void put16(std::string& s, size_t at, uint16_t v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char(v >> 8);
}
void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}
// Unlike put32 this appends, high byte first, as PNG wants its numbers.
void putBE32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP with padded rows; rgb(x, y) gives the colour of the
// pixel at column x, row y from the top.
std::string makeBmp(int w, int h, const std::function<Bytes(int, int)>& rgb) {
  // Rounds a row up to a multiple of 4 bytes: 3 pixels are 9 bytes, stored as 12; 10 pixels are
  // 30, stored as 32.
  const int stride = (w * 3 + 3) & ~3;
  // 54 is the 14-byte file header plus the 40-byte info header. Fields not written below stay 0,
  // among them the compression, which means none.
  std::string file(54 + size_t(stride) * h, '\0');
  file[0] = 'B';
  file[1] = 'M';
  put32(file, 2, uint32_t(file.size()));
  put32(file, 10, 54);
  put32(file, 14, 40);
  put32(file, 18, uint32_t(w));
  put32(file, 22, uint32_t(h));
  put16(file, 26, 1);
  put16(file, 28, 24);
  put32(file, 34, uint32_t(stride * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Bytes c = rgb(x, y);
      // The top row is stored last: with 3x2 pixels, row 0 starts at 54 + 12 = 66 and row 1 at 54.
      size_t at = 54 + size_t(stride) * (h - 1 - y) + size_t(x) * 3;
      // BMP stores blue first, so the colour is written backwards.
      file[at] = char(c[2]);
      file[at + 1] = char(c[1]);
      file[at + 2] = char(c[0]);
    }
  return file;
}

// The length counts the data alone, while the checksum covers type and data together.
std::string pngChunk(const std::string& type, const std::string& data) {
  std::string out;
  putBE32(out, uint32_t(data.size()));
  std::string body = type + data;
  out += body;
  putBE32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
  return out;
}

// An 8-bit RGB PNG whose header says headerW x headerH and whose pixel data
// holds dataW x dataH black pixels.
std::string makePng(uint32_t headerW, uint32_t headerH, uint32_t dataW, uint32_t dataH) {
  std::string ihdr;
  putBE32(ihdr, headerW);
  putBE32(ihdr, headerH);
  // Bit depth 8, colour type 2 (RGB), then zeros for compression, filter and interlace. The length
  // is given because a plain literal would end at the first zero byte.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  // Each row starts with a filter byte, 0 for none, hence the + 1: a single black pixel takes 4
  // bytes.
  std::string raw(size_t(dataW * 3 + 1) * dataH, '\0');
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::string packed(packedSize, '\0');
  // packedSize goes in as the room available and comes back as the bytes used; the resize below
  // drops the rest.
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
           reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  packed.resize(packedSize);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", packed) +
         pngChunk("IEND", "");
}

class HalvexImageTest : public ::testing::Test {
 protected:
  // Starts afresh for each test. Tests that look at several inputs clear it between them.
  testsupport::LogCapture log;
};

// --- decoding ---------------------------------------------------------------

TEST_F(HalvexImageTest, DecodesEachKindToExpectedBytes) {
  // Calculated instead of read from a file. The blue value wraps at 256: at x 8, y 6 it is 336,
  // stored as 80.
  Bytes interlaced;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      interlaced.insert(interlaced.end(), {uint8_t(30 * x), uint8_t(30 * y), uint8_t(x * y * 7)});

  struct Case {
    const char* file;
    unsigned w, h;
    bool alpha;
    // What the handler reports, not always what the file holds: PNG and JPEG give 8 even for 1-bit
    // or 16-bit files, and BMP gives bits per pixel, with 24 for the 8-bit and 16-bit files.
    int bits;
    Bytes bytes;  // empty: the file's ".rgb" companion, Pillow's own decoding
  } cases[] = {
      {"palette_trns.png", 3, 2, true, 8, {255, 0,  0,  255, 0, 255, 0,   0,   0, 0,   255, 128,
                                           10,  20, 30, 255, 0, 0,   255, 128, 0, 255, 0,   0}},
      {"grey.png",
       3,
       2,
       false,
       8,
       {0, 0, 0, 50, 50, 50, 100, 100, 100, 150, 150, 150, 200, 200, 200, 255, 255, 255}},
      {"grey_trns.png", 2, 1, true, 8, {50, 50, 50, 0, 60, 60, 60, 255}},
      {"grey_alpha.png", 2, 1, true, 8, {10, 10, 10, 0, 200, 200, 200, 128}},
      {"grey1.png", 3, 1, false, 8, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
      // 16-bit channels keep their high byte.
      {"grey16.png", 2, 1, false, 8, {0x12, 0x12, 0x12, 0xFF, 0xFF, 0xFF}},
      {"rgba16.png", 2, 1, true, 8, {1, 3, 5, 7, 0xA0, 0xB0, 0xC0, 0xFF}},
      {"rgb.png", 2, 2, false, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 250, 251, 252}},
      {"rgba.png", 2, 1, true, 8, {1, 2, 3, 4, 200, 150, 100, 0}},
      {"interlaced.png", 9, 7, false, 8, interlaced},
      {"ycbcr.jpg", 16, 16, false, 8, {}},
      {"ycbcr420.jpg", 16, 16, false, 8, {}},
      {"progressive.jpg", 16, 16, false, 8, {}},
      {"grey.jpg", 8, 8, false, 8, {}},
      // Rows padded to 4 bytes, stored bottom row first.
      {"rgb24.bmp",
       3,
       2,
       false,
       24,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      // The fourth byte of a 32-bit pixel is dropped: the image stays RGB.
      {"rgba32.bmp", 2, 2, false, 32, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15}},
      {"top_down24.bmp", 2, 2, false, 24, {1, 2, 100, 11, 2, 100, 1, 12, 100, 11, 12, 100}},
      {"unpadded24.bmp", 2, 2, false, 24, {1, 2, 100, 11, 2, 100, 1, 12, 100, 11, 12, 100}},
      {"no_size24.bmp",
       3,
       2,
       false,
       24,
       {1, 2, 100, 11, 2, 100, 21, 2, 100, 1, 12, 100, 11, 12, 100, 21, 12, 100}},
      // 8- and 16-bit pixels become grey (256 - first byte) mod 256.
      {"grey8.bmp", 3, 1, false, 24, {0, 0, 0, 255, 255, 255, 1, 1, 1}},
      {"packed16.bmp", 2, 1, false, 24, {0xF0, 0xF0, 0xF0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixtures::get().read(c.file);
    Bytes expected = c.bytes;
    if (expected.empty()) {
      std::string rgb = Fixtures::get().read(std::string(c.file) + ".rgb");
      expected.assign(rgb.begin(), rgb.end());
    }
    MImage image;
    // The type comes from the file's name, so a wrong answer from detectFormat fails this test
    // too.
    const int type = MImage::detectFormat(wide(c.file).c_str());
    // The three zeros are width, height and bits, which raw pixels need; these files carry their
    // own.
    ASSERT_TRUE(image.decodeImage(type, ptr(file), unsigned(file.size()), 0, 0, 0));
    const MImageHandler* h = image.getImageHandler();
    EXPECT_EQ(image.getImageWidth(), c.w);
    EXPECT_EQ(image.getImageHeight(), c.h);
    EXPECT_EQ(h->getImageWidth(), c.w);
    EXPECT_EQ(h->getImageHeight(), c.h);
    EXPECT_EQ(h->hasAlpha(), c.alpha);
    EXPECT_EQ(h->getBitsPerComponent(), c.bits);
    EXPECT_EQ(dataOf(*h), expected);
  }
}

// JPEG loses detail, so single points inside areas of flat colour are compared, each with its own
// tolerance.
TEST_F(HalvexImageTest, JpegColoursStayNearTheSource) {
  struct Case {
    const char* file;
    unsigned x, y;
    int r, g, b;
    int tolerance;  // wider where colour is subsampled
  } cases[] = {
      {"ycbcr.jpg", 3, 3, 255, 0, 0, 8},         {"ycbcr.jpg", 12, 3, 0, 255, 0, 8},
      {"ycbcr.jpg", 3, 12, 0, 0, 255, 8},        {"ycbcr.jpg", 12, 12, 255, 255, 255, 8},
      {"progressive.jpg", 3, 12, 0, 0, 255, 24}, {"ycbcr420.jpg", 12, 3, 0, 255, 0, 24},
      {"grey.jpg", 4, 4, 77, 77, 77, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    const std::string file = Fixtures::get().read(c.file);
    MImageHandler h;
    ASSERT_TRUE(h.loadJPGImage(ptr(file), unsigned(file.size())));
    // Three bytes a pixel without row padding: in the 16-wide image the point 12,3 starts at (3 *
    // 16 + 12) * 3 = 180.
    const unsigned char* p = h.getImageData() + (c.y * h.getImageWidth() + c.x) * 3;
    EXPECT_NEAR(p[0], c.r, c.tolerance);
    EXPECT_NEAR(p[1], c.g, c.tolerance);
    EXPECT_NEAR(p[2], c.b, c.tolerance);
  }
}

TEST_F(HalvexImageTest, StoredRgbJpegIsRefused) {
  const std::string rgb = Fixtures::get().read("rgb_space.jpg");
  MImageHandler refused;
  EXPECT_FALSE(refused.loadJPGImage(ptr(rgb), unsigned(rgb.size())));
  // A refusal must leave no pixels behind, not even partly decoded ones.
  EXPECT_EQ(refused.getImageData(), nullptr);
  EXPECT_TRUE(log.contains("JPEG: RGB colour space is not supported"));
}

// CMYK files come out as RGB, three bytes a pixel like every other JPEG, and
// match Pillow's conversion of the same file.
TEST_F(HalvexImageTest, CmykJpegBecomesRgb) {
  struct Case {
    const char* file;
    unsigned w, h;
  } cases[] = {
      {"cmyk_adobe.jpg", 16, 8},  // inverted inks, as the Adobe marker says
      {"cmyk_plain.jpg", 16, 8},  // no marker: plain inks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixtures::get().read(c.file);
    const std::string pillow = Fixtures::get().read(std::string(c.file) + ".rgb");
    MImageHandler h;
    ASSERT_TRUE(h.loadJPGImage(ptr(file), unsigned(file.size())));
    EXPECT_EQ(h.getImageWidth(), c.w);
    EXPECT_EQ(h.getImageHeight(), c.h);
    EXPECT_FALSE(h.hasAlpha());
    EXPECT_EQ(h.getBitsPerComponent(), 8);
    // Both sizes must hold before the loop below, which indexes the two buffers with one counter.
    ASSERT_EQ(size_t(h.getImageDataSize()), size_t(c.w) * c.h * 3);
    ASSERT_EQ(pillow.size(), size_t(c.w) * c.h * 3);
    int worst = 0;
    for (size_t i = 0; i < pillow.size(); ++i)
      worst = std::max(worst, std::abs(int(h.getImageData()[i]) - int(uint8_t(pillow[i]))));
    // One step of difference allows for rounding in the two conversions.
    EXPECT_LE(worst, 1);
  }
  // The two readings of one set of stored inks are far apart: the marker
  // decides.
  const std::string adobe = Fixtures::get().read("cmyk_adobe.jpg.rgb");
  const std::string plain = Fixtures::get().read("cmyk_plain.jpg.rgb");
  // Guards the fixtures: if both files looked alike, the comparisons above would pass even for a
  // decoder that ignored the marker. The cast matters, since char may be signed.
  EXPECT_GT(std::abs(int(uint8_t(adobe[0])) - int(uint8_t(plain[0]))), 100);
}

// --- format choice ------------------------------------------------------------

TEST_F(HalvexImageTest, DetectFormatFromPath) {
  struct Case {
    const wchar_t* path;
    int type;
  } cases[] = {
      {L"images/Button.PNG", 1},
      {L"a.png", 1},
      {L"photo.jpeg", 2},
      {L"photo.JPG", 2},
      {L"x.jpg", 2},
      {L"pic.bmp", 0},
      {L"PIC.BMP", 0},
      {L"a.bmp.png", 1},
      {L"a.png.bmp", 1},
      {L"a.jpg.bmp", 2},
      {L"dir.png/file", 1},
      {L"a.gif", 4},
      {L"png", 4},
      {L"", 4},
      {L"\u00C9t\u00E9.JPEG", 2},
      {L"\u0130.PnG", 1},
      {L"a.jp g", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(MImage::detectFormat(c.path), c.type) << c.path;
  EXPECT_EQ(MImage::detectFormat(nullptr), 4);
}

// Types outside the known ones make the loader look at the first bytes. Eight bytes of PNG
// signature are not enough to start that decoder but nine are; for JPEG two are too few and three
// will do.
TEST_F(HalvexImageTest, UnknownTypeSniffsPngAndJpeg) {
  const std::string png = Fixtures::get().read("rgb.png");
  const std::string jpg = Fixtures::get().read("ycbcr.jpg");
  const std::string bmp = Fixtures::get().read("rgb24.bmp");
  struct Case {
    const char* name;
    std::string data;
    int type;
    bool ok;
    const char* logged;  // proves which decoder saw the data
  } cases[] = {
      {"png", png, 4, true, nullptr},
      {"jpeg", jpg, 4, true, nullptr},
      {"png, other unknown type", png, 99, true, nullptr},
      {"jpeg, negative type", jpg, -1, true, nullptr},
      {"bmp is never sniffed", bmp, 4, false, nullptr},
      {"two bytes", std::string("\xFF\xD8", 2), 4, false, nullptr},
      {"png signature alone", png.substr(0, 8), 4, false, nullptr},
      {"png signature and a byte", png.substr(0, 9), 4, false, "PNG:"},
      {"three jpeg bytes", std::string("\xFF\xD8\xFF", 3), 4, false, "JPEG:"},
      {"text", "hello world", 4, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    MImageHandler h;
    EXPECT_EQ(h.loadImageFromBuffer(c.type, ptr(c.data), unsigned(c.data.size()), 0, 0, 0), c.ok);
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    } else if (!c.ok) {
      // No log line means that no decoder was started at all, not just that one failed.
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

// --- raw pixels and 32-bit pixels ------------------------------------------

TEST_F(HalvexImageTest, RawDataIsCopiedWithAlpha) {
  const unsigned char px[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  MImageHandler h;
  // Type 3 takes the pixels as they are, and here the size counts: 2 x 1 pixels of 4 bytes make
  // the 8 bytes given.
  ASSERT_TRUE(h.loadImageFromBuffer(3, px, 8, 2, 1, 8));
  EXPECT_NE(h.getImageData(), px);
  EXPECT_EQ(dataOf(h), Bytes(px, px + 8));
  EXPECT_TRUE(h.hasAlpha());
  EXPECT_EQ(h.getBitsPerComponent(), 8);
  EXPECT_EQ(h.getImageWidth(), 2u);
  EXPECT_EQ(h.getImageHeight(), 1u);

  // Fewer bytes than width x height 4-byte pixels would be read past the end.
  MImageHandler shortRaw;
  EXPECT_FALSE(shortRaw.loadRawData(px, 7, 2, 1, 8));
  // 0x10000 x 0x10000 is 2^32, which wraps to 0 in 32 bits. A check made in that width would
  // accept these 8 bytes.
  EXPECT_FALSE(shortRaw.loadRawData(px, 8, 0x10000, 0x10000, 8));
  EXPECT_FALSE(shortRaw.loadRawData(nullptr, 8, 2, 1, 8));
  EXPECT_EQ(shortRaw.getImageData(), nullptr);
}

TEST_F(HalvexImageTest, CreateImageFromArrayKeepsPixelBytes) {
  // Red sits in the low byte and alpha in the high one: 0x80402010 is stored as 10 20 40 80, which
  // is R, G, B, A in memory.
  const uint32_t pixels[3] = {0x80402010u, 0x00FFFFFFu, 0xFF000001u};
  MImage image;
  ASSERT_TRUE(image.createImageFromArray(pixels, 3, 1));
  EXPECT_EQ(image.getImageWidth(), 3u);
  EXPECT_EQ(image.getImageHeight(), 1u);
  const MImageHandler* h = image.getImageHandler();
  EXPECT_TRUE(h->hasAlpha());
  EXPECT_EQ(h->getBitsPerComponent(), 8);
  EXPECT_EQ(dataOf(*h), (Bytes{0x10, 0x20, 0x40, 0x80, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0, 0xFF}));
  const uint32_t* back = image.getPixels();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(back, back + 3), std::vector<uint32_t>(pixels, pixels + 3));

  // A failed call also drops the image made before, so the width falls to 0 instead of staying 3.
  EXPECT_FALSE(image.createImageFromArray(nullptr, 2, 2));
  EXPECT_EQ(image.getImageWidth(), 0u);
}

TEST_F(HalvexImageTest, GetPixels) {
  const std::string rgb = Fixtures::get().read("rgb.png");
  MImage image;
  EXPECT_EQ(image.getPixels(), nullptr);  // no handler
  ASSERT_TRUE(image.decodeImage(1, ptr(rgb), unsigned(rgb.size()), 0, 0, 0));
  uint32_t* pixels = image.getPixels();
  ASSERT_NE(pixels, nullptr);
  // RGB pixels get an opaque alpha: bytes 1, 2, 3 become 0xFF030201.
  EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 4),
            (std::vector<uint32_t>{0xFF030201u, 0xFF060504u, 0xFF090807u, 0xFFFCFBFAu}));
  EXPECT_EQ(image.getPixels(), pixels);  // made once

  const std::string rgba = Fixtures::get().read("rgba.png");
  // A new decode replaces the pixels made for the old image, so the pointer must be fetched again.
  // The second pixel, 200, 150, 100 with alpha 0, becomes 0x006496C8.
  ASSERT_TRUE(image.decodeImage(4, ptr(rgba), unsigned(rgba.size()), 0, 0, 0));
  pixels = image.getPixels();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 2),
            (std::vector<uint32_t>{0x04030201u, 0x006496C8u}));
}

TEST_F(HalvexImageTest, FailedDecodeKeepsAnEmptyHandler) {
  const std::string png = Fixtures::get().read("rgb.png");
  MImage image;
  ASSERT_TRUE(image.decodeImage(1, ptr(png), unsigned(png.size()), 0, 0, 0));
  ASSERT_NE(image.getPixels(), nullptr);

  // The closing IEND chunk takes 12 bytes, so the cut also goes 8 bytes into the chunk before it.
  const std::string cut = png.substr(0, png.size() - 20);
  EXPECT_FALSE(image.decodeImage(1, ptr(cut), unsigned(cut.size()), 0, 0, 0));
  // After a failed decode the handler exists but is empty; only freeImage takes it away. Callers
  // have to check the data, not just the handler.
  ASSERT_NE(image.getImageHandler(), nullptr);
  EXPECT_EQ(image.getImageHandler()->getImageData(), nullptr);
  EXPECT_EQ(image.getImageWidth(), 0u);
  EXPECT_EQ(image.getImageHeight(), 0u);
  EXPECT_EQ(image.getPixels(), nullptr);

  image.freeImage();
  EXPECT_EQ(image.getImageHandler(), nullptr);
  EXPECT_EQ(image.getAlphaImageHandler(), nullptr);
}

// --- alpha masks ------------------------------------------------------------

TEST_F(HalvexImageTest, AttachAlphaImage) {
  // Each pixel's colour depends on its position, so swapped rows or columns would show in the
  // result.
  auto colour = [](int x, int y) { return Bytes{uint8_t(x), uint8_t(y), uint8_t(x + y)}; };
  // Only red carries the mask value. Green and blue are 0, so alpha taken from the wrong channel
  // would show.
  auto grey = [](int x, int y) { return Bytes{uint8_t(100 + x + 10 * y), 0, 0}; };
  auto rgbaPixels = [](unsigned w, unsigned h, uint32_t base) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = base + uint32_t(i);
    return px;
  };
  // Describes an image to build: Bmp has three bytes a pixel, Array has four with alpha, and Empty
  // has a handler but no pixels.
  struct Image {
    enum Kind { Bmp, Array, Empty } kind;
    unsigned w, h;
  };
  struct Case {
    const char* name;
    // Only the pixel counts have to agree, not the sides: a 5x20 mask fits a 10x10 image, a 10x11
    // one does not.
    Image image, mask;
    bool ok;
  } cases[] = {
      {"same size", {Image::Bmp, 10, 10}, {Image::Bmp, 10, 10}, true},
      {"same pixel count", {Image::Bmp, 10, 10}, {Image::Bmp, 5, 20}, true},
      {"other pixel count", {Image::Bmp, 10, 10}, {Image::Bmp, 10, 11}, false},
      {"image and mask with alpha", {Image::Array, 4, 3}, {Image::Array, 3, 4}, true},
      {"rgb image, mask with alpha", {Image::Bmp, 4, 3}, {Image::Array, 4, 3}, true},
      {"no image", {Image::Empty, 0, 0}, {Image::Bmp, 4, 4}, false},
      {"empty mask", {Image::Bmp, 4, 4}, {Image::Empty, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MImage image, mask;
    auto make = [&](MImage& target, const Image& spec, bool isMask) {
      if (spec.kind == Image::Bmp) {
        // Neither lambda captures anything, so both turn into the same kind of function pointer
        // and can share one conditional.
        std::string file = makeBmp(int(spec.w), int(spec.h), isMask ? grey : colour);
        ASSERT_TRUE(target.decodeImage(0, ptr(file), unsigned(file.size()), 0, 0, 0));
      } else if (spec.kind == Image::Array) {
        // The image's own alpha is 0x0A throughout, unlike any mask value, so keeping it by
        // mistake would be noticed.
        auto px = rgbaPixels(spec.w, spec.h, isMask ? 0x30201000u : 0x0A0B0C00u);
        ASSERT_TRUE(target.createImageFromArray(px.data(), spec.w, spec.h));
      } else {
        target.decodeImage(2, nullptr, 0, 0, 0, 0);  // a handler with nothing decoded
      }
    };
    make(image, c.image, false);
    make(mask, c.mask, true);
    ASSERT_EQ(image.attachAlphaImage(mask.getImageHandler()), c.ok);
    // A refused mask leaves nothing more to compare.
    if (!c.ok) continue;

    const MImageHandler* in = image.getImageHandler();
    const MImageHandler* m = mask.getImageHandler();
    const MImageHandler* out = image.getAlphaImageHandler();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getImageWidth(), c.image.w);
    EXPECT_EQ(out->getImageHeight(), c.image.h);
    EXPECT_TRUE(out->hasAlpha());
    // The combined image reports bits per pixel, unlike the 8 of an image made by
    // createImageFromArray.
    EXPECT_EQ(out->getBitsPerComponent(), 32);
    const size_t count = size_t(c.image.w) * c.image.h;
    ASSERT_EQ(out->getImageDataSize(), int(count * 4));
    // Image and mask are stepped through separately, as either may have 3 or 4 bytes a pixel.
    const size_t inStep = in->hasAlpha() ? 4 : 3, maskStep = m->hasAlpha() ? 4 : 3;
    Bytes expected;
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* p = in->getImageData() + i * inStep;
      // Colour comes from the image and alpha from the mask's first byte, matched by index, not by
      // position. With the 5x20 mask, pixel 10 of the 10x10 image (column 0, row 1) takes mask
      // pixel 10 (column 0, row 2), whose value is 100 + 20 = 120.
      expected.insert(expected.end(), {p[0], p[1], p[2], m->getImageData()[i * maskStep]});
    }
    EXPECT_EQ(dataOf(*out), expected);
  }

  MImage image;
  // Here the image has no handler of its own either.
  EXPECT_FALSE(image.attachAlphaImage(nullptr));
}

// --- truncated and hostile input ----------------------------------------------

TEST_F(HalvexImageTest, EveryTruncationIsRefused) {
  const char* files[] = {"palette_trns.png", "interlaced.png", "rgba16.png",     "ycbcr.jpg",
                         "progressive.jpg",  "grey.jpg",       "rgb24.bmp",      "rgba32.bmp",
                         "grey8.bmp",        "top_down24.bmp", "unpadded24.bmp", "cmyk_adobe.jpg"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    const std::string file = Fixtures::get().read(name);
    const int type = MImage::detectFormat(wide(name).c_str());
    // Tries each length from 0 to one byte short of the whole, so a file cut in any header, table
    // or row is covered.
    for (size_t n = 0; n < file.size(); ++n) {
      // A copy of exactly n bytes, so reading past it is caught.
      std::unique_ptr<unsigned char[]> cut(new unsigned char[n ? n : 1]);
      std::memcpy(cut.get(), file.data(), n);
      MImageHandler h;
      // Stops at the first length accepted; the number printed tells where the file was cut.
      ASSERT_FALSE(h.loadImageFromBuffer(type, cut.get(), unsigned(n), 0, 0, 0)) << n;
      EXPECT_EQ(h.getImageData(), nullptr);
      EXPECT_EQ(h.getImageWidth(), 0u);
    }
    MImageHandler whole;
    // The whole file must load, or the refusals above would prove nothing about the cuts.
    EXPECT_TRUE(whole.loadImageFromBuffer(type, ptr(file), unsigned(file.size()), 0, 0, 0));
  }
}

// A side may be 8192 at most. The 8193 cases carry all their pixels, so only the limit can refuse
// them. The 8192 x 8192 case respects the limit and is refused because its data holds a single
// pixel.
TEST_F(HalvexImageTest, PngHeaderSizesAreChecked) {
  struct Case {
    uint32_t headerW, headerH, dataW, dataH;
    bool ok;
  } cases[] = {
      {8192, 1, 8192, 1, true},      {1, 8192, 1, 8192, true},     {8193, 1, 8193, 1, false},
      {1, 8193, 1, 8193, false},     {0, 1, 1, 1, false},          {1, 0, 1, 1, false},
      {100000, 100000, 1, 1, false}, {0x7FFFFFFF, 2, 1, 1, false}, {8192, 8192, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.headerW) + " x " + std::to_string(c.headerH));
    const std::string file = makePng(c.headerW, c.headerH, c.dataW, c.dataH);
    MImageHandler h;
    EXPECT_EQ(h.loadPNGImage(ptr(file), unsigned(file.size())), c.ok);
    if (c.ok) {
      // Accepted cases are one pixel high or wide, so the product stays small: 8192 x 3 = 24576.
      EXPECT_EQ(h.getImageDataSize(), int(c.headerW * c.headerH * 3));
    }
  }
}

TEST_F(HalvexImageTest, JpegHeaderSizesAreChecked) {
  const std::string jpg = Fixtures::get().read("ycbcr.jpg");
  // Finds the frame header that holds the size; the search starts behind the two bytes that open
  // each JPEG.
  const size_t sof = jpg.find("\xFF\xC0", 2);
  ASSERT_NE(sof, std::string::npos);
  struct Case {
    unsigned w, h;
  } cases[] = {{9000, 16}, {16, 9000}, {0x8001, 16}, {65535, 65535}, {16, 0}, {0, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    std::string file = jpg;
    // SOF0: length (2), precision (1), height (2), width (2), big-endian.
    file[sof + 5] = char(c.h >> 8);
    // Counted from the marker's two bytes: length at 2, precision at 4, height at 5 and 6, width
    // at 7 and 8. The compressed data stays that of the 16x16 image.
    file[sof + 6] = char(c.h & 0xFF);
    file[sof + 7] = char(c.w >> 8);
    file[sof + 8] = char(c.w & 0xFF);
    MImageHandler h;
    EXPECT_FALSE(h.loadJPGImage(ptr(file), unsigned(file.size())));
    EXPECT_EQ(h.getImageData(), nullptr);
  }
}

// The stride comes from the pixel data the file holds, not from the
// header's image size.
TEST_F(HalvexImageTest, BmpStrideComesFromThePixelData) {
  Bytes straight;
  // Six pixels of one colour, so a stride off by the padding would shift the channels and show at
  // once.
  for (int i = 0; i < 6; ++i) straight.insert(straight.end(), {200, 100, 50});
  struct Case {
    const char* file;
    Bytes expected;  // empty: refused
  } cases[] = {
      {"size_says_unpadded24.bmp", straight},  // padded rows, read as such
      {"padded_cut24.bmp", {}},
      {"padded_cut_no_size24.bmp", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixtures::get().read(c.file);
    MImageHandler h;
    // An empty expectation stands for a refusal here, and in the next line for a handler without
    // pixels.
    ASSERT_EQ(h.loadBMPImage(ptr(file), unsigned(file.size())), !c.expected.empty());
    EXPECT_EQ(dataOf(h), c.expected);
  }
}

TEST_F(HalvexImageTest, HostileBmpHeadersAreRefused) {
  // Each case edits a copy of this file: 54 header bytes and two rows of 12, 78 bytes in all.
  const std::string good = makeBmp(3, 2, [](int x, int y) {
    return Bytes{uint8_t(x), uint8_t(y), 7};
  });
  struct Case {
    const char* name;
    // Changes one property and leaves the rest valid. A negative height is legal in BMP and means
    // rows from the top, so -8193 tests its magnitude, and 0x80000000 is the one value whose sign
    // cannot be turned in 32 bits.
    std::function<void(std::string&)> edit;
  } cases[] = {
      {"header cut", [](std::string& f) { f.resize(53); }},
      {"pixel offset past the end", [](std::string& f) { put32(f, 10, uint32_t(f.size() + 1)); }},
      {"pixel offset huge", [](std::string& f) { put32(f, 10, 0xFFFFFFF0u); }},
      {"pixel offset leaves too little",
       [](std::string& f) { put32(f, 10, uint32_t(f.size() - 4)); }},
      {"image size past the end", [](std::string& f) { put32(f, 34, 0x7FFFFFFFu); }},
      {"last row cut", [](std::string& f) { f.resize(f.size() - 5); }},
      {"image size 0, rows cut",
       [](std::string& f) {
         // With no size in the header the loader has to count for itself: 16 bytes of pixels
         // remain, fewer than the 18 that two rows need even without padding.
         put32(f, 34, 0);
         f.resize(f.size() - 8);
       }},
      {"width huge", [](std::string& f) { put32(f, 18, 100000); }},
      {"width 8193", [](std::string& f) { put32(f, 18, 8193); }},
      {"width 0", [](std::string& f) { put32(f, 18, 0); }},
      {"width negative", [](std::string& f) { put32(f, 18, uint32_t(-3)); }},
      {"height 0", [](std::string& f) { put32(f, 22, 0); }},
      {"height -8193", [](std::string& f) { put32(f, 22, uint32_t(-8193)); }},
      {"height most negative", [](std::string& f) { put32(f, 22, 0x80000000u); }},
      {"8192 x 8192 without the pixels",
       [](std::string& f) {
         put32(f, 18, 8192);
         put32(f, 22, 8192);
         // Both sides are one below the refused 8193 and the header claims no size, so only the
         // missing pixel data gives this file away.
         put32(f, 34, 0);
       }},
      {"1 bit", [](std::string& f) { put16(f, 28, 1); }},
      {"4 bits", [](std::string& f) { put16(f, 28, 4); }},
      {"48 bits", [](std::string& f) { put16(f, 28, 48); }},
      {"0 bits", [](std::string& f) { put16(f, 28, 0); }},
      {"core header", [](std::string& f) { put32(f, 14, 12); }},
  };
  MImageHandler check;
  // The unedited file must load, so that each refusal below is due to its edit.
  ASSERT_TRUE(check.loadBMPImage(ptr(good), unsigned(good.size())));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = good;
    c.edit(file);
    // Sized after the edit, since a shortened string may keep its old memory and hide a read past
    // the new end.
    std::unique_ptr<unsigned char[]> exact(new unsigned char[file.size()]);
    std::memcpy(exact.get(), file.data(), file.size());
    MImageHandler h;
    EXPECT_FALSE(h.loadBMPImage(exact.get(), unsigned(file.size())));
    EXPECT_EQ(h.getImageData(), nullptr);
  }
  // A null pointer is refused even when the size given is not 0.
  EXPECT_FALSE(check.loadBMPImage(nullptr, 100));
}

}  // namespace
