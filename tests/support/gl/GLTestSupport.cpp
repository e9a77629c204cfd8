/*
 * Gives pixel tests a surface and a picture comparison: SurfaceTest makes and destroys a
 * host::Surface around each test, readFrame copies what was drawn, and matchesGolden checks such a
 * copy against a stored picture read by decodePNG. An empty mode string is how decodePNG tells
 * matchesGolden that it failed. Decoding runs Python as a child process, so it needs an
 * interpreter with Pillow.
 */
#include "tests/support/gl/GLTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "host/Texture2D.h"
#include "tests/support/TestSupport.h"

namespace gltest {

std::ostream& operator<<(std::ostream& os, const RGBA& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// Pixels lie row after row without padding: in an RGB image 10 wide, (2, 1) starts at byte (1 * 10
// + 2) * 3 = 36. RGB pixels read as opaque. The caller keeps x and y inside the image.
RGBA Image::at(int x, int y) const {
  const int n = mode == "RGB" ? 3 : 4;
  const size_t i = (static_cast<size_t>(y) * width + x) * n;
  return RGBA{bytes[i], bytes[i + 1], bytes[i + 2], n == 4 ? bytes[i + 3] : (unsigned char)255};
}

Image readFrame() {
  host::Surface* s = host::Surface::get();
  Image img;
  img.width = s->width();
  img.height = s->height();
  img.mode = "RGBA";
  img.bytes = host::readFramebufferPixels(0, img.width, img.height);
  return img;
}

Image decodePNG(const std::string& path) {
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1])\n"
      "im.load()\n"
      "sys.stdout.write('%s %d %d %s' % (im.format, im.size[0], im.size[1], im.mode))\n"
      "sys.stdout.write('\\n' + im.tobytes().hex())\n";
  const std::string out =
      testsupport::output(testsupport::python() + " -c " + testsupport::shellQuote(script) + " " +
                          testsupport::shellQuote(path) + " 2>/dev/null");
  Image img;
  // Hex digits hold no newline, so the first one ends the header; a script that failed before
  // printing leaves none.
  const size_t nl = out.find('\n');
  if (nl == std::string::npos) return img;
  char format[16] = {0}, mode[16] = {0};
  if (std::sscanf(out.substr(0, nl).c_str(), "%15s %d %d %15s", format, &img.width, &img.height,
                  mode) != 4 ||
      std::string(format) != "PNG")
    return img;
  const std::string hex = out.substr(nl + 1);
  img.bytes.reserve(hex.size() / 2);
  // Two digits make one byte: "ff0080" becomes 255, 0, 128.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    img.bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  // Set last, so that the earlier returns leave the mode empty.
  img.mode = mode;
  return img;
}

::testing::AssertionResult matchesGolden(const Image& got, const std::string& gotPng,
                                         const std::string& golden, int tolerance) {
  const char* update = std::getenv("HALVEX_UPDATE_GOLDEN");
  if (update && *update == '1') {
    const std::string folder = golden.substr(0, golden.rfind('/'));
    if (testsupport::run("mkdir -p " + testsupport::shellQuote(folder) + " && cp " +
                         testsupport::shellQuote(gotPng) + " " + testsupport::shellQuote(golden)) !=
        0)
      return ::testing::AssertionFailure() << "could not write " << golden;
    std::printf("wrote %s\n", golden.c_str());
  }
  // An update run is compared too, so the new golden must still decode to the pixels in got.
  const Image expected = decodePNG(golden);
  if (expected.mode != "RGBA")
    return ::testing::AssertionFailure() << golden << " is missing: see how its test makes it";
  if (expected.width != got.width || expected.height != got.height)
    return ::testing::AssertionFailure()
           << golden << " is " << expected.width << "x" << expected.height << ", not " << got.width
           << "x" << got.height;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) {
      const RGBA a = got.at(x, y), b = expected.at(x, y);
      // The channels promote to int, so a difference may be negative before abs: with tolerance 2,
      // 100 against 102 passes and 103 fails.
      if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
          std::abs(a.b - b.b) > tolerance || std::abs(a.a - b.a) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << a << ", the golden has " << b;
    }
  return ::testing::AssertionSuccess();
}

void SurfaceTest::SetUp() {
  surface_ = host::Surface::create(1920, 1080, true, "gl test");
  ASSERT_NE(surface_, nullptr);
  ASSERT_TRUE(surface_->headless());
  ASSERT_EQ(surface_->width(), 1920);
  ASSERT_EQ(surface_->height(), 1080);
  // Reset after the surface exists, so that nothing counted while creating it is charged to the
  // test.
  host::gl::counters() = host::gl::Counters();
  host::projectionStack().loadIdentity();
  host::modelViewStack().loadIdentity();
}

void SurfaceTest::TearDown() {
  // Purged first, while the surface still exists.
  host::Director::getInstance()->purge();
  host::Surface::destroy();
  EXPECT_EQ(host::Surface::get(), nullptr);
}

}  // namespace gltest
